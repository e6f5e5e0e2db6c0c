#pragma once

#include "platform/data/recordset/Recordset.h"

#include <QString>

namespace platform { class Connection; }

// The data database's shared settings row (table INIFile) that this program
// reads and the company settings screen writes: the row whose ProgramName is
// the program's name, whatever other programs' rows the table holds and in
// whatever order. An older table without ProgramName holds one row for every
// program: its first row.

// Opens rs on that row with the columns given ("*" for all); the set is empty
// when the table holds no row of the program. Throws DataError when the
// table or a column is missing.
void OpenSharedSettingsRow(platform::Recordset& rs, platform::Connection& connection, const QString& columns,
                           platform::CursorType cursor = platform::adOpenStatic,
                           platform::LockType lock = platform::adLockReadOnly);
