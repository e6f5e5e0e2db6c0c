#pragma once

namespace platform {

// The database engines the data layer can talk to. Statements are always
// written in the file-database (Jet) dialect and translated for the engine.
enum class Backend {
    SQLite,   // the embedded file database (IntakeDB.mdb and the .CFG control database)
    MariaDB,  // a shared server database (Qt's MySQL driver)
    ODBC      // a server reached through an ODBC driver; statements pass as written
};

} // namespace platform
