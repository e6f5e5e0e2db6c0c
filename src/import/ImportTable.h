#pragma once

#include "platform/data/recordset/Recordset.h"

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class Connection;
class FileInsert;
} // namespace platform

// Adds the import's new rows to one table of the data database. A value is
// converted for its column as a record set converts it (a value the column
// cannot hold raises DataError MultipleStepErrors and is not written).
// Values travel as parameters. On the file database a row is inserted at
// once by a statement prepared once per run for each set of columns written,
// its values bound by their type; on a server, rows wait to be sent a few
// hundred in one statement (a column a row does not give takes its default
// there), so that thousands of clients are not slowed by a round trip each.
// A refused row raises DataError, on a server when its rows are sent: the
// run is rolled back either way.
class ImportTable {
public:
    // Opens TABLE, which the import has just emptied.
    ImportTable(platform::Connection& data, const QString& table);
    ~ImportTable();
    ImportTable(const ImportTable&) = delete;
    ImportTable& operator=(const ImportTable&) = delete;

    int FieldCount() const { return m_columns.FieldCount(); }
    QString FieldName(int index) const { return m_columns.FieldName(index); }
    // The characters a text column holds; 0 for a column of another kind or
    // of no set length (a memo).
    int TextWidth(const QString& column) const;
    // Whether the column holds money.
    bool IsMoney(const QString& column) const;

    void AddNew();
    void SetValue(const QString& column, const QVariant& value);
    // Inserts the row: the columns given, the others as the table gives a new row.
    void Update();
    // Sends the rows still waiting (on a server); the run calls it before it
    // commits.
    void Flush();

private:
    int IndexOf(const QString& column) const;
    // VALUE as the record set would store it in column INDEX, for the commonest
    // values (a text, a whole number, yes or no, a day) worked out from the
    // column's kind alone; false for any other value, which takes the record
    // set's own conversion.
    bool Converted(int index, const QVariant& value, QVariant* stored) const;
    platform::FileInsert& FileInsertFor(const QByteArray& written);
    void InsertInFile();

    platform::Connection& m_data;
    QString m_table;
    platform::Recordset m_columns;  // no rows: the columns and their conversion
    QHash<QString, int> m_indexOf;  // column name as the table spells it -> position
    struct Column {
        platform::ColumnKind kind;
        int size;  // characters of a text column, else 0
        int low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();  // whole numbers
    };
    std::vector<Column> m_kinds;
    std::vector<QVariant> m_values;
    QByteArray m_written;           // per column: '1' when given

    // The file database: a statement per set of columns written.
    bool m_file = false;
    std::map<QByteArray, std::unique_ptr<platform::FileInsert>> m_fileInserts;

    // A server: the rows waiting, each with its columns given, and the last
    // statement prepared (reused while the rows give the same columns).
    struct Waiting {
        QByteArray written;
        std::vector<QVariant> values;  // the given ones, in column order
    };
    std::vector<Waiting> m_waiting;
    int m_rowsPerStatement = 1;
    QSqlQuery m_serverInsert;
    QString m_serverSql;
};
