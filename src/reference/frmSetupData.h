#pragma once

#include <QString>
#include <QVariant>

namespace platform { class Recordset; }

// The company settings screen's statement and checks, without any window.

// The shared settings row the screen keeps (INIFile of the data database):
// the program's own row, its name bound as the one parameter, when
// byProgramName; the table's first row otherwise.
QString CompanySettingsSql(bool byProgramName);

// Opens rs (keyset, optimistic) on the data connection over the program's
// row; a table without a ProgramName column gives its first row. Throws
// DataError when the table cannot be read.
void OpenCompanySettings(platform::Recordset& rs, const QString& programName);

// The month a value names, 1 to 12; 0 for anything else (empty, 0, 13, text).
int FiscalMonth(const QVariant& value);

// What is wrong with a typed web site address, in the words the screen shows
// ("The Web Site Location must ..."); empty for an empty text or an http://
// or https:// address with a host (a query, quotes or an apostrophe in it
// are fine; a browser sends them encoded).
QString WebAddressProblem(const QString& text);
