#pragma once

#include <QString>

namespace platform {

// Passwords of server databases are kept out of the settings row and the run
// log: a per-user file readable only by its owner holds them, as database
// clients keep theirs. The folder can be moved for tests.
class ServerSecrets {
public:
    static void SetFolder(const QString& folder);  // empty: the user's configuration folder
    static QString FilePath();

    static void Store(const QString& server, const QString& database, const QString& user, const QString& password);
    static QString Lookup(const QString& server, const QString& database, const QString& user);
};

} // namespace platform
