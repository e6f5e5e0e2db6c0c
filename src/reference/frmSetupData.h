#pragma once

#include <QString>
#include <QVariant>

namespace platform { class Recordset; }

// The company settings screen's statement and checks, without any window.

// Opens rs (keyset, optimistic) on the data connection over the program's
// shared settings row (OpenSharedSettingsRow: the row every reader reads).
// Throws DataError when the table cannot be read.
void OpenCompanySettings(platform::Recordset& rs);

// The month a value names, 1 to 12; 0 for anything else (empty, 0, 13, text).
int FiscalMonth(const QVariant& value);

// True for an empty text or an http:// or https:// address with a host.
bool IsWebAddress(const QString& text);
