#pragma once

// A statement's rows read forward, one at a time: only the row at hand is
// held, however many rows the statement gives. The values are those the
// record set hands out for the same statement (dates of date columns as
// dates, yes/no as -1 and 0). A report's rows are read so.
//
// A server streams the rows as they are read (its reads hold up no writer).
// On the file database an open statement keeps a read lock on the shared
// file, and no other workstation can save until it is finished: its rows are
// taken at once into a compact spool (past a few megabytes a temporary file
// only the user can read), the statement is finished, and the rows are read
// forward from the spool.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

class Connection;

class ForwardRows {
public:
    ForwardRows();
    ~ForwardRows();
    ForwardRows(const ForwardRows&) = delete;
    ForwardRows& operator=(const ForwardRows&) = delete;

    // Runs STATEMENT (the file-database dialect) on CONNECTION; throws
    // DataError when it fails. A server's rows come over a connection of
    // their own (opened from CONNECTION's connection string), so CONNECTION
    // is free for other statements while they are read; the file database's
    // are read on CONNECTION itself.
    void Open(const QString& statement, Connection& connection);
    // Finishes the statement; the rows not read are passed over.
    void Close();
    // How many rows the statement gave, known once they were taken at once;
    // -1 while the rows still stream.
    int RowCount() const { return m_count; }
    // Bytes of the rows taken at once that lie in the temporary file now.
    qint64 SpooledBytesOnDisk() const;

    const QStringList& Columns() const { return m_columns; }
    // Reads the next row: false past the last one (the statement is then
    // finished). Throws DataError when the rows break off.
    bool Next();
    // A value of the row read; NULL for a column it does not have.
    QVariant Value(int column) const;

    struct Reader;

private:
    std::unique_ptr<Reader> m_reader;
    QStringList m_columns;
    std::vector<QVariant> m_row;
    int m_count = -1;
};

} // namespace platform
