/*
 * Gathers one row at a time as values indexed by column and inserts it either directly into a
 * database file or, on a server, in batches of several rows per statement. A row goes through
 * AddNew, then SetValue per column, then Update; on a server a final Flush must follow, as Update
 * sends rows only once a batch is full. An open record set supplies the column descriptions and
 * converts the values that the quick conversion does not take; no row is stored through it. The
 * written marks, '1' for a given column and '0' otherwise, tie the steps together by choosing the
 * columns and the order of binding.
 */
#include "import/ImportTable.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/FileInsert.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <limits>

using platform::DataError;

ImportTable::ImportTable(platform::Connection& data, const QString& table)
    : m_data(data), m_table(table), m_file(platform::FileInsert::Possible(data))
{
    m_columns.Open(table, data, platform::adOpenDynamic, platform::adLockPessimistic);
    const int count = m_columns.FieldCount();
    for (int i = 0; i < count; ++i) {
        m_indexOf.insert(m_columns.FieldName(i), i);
        const platform::ColumnInfo& info = m_columns.FieldInfo(i);
        Column column{info.kind, info.size};
        if (info.kind == platform::ColumnKind::Byte) {
            column.low = 0;
            column.high = 255;
        } else if (info.kind == platform::ColumnKind::Integer) {
            column.low = -32768;
            column.high = 32767;
        }
        m_kinds.push_back(column);
    }
    m_values.resize(std::size_t(count));
    m_written = QByteArray(count, '0');
    if (!m_file) {
        // As many rows a statement as the engine takes well.
        m_rowsPerStatement = data.Engine().RowsPerInsert(m_columns.FieldCount());
        m_serverInsert = QSqlQuery(m_data.Database());
    }
}

// Sends nothing: rows still waiting for a full batch are dropped here, so Flush has to be called
// before the table goes.
ImportTable::~ImportTable() = default;

int ImportTable::IndexOf(const QString& column) const
{
    // A name the map does not hold is left to the record set's own search; a negative result means
    // the table has no such column.
    const auto known = m_indexOf.constFind(column);
    return known != m_indexOf.constEnd() ? *known : m_columns.FieldIndex(column);
}

// Gives 0 for a column that is absent, is not Text (a Memo included) or has no positive size, so 0
// must not be taken as a length to cut to.
int ImportTable::TextWidth(const QString& column) const
{
    const int index = IndexOf(column);
    if (index < 0)
        return 0;
    const Column& kind = m_kinds[std::size_t(index)];
    return kind.kind == platform::ColumnKind::Text ? std::max(kind.size, 0) : 0;
}

bool ImportTable::IsMoney(const QString& column) const
{
    const int index = IndexOf(column);
    return index >= 0 && m_kinds[std::size_t(index)].kind == platform::ColumnKind::Currency;
}

void ImportTable::AddNew()
{
    // A row given up before Update may have left the record set in the middle of an edit; it is
    // dropped so that none of its values reach the next row.
    if (m_columns.GetEditMode() != platform::adEditNone)
        m_columns.CancelUpdate();
    // Only the columns given hold a value.
    for (int i = 0; i < m_written.size(); ++i)
        if (m_written[i] == '1')
            m_values[std::size_t(i)] = QVariant();
    m_written.fill('0');
}

// The quick path for values that already have the column's own type. False does not mean the value
// is bad, only that SetValue must pass it through the record set; STORED is then left untouched.
bool ImportTable::Converted(int index, const QVariant& value, QVariant* stored) const
{
    if (value.isNull()) {
        *stored = QVariant();
        return true;
    }
    const Column& column = m_kinds[std::size_t(index)];
    switch (column.kind) {
    case platform::ColumnKind::Text:
    case platform::ColumnKind::Memo:
        if (value.typeId() != QMetaType::QString)
            return false;
        if (column.size > 0 && static_cast<const QString*>(value.constData())->size() > column.size)
            return false;  // refused the long way, with the record set's own error
        *stored = value;
        return true;
    case platform::ColumnKind::Byte:
    case platform::ColumnKind::Integer:
    case platform::ColumnKind::Long: {
        if (value.typeId() != QMetaType::Int)
            return false;
        const int n = value.toInt();
        // For a Byte column 255 passes, while 300 returns false and goes to the record set.
        if (n < column.low || n > column.high)
            return false;
        *stored = QVariant(qlonglong(n));
        return true;
    }
    case platform::ColumnKind::YesNo:
        if (value.typeId() != QMetaType::Bool)
            return false;
        *stored = m_data.ToStorage(value);
        return true;
    case platform::ColumnKind::DateTime: {
        if (value.typeId() != QMetaType::QDate)
            return false;
        const QDate day = *static_cast<const QDate*>(value.constData());
        if (!day.isValid() || day.year() < 1000 || day.year() > 9999)
            return false;
        *stored = m_data.ToStorage(value);
        return true;
    }
    default:
        return false;
    }
}

