#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

class Connection;
class Recordset;

// Keys that the program numbers itself (Employers.EmployerID,
// StateAuthorization.ID, DRCounselors.DRCounselorID, StatusReport.Sequence,
// UserNames.ID, CaseNotes.Sequence): the highest key of the table plus one,
// read and stored in one transaction on the connection that stores the row.
//
// Table and column names must be plain names of the connected database
// (letters, digits and "_", and present in its schema); any other name is
// refused with DataError 3078 (no such table) or 3265 (no such column) before
// a statement is built, so a name can never change a statement.

// The next key as the table holds it now: its highest key plus one, or
// startValue for an empty table. Nothing is reserved: use
// InsertWithGeneratedID when the row is about to be stored.
qint32 NextKey(Connection& connection, const QString& table, const QString& field, qint32 startValue = 1);

// A key numbered within the rows that share one value of another column
// (CaseNotes.Sequence by SocSecNo: every client's notes from 1): the highest
// key among those rows plus one. A null value is a value too: the rows whose
// column is empty. An empty column numbers over the whole table.
struct KeyScope {
    QString column;
    QVariant value;
};

// Stores a new row under the next key: reads the highest key and runs
// insert(key) in one transaction on the connection (inside a savepoint when
// the caller already holds a transaction). The database is asked to lock
// before the key is read (the file database's write lock, the end of the
// key's index on a server), so two workstations queue instead of computing the
// same key; should the second insert still fail as a duplicate, or on a lock
// the database gave up on, the attempt is rolled back and made again with the
// next key. Returns the key stored. Any other failure of insert, or one that
// persists, is rolled back and rethrown for the caller's handler. Within a
// scope, the key is read and locked among the scope's rows only.
qint32 InsertWithGeneratedID(Connection& connection, const QString& table, const QString& field,
                             const std::function<void(qint32 key)>& insert, qint32 startValue = 1,
                             const KeyScope& scope = {});

// The common use of it: the pending new row of a record set (AddNew, columns
// set) gets the key in `field` and is stored. The record set must be open on
// `connection`. Returns the key stored.
qint32 UpdateWithGeneratedID(Recordset& recordset, Connection& connection, const QString& table,
                             const QString& field, qint32 startValue = 1, const KeyScope& scope = {});

} // namespace platform
