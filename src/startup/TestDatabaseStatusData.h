#pragma once

#include <QString>

class Session;

// The status test's reading of the shared settings row (INIFile), without any window.

struct SharedSettingsRow {
    enum class Found { Row, NoTable, NoRow };
    Found found = Found::NoRow;
    bool hasVersion = false;       // the table has a Version column
    QString version;               // trimmed
    bool hasUpdateAppDir = false;  // the table has an UpdateAppDir column
    QString updateAppDir;
};

// The program's row of the data database's INIFile table, on every engine
// the row the company settings screen writes (OpenSharedSettingsRow). Throws
// DataError when there is no data connection or the table cannot be read.
SharedSettingsRow ReadSharedSettings(const Session& session);