void ImportTable::SetValue(const QString& column, const QVariant& value)
{
    const int index = IndexOf(column);
    if (index < 0) {
        m_columns.SetValue(column, value);  // raises the record set's error for a column it lacks
        return;
    }
    QVariant& stored = m_values[std::size_t(index)];
    // The record set serves only as a converter here: the value is put into an edit that is never
    // updated, read back and turned into its storage form. AddNew and Update cancel that edit.
    if (!Converted(index, value, &stored)) {
        // Any other value as the record set converts it, or refuses what does not fit.
        if (m_columns.GetEditMode() == platform::adEditNone)
            m_columns.AddNew();
        m_columns.SetValue(index, value);
        stored = m_data.ToStorage(m_columns.Value(index));
    }
    // Marked only once the conversion has succeeded. A null counts as given too, so it is bound as
    // null, whereas a column never set is left out or sent as DEFAULT.
    m_written[index] = '1';
}

// Keeps one prepared insert for each combination of given columns, so rows that fill the same
// columns share it.
platform::FileInsert& ImportTable::FileInsertFor(const QByteArray& written)
{
    auto& insert = m_fileInserts[written];
    if (!insert) {
        QStringList names;
        for (int i = 0; i < written.size(); ++i)
            if (written[i] == '1')
                names << m_columns.FieldName(i);
        try {
            insert = std::make_unique<platform::FileInsert>(m_data, m_table, names);
        } catch (...) {
            // Takes out the empty entry made by the look-up above, so the map holds only finished
            // inserts.
            m_fileInserts.erase(written);
            throw;
        }
    }
    return *insert;
}

void ImportTable::InsertInFile()
{
    platform::FileInsert& insert = FileInsertFor(m_written);
    int at = 0;
    // Positions count the given columns only, in the table's order, just as FileInsertFor lists
    // the names: with marks 1011, columns 0, 2 and 3 bind at 0, 1 and 2.
    for (int i = 0; i < m_written.size(); ++i)
        if (m_written[i] == '1')
            insert.Bind(at++, m_values[std::size_t(i)]);
    insert.Run();
}

void ImportTable::Update()
{
    if (m_columns.GetEditMode() != platform::adEditNone)
        m_columns.CancelUpdate();
    if (m_file) {
        InsertInFile();
        return;
    }
    // The marks are copied, not moved, because the next AddNew still needs them to reset the
    // values moved out below.
    Waiting row{m_written, {}};
    row.values.reserve(std::size_t(m_written.count('1')));
    for (int i = 0; i < m_written.size(); ++i)
        if (m_written[i] == '1')
            row.values.push_back(std::move(m_values[std::size_t(i)]));
    m_waiting.push_back(std::move(row));
    if (int(m_waiting.size()) >= m_rowsPerStatement)
        Flush();
}

void ImportTable::Flush()
{
    if (m_waiting.empty())
        return;
    // One row names the columns it gives; several name every column.
    const bool oneRow = m_waiting.size() == 1;
    const QByteArray& first = m_waiting.front().written;
    QStringList names;
    for (int i = 0; i < m_columns.FieldCount(); ++i)
        if (!oneRow || first[i] == '1')
            names << m_data.QuoteName(m_columns.FieldName(i));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_data.QuoteName(m_table), names.join(u','));
    for (std::size_t r = 0; r < m_waiting.size(); ++r) {
        if (r != 0)
            sql += u',';
        sql += u'(';
        const QByteArray& written = m_waiting[r].written;
        bool firstMark = true;
        for (int i = 0; i < written.size(); ++i) {
            if (oneRow && written[i] != '1')
                continue;
            if (!firstMark)
                sql += u',';
            firstMark = false;
            // With three columns, rows marked 101 and 110 give (?,DEFAULT,?),(?,?,DEFAULT) and
            // four values to bind.
            sql += written[i] == '1' ? QStringLiteral("?") : QStringLiteral("DEFAULT");
        }
        sql += u')';
    }
    if (sql != m_serverSql) {
        // Forgotten before preparing, so that after a failure the old text cannot match a
        // statement the query no longer holds.
        m_serverSql.clear();
        if (!m_serverInsert.prepare(sql))
            throw m_data.MapError(m_serverInsert.lastError(), sql);
        m_serverSql = sql;
    }
    // Row by row and in column order, the same order in which the question marks were written.
    for (const Waiting& row : m_waiting)
        for (const QVariant& value : row.values)
            m_serverInsert.addBindValue(value);
    // Emptied before the statement runs, so rows that fail are not sent again by a later Flush.
    m_waiting.clear();
    const bool stored = m_serverInsert.exec();
    // Read before finish, which resets the query's error.
    const QSqlError error = m_serverInsert.lastError();
    m_serverInsert.finish();
    if (!stored)
        throw m_data.MapError(error, sql);
}
