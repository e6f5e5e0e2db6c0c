#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

typedef struct sqlite3 sqlite3;
typedef struct sqlite3_stmt sqlite3_stmt;

// An INSERT of a table's rows on the file database through the engine's own
// statement: prepared once on the connection's handle for a set of columns,
// then bound and run once a row, each value bound as the SQL driver binds it
// (so the stored value is the same as through a QSqlQuery), without a
// statement text or a QVariant list built per row. A failure raises the
// DataError the connection maps it to.
namespace platform {

class Connection;

// Binds VALUE to STMT's AT-th parameter (from 1) as the SQL driver binds it
// on the file database; a text or bytes value without a copy: it must live
// until the statement has run. Returns SQLite's result code.
int BindAsDriver(sqlite3_stmt* stmt, int at, const QVariant& value);

class FileInsert {
public:
    // Whether the connection is a file database whose handle this can use.
    static bool Possible(Connection& data);

    // Prepares "INSERT INTO table (columns) VALUES (?, ...)" on DATA, a file
    // database; the names are quoted here.
    FileInsert(Connection& data, const QString& table, const QStringList& columns);
    ~FileInsert();
    FileInsert(const FileInsert&) = delete;
    FileInsert& operator=(const FileInsert&) = delete;

    // Binds the value of the COLUMN-th column named (from 0), as the
    // connection stores it (Connection::ToStorage). A text or bytes value is
    // bound without a copy: it must live until Run.
    void Bind(int column, const QVariant& value);
    // Inserts the row bound; the statement is ready for the next one.
    void Run();

private:
    Connection& m_data;
    sqlite3* m_file = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    int m_bindFailure = 0;  // the first bind that failed in this row, else 0
};

} // namespace platform
