#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Session;

namespace platform {
class KeysRead;
class Recordset;
struct HandleValue;
}

// The intake form's statements and the rows they read, without any window.


// A selection list of the intake form filled from a lookup table.
struct IntakeLookup {
    QString control;
    QString sql;
    QString keyColumn;
    QString textColumn;
};
const QList<IntakeLookup>& IntakeLookups();

// Every intake row, in name order, open for editing; read by key, a
// client's whole row when it is shown. The one statement that reads the
// keys is the client list's: EACH is handed every row's key and "Last,
// First" as it is read, so the list is built from the same reading.
std::unique_ptr<platform::Recordset> OpenIntakeRows(const Session& session, const std::function<void(const platform::HandleValue* values)>& each = {});

// The same set holding one client alone, read by key (SOCSECNO; empty: the
// first client in name order; none when there is no such client): what the
// form shows at once while every client's key is read aside.
std::unique_ptr<platform::Recordset> OpenIntakeRowOf(const Session& session, const QString& socSecNo);
// The same set over every client, by keys read beforehand in name order
// (the client list's statement, read aside); KEYS is left empty.
std::unique_ptr<platform::Recordset> OpenIntakeRows(const Session& session, platform::KeysRead& keys);

// The clients' change counter as stored now, moved by every client added,
// deleted or renamed at any workstation; none where the database keeps no
// counter (an older database).
std::optional<qint64> ClientsChangeCounter(const Session& session);

// The client just added, the last and current row of ROWS (every client in
// name order), put where that order lists it: the search reads the few rows
// it compares by key, not every client again.
void PlaceNewClientRow(const Session& session, platform::Recordset& rows);

// The current client's rows of one of the client's own tables, open for
// editing; the client's number is bound.
enum class ClientTable { Employers, Income, Technology };
std::unique_ptr<platform::Recordset> OpenClientRows(const Session& session, ClientTable table, const QString& socSecNo);

// The description of a field in the form's rules; empty when it has none or
// the rules cannot be read.
QString FieldRuleDescription(const QString& formName, const QString& fieldName);
