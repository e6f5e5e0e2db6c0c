#pragma once

#include <QDate>
#include <QString>


// The pieces of the shared database's upgrade that need no installation run.

// The first ten characters of a backup's name: the first two capitals "A" to
// "Z" of the program's base name (an "X" for each one missing) and the date
// as "YYYYMMDD": "CaseLog" on 5 March 2014 gives "CL20140305".
QString BackupBaseName(const QString& exeName, const QDate& date);

// The first backup name that no file of FOLDER takes (names compared without
// regard to case): BASE, then BASE with a suffix "A" to "Z", then with a
// number from 27 on, each with ".MDB". Backups are never deleted, so a busy
// day still finds a name.
QString FreeBackupName(const QString& folder, const QString& base);
