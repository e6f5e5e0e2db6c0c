#include "import/ImportTable.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

#include <QSqlError>
#include <QStringList>

using platform::DataError;

ImportTable::ImportTable(platform::Connection& data, const QString& table) : m_data(data), m_table(table)
{
    m_columns.Open(table, data, platform::adOpenDynamic, platform::adLockPessimistic);
}

void ImportTable::AddNew()
{
    if (m_columns.GetEditMode() != platform::adEditNone)
        m_columns.CancelUpdate();
    m_columns.AddNew();
    m_values.assign(m_columns.FieldCount(), QVariant());
    m_written = QByteArray(m_columns.FieldCount(), '0');
}

void ImportTable::SetValue(const QString& column, const QVariant& value)
{
    m_columns.SetValue(column, value);  // converts, or refuses what does not fit
    const int index = m_columns.FieldIndex(column);
    m_values[index] = m_data.ToStorage(m_columns.Value(index));
    m_written[index] = '1';
}

QSqlQuery& ImportTable::InsertFor(const QByteArray& written)
{
    auto known = m_inserts.find(written);
    if (known != m_inserts.end())
        return *known;
    QStringList names, marks;
    for (int i = 0; i < written.size(); ++i) {
        if (written[i] != '1')
            continue;
        names << m_data.QuoteName(m_columns.FieldName(i));
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(m_data.Database());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_data.QuoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!insert.prepare(sql))
        throw m_data.MapError(insert.lastError(), sql);
    return *m_inserts.insert(written, insert);
}

void ImportTable::Update()
{
    QSqlQuery& insert = InsertFor(m_written);
    for (int i = 0; i < m_written.size(); ++i)
        if (m_written[i] == '1')
            insert.addBindValue(m_values[i]);
    const bool stored = insert.exec();
    const QSqlError error = insert.lastError();
    insert.finish();
    m_columns.CancelUpdate();
    if (!stored)
        throw m_data.MapError(error, insert.lastQuery());
}
