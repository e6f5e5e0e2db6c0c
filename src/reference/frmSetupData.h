#pragma once

#include <QString>
#include <QVariant>

class Session;

namespace platform { class Recordset; }

// The company settings screen's statement and checks, without any window.

// Opens rs (keyset, optimistic) on the data connection over the program's
// shared settings row (OpenSharedSettingsRow: the row every reader reads).
// Throws DataError when the table cannot be read.
void OpenCompanySettings(const Session& session, platform::Recordset& rs);

// The month a value names, 1 to 12; 0 for anything else (empty, 0, 13, text).
int FiscalMonth(const QVariant& value);

// What is wrong with a typed web site address, in the words the screen shows
// ("The Web Site Location must ..."); empty for an empty text or an http://
// or https:// address with a host (a query, quotes or an apostrophe in it
// are fine; a browser sends them encoded).
QString WebAddressProblem(const QString& text);
