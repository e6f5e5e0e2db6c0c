#pragma once

#include "platform/data/Recordset.h"

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform { class Connection; }

// Adds the import's new rows to one table of the data database. A value is
// converted for its column as a record set converts it (a value the column
// cannot hold raises DataError MultipleStepErrors and is not written); a row
// is inserted by a statement prepared once per run for each set of columns
// written, so that thousands of clients are not slowed by preparing and
// reading back every row. Values travel as parameters.
class ImportTable {
public:
    // Opens TABLE, which the import has just emptied.
    ImportTable(platform::Connection& data, const QString& table);

    int FieldCount() const { return m_columns.FieldCount(); }
    QString FieldName(int index) const { return m_columns.FieldName(index); }

    void AddNew();
    void SetValue(const QString& column, const QVariant& value);
    // Inserts the row: the columns given, the others as the table gives a new row.
    void Update();

private:
    QSqlQuery& InsertFor(const QByteArray& written);

    platform::Connection& m_data;
    QString m_table;
    platform::Recordset m_columns;  // no rows: the columns and their conversion
    std::vector<QVariant> m_values;
    QByteArray m_written;           // per column: '1' when given
    QHash<QByteArray, QSqlQuery> m_inserts;
};
