/*
 * Decides by its leading bytes which kind of older database a file is, and does the work common to
 * both kinds: matching names in any case, ordering values and batching rows. Open picks the
 * reader. Read then turns the caller's table, column and sort names into the table's own spelling
 * before the kind's OpenReader sees them, because JetReader matches names exactly. From there the
 * caller repeats Next, which has NextRow fill one block of values shared by the rows of that
 * batch.
 */
#include "platform/data/older/OlderDatabase.h"

#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabaseReaders.h"
#include "platform/data/functions/VbFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

QString Folded(const QString& name) { return name.toCaseFolded(); }

bool IsDateKind(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Bool counts as a number, so in a sort No (0) comes before Yes (1).
bool IsNumberKind(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// No value is copied: the row keeps the whole block alive and remembers only where its own values
// start.
OlderRow::OlderRow(std::shared_ptr<const Columns> columns, std::shared_ptr<const std::vector<QVariant>> block,
                   std::size_t first)
    : m_columns(std::move(columns)), m_block(std::move(block)), m_first(first)
{
}

bool OlderRow::Has(const QString& column) const
{
    return m_columns->indexOf.contains(column) || m_columns->indexOfFolded.contains(Folded(column));
}

// The reference points into the shared block, so it holds only while some row of the same batch is
// kept.
const QVariant& OlderRow::Value(const QString& column) const
{
    if (const auto exact = m_columns->indexOf.constFind(column); exact != m_columns->indexOf.constEnd())
        return At(*exact);
    const auto found = m_columns->indexOfFolded.constFind(Folded(column));
    if (found == m_columns->indexOfFolded.constEnd())
        throw DataError(err::ItemNotFound,
                        QStringLiteral("The older database has no column '%1' in this table.").arg(column));
    return At(*found);
}

// Negative when A comes first, zero for a tie. Values of different kinds fall through to their
// texts, so the number 10 comes before the text "9".
int OlderDatabase::CompareValues(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)  // the commonest key, compared in place
        return static_cast<const QString*>(a.constData())->compare(*static_cast<const QString*>(b.constData()),
                                                                   Qt::CaseInsensitive);
    const bool aNull = vb::IsNull(a), bNull = vb::IsNull(b);
    // With only A Null this gives 0 - 1 = -1, so A comes first; two Nulls give 0 and leave the
    // decision to the next key.
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    if (IsNumberKind(a) && IsNumberKind(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (IsDateKind(a) && IsDateKind(b)) {
        // A plain QDate converts to the start of its day, which lets it be compared with a
        // QDateTime.
        const double x = vb::ToDateSerial(a.toDate(), a.toDateTime().time());
        const double y = vb::ToDateSerial(b.toDate(), b.toDateTime().time());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

std::vector<OlderRow> OlderRowReader::Next(std::size_t max)
{
    const std::size_t count = std::size_t(m_columns->names.size());
    auto block = std::make_shared<std::vector<QVariant>>();
    // Room for the full batch is taken up front, even when fewer rows remain, so MAX should stay
    // modest.
    block->reserve(std::max<std::size_t>(max, 1) * count);
    std::size_t read = 0;
    for (; read < max && !m_done; ++read) {
        block->resize(block->size() + count);  // within its capacity: the rows before stay where they are
        // NextRow writes into the slot just added at the end. When it has no row, that slot is
        // taken off again and m_done keeps later calls from asking once more.
        if (!NextRow(block->data() + (block->size() - count))) {
            block->resize(block->size() - count);
            m_done = true;
            break;
        }
    }
    std::vector<OlderRow> rows;
    rows.reserve(read);
    // The rows are made only once the block is complete. With three columns, row 2 starts at value
    // 6.
    for (std::size_t r = 0; r < read; ++r)
        rows.emplace_back(m_columns, block, r * count);
    return rows;
}

std::shared_ptr<const OlderRow::Columns> OlderDatabase::MakeColumns(const QStringList& names)
{
    auto columns = std::make_shared<OlderRow::Columns>();
    columns->names = names;
    // Of names that differ only by case, the last one wins, as insert replaces the earlier
    // position.
    for (int i = 0; i < names.size(); ++i)
        columns->indexOfFolded.insert(Folded(names[i]), i);
    // Only the winning spelling gets an exact entry, so both lookups agree: for "ID" and "Id",
    // "ID" is found by folding and also leads to position 1.
    for (int i = 0; i < names.size(); ++i)
        if (columns->indexOfFolded.value(Folded(names[i])) == i)
            columns->indexOf.insert(names[i], i);
    return columns;
}

QString OlderDatabase::TableName(const QString& table) const
{
    for (const QString& name : Tables())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    throw DataError(err::TableNotFound, QStringLiteral("The older database has no table '%1'.").arg(table));
}

QStringList OlderDatabase::Columns(const QString& table) const { return ReadColumns(TableName(table)); }

// The result keeps the order and spelling of NEEDED, and is empty when nothing is missing.
QStringList OlderDatabase::MissingColumns(const QString& table, const QStringList& needed) const
{
    const QStringList present = Columns(table);
    QStringList missing;
    for (const QString& name : needed)
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name;
    return missing;
}

// Every name is checked before a reader is opened, so a wrong one fails before any row is read.
// The database must outlive the reader, as JetReader keeps a reference to it.
std::unique_ptr<OlderRowReader> OlderDatabase::Read(const QString& table, const OlderOrder& orderBy,
                                                  const QStringList& columns) const
{
    const QString exact = TableName(table);
    const QStringList present = ReadColumns(exact);
    auto spelled = [&](const QString& name, const char* why) {
        for (const QString& column : present)
            if (column.compare(name, Qt::CaseInsensitive) == 0)
                return column;
        throw DataError(err::ItemNotFound,
                        QStringLiteral("The older table '%1' has no column '%2'%3.").arg(exact, name, QLatin1String(why)));
    };
    std::vector<SortKey> keys;
    for (const QString& item : orderBy) {
        QString name = item.trimmed();
        bool descending = false;
        // "SocSecNo DESC" loses its last five characters and sorts SocSecNo downwards; without a
        // suffix the order is ascending.
        if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            descending = true;
            name.chop(5);
        } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            name.chop(4);
        }
        // Keys are looked up among all the table's columns, so a read may sort by a column it does
        // not hand out.
        keys.push_back({spelled(name.trimmed(), " to sort by"), descending});
    }
    QStringList exactColumns;
    for (const QString& column : columns)
        exactColumns << spelled(column, "");
    return OpenReader(exact, columns.isEmpty() ? present : exactColumns, keys);
}

std::vector<OlderRow> OlderDatabase::Rows(const QString& table, const OlderOrder& orderBy) const
{
    const std::unique_ptr<OlderRowReader> reader = Read(table, orderBy);
    std::vector<OlderRow> rows;
    // Only an empty batch ends the loop: 600 rows come as 256, 256, 88 and then none.
    for (std::vector<OlderRow> batch = reader->Next(256); !batch.empty(); batch = reader->Next(256))
        rows.insert(rows.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    return rows;
}

namespace older {

// Always throws, which is why Open can end with it and return nothing.
void RaiseUnreadable(const QString& path, const QString& why)
{
    throw DataError(err::UnrecognizedFormat,
                    QStringLiteral("The file '%1' cannot be read as an older client database: %2")
                        .arg(QDir::toNativeSeparators(path), why));
}

} // namespace older

std::unique_ptr<OlderDatabase> OlderDatabase::Open(const QString& path, const QString& password)
{
    // A Jet file's password is checked by the Jet engine alone: its pages are
    // not enciphered with it, and libmdb reads the file without it. The
    // setting is accepted so that the caller need not know which kind of
    // file it opens; it is neither stored nor logged.
    Q_UNUSED(password);
    const QFileInfo info(path);
    QFile file(path);
    // The file is opened here just for its header, and closed before the chosen reader opens it
    // again by its path.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        const QString why = !info.exists() ? QStringLiteral("there is no such file.")
                            : info.isDir() ? QStringLiteral("it is a folder, not a file.")
                                           : file.errorString();
        throw DataError(err::GeneralFailure, QStringLiteral("The older client database '%1' cannot be opened: %2")
                                                 .arg(QDir::toNativeSeparators(path), why));
    }
    const QByteArray header = file.read(32);
    file.close();
    // The literal's written zero byte is part of the comparison, 16 bytes in all. A shorter file
    // matches neither test and is reported as unreadable.
    if (header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return older::OpenSqlite(path);
    // Both Access names are 15 characters long and start after the first four bytes.
    const QByteArray signature = header.mid(4, 15);
    if (signature == QByteArrayLiteral("Standard Jet DB") || signature == QByteArrayLiteral("Standard ACE DB"))
        return older::OpenJet(path);
    older::RaiseUnreadable(path, QStringLiteral("it is neither an Access (.mdb) nor an SQLite database."));
}

} // namespace platform
