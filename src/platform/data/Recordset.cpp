/*
 * Keeps the rows of a table or statement in memory as an editable set with one current row. Load
 * clears the set and refills the packed Store from the engine, and ValueAt turns stored cells into
 * field values. SetValue and AddNew gather changes in m_editValues; Update writes them to the
 * database first and touches the stored row only after that succeeds. Moving to another row writes
 * a pending edit. Row ids rise along the list and serve as bookmarks, and the find indexes kept by
 * AppendRow and StoreRow rest on that order.
 */
#include "platform/data/Recordset.h"
#include "platform/data/Money.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/VbFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <sqlite3.h>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The starting description of a field that belongs to no table column; AddFieldMeta copies it,
// then fills in the name and, when the engine declares a type, the kind and size.
const ColumnInfo kComputedColumn{};

DataError NoCurrentRecord()
{
    return DataError(err::NoCurrentRecord,
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                    "Requested operation requires a current record."),
                     QStringLiteral("Recordset"));
}

// A source without blanks (or one bracketed name) is a table to open whole.
bool IsPlainName(const QString& source)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // "Orders" has no blank and is a table; "[Order Details]" has one but is a single bracketed
    // name, so it is a table too. "[A] x [B]" starts and ends with brackets as well, and only the
    // count of two opening brackets keeps it from being taken for a name.
    return !source.contains(blank) || (source.startsWith(u'[') && source.endsWith(u']') && source.count(u'[') == 1);
}

// The general date parser, used when the quick reading of the storage form does not apply.
QVariant ParseDate(const QVariant& value) { return vb::ToDateValue(value); }

// Reads n decimal digits from p, or answers -1 at the first other character. It serves both UTF-8
// bytes and UTF-16 units, since the digits have the same codes in both. "12" gives 1, then 1 * 10
// + 2 = 12; the callers ask for at most four digits, so the int cannot overflow.
template <typename Char>
int Digits(const Char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<char16_t>(p[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The storage form of a date ("YYYY-MM-DD", with " HH:MM:SS" when a time is
// kept) is read without the general parser: it is by far the commonest case.
template <typename Char>
QVariant StorageFormDate(const Char* p, qsizetype size)
{
    // The size is tested before the separators, so that the fixed offsets used here and below lie
    // inside the text. An invalid QVariant tells the caller to try another way.
    if ((size != 10 && size != 19) || p[4] != '-' || p[7] != '-')
        return {};
    const QDate date(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
    if (!date.isValid())
        return {};
    if (size == 10)
        return date;
    if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return {};
    const QTime time(Digits(p + 11, 2), Digits(p + 14, 2), Digits(p + 17, 2));
    if (!time.isValid())
        return {};
    // Midnight counts as no time at all: "2024-03-05 00:00:00" comes back as a plain date,
    // "2024-03-05 14:30:00" as a date-time.
    return time == QTime(0, 0) ? QVariant(date) : QVariant(QDateTime(date, time, Qt::UTC));
}

// Turns what the database stored for a date into a QDate or QDateTime: texts try the storage form
// first, and whatever that does not read goes through ParseDate. A value that is no date by either
// way is handed back unchanged rather than lost.
QVariant StoredDate(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        const QVariant fast = StorageFormDate(reinterpret_cast<const char16_t*>(text.constData()), text.size());
        if (!fast.isNull())
            return fast;
    }
    const QVariant d = ParseDate(stored);
    // The same rule as in StorageFormDate, so that a date has one type whichever way it was read.
    if (d.typeId() == QMetaType::QDateTime && d.toDateTime().time() == QTime(0, 0))
        return d.toDateTime().date();
    return d.isNull() ? stored : d;
}

// Text compare of the file database: without regard to case.
int CompareValues(const QVariant& a, const QVariant& b)
{
    const bool aNum = a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double
        || a.typeId() == QMetaType::UInt || a.typeId() == QMetaType::ULongLong;
    const bool bNum = b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double
        || b.typeId() == QMetaType::UInt || b.typeId() == QMetaType::ULongLong;
    // One number is enough to compare as numbers when the other side converts: the text "10"
    // against 9 gives 1, where a text compare would put "10" before "9". If the other side does
    // not convert, as with "abc", the compare goes on to dates and then to text.
    if (aNum || bNum) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool aDate = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool bDate = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    // Likewise one date is enough, provided the other side can be read as a date.
    if (aDate || bDate) {
        const QVariant da = ParseDate(a), db = ParseDate(b);
        if (!da.isNull() && !db.isNull()) {
            const QDateTime x = da.toDateTime(), y = db.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Translates a LIKE pattern into a regular expression. Both wildcard styles are taken: * and %
// stand for any run of characters, ? and _ for one. The rest is escaped, so "A.1*" becomes
// "A\.1.*" and its dot matches only a dot.
QRegularExpression LikePattern(const QString& pattern)
{
    QString re;
    for (QChar c : pattern) {
        if (c == u'*' || c == u'%')
            re += QStringLiteral(".*");
        else if (c == u'?' || c == u'_')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    // The anchors make the pattern cover the whole text, so "A*" does not find "BA". Letting the
    // dot match everything carries a wildcard across line breaks in a memo.
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// Reads a number from a value the way a user may have typed it and answers whether it could.
// "($1,234.50)" loses the dollar sign and comma, and its parentheses become a minus sign: -1234.5.
// The callers use *out only when the answer is true.
bool ToNumber(const QVariant& value, double* out)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        QString t = value.toString().trimmed();
        t.remove(u'$');
        t.remove(u',');
        if (t.startsWith(u'(') && t.endsWith(u')'))
            t = u'-' + t.mid(1, t.size() - 2);
        *out = t.toDouble(&ok);
        return ok && !t.isEmpty();
    }
    // True counts as -1, the form in which yes/no values are kept and handed out here.
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool() ? -1 : 0;
        return true;
    }
    *out = value.toDouble(&ok);
    return ok;
}

// What a statement binds for a column's value: an amount goes to the
// database as its exact decimal text, so that a server's DECIMAL column takes
// every cent of it, whatever a double would round.
QVariant StatementValue(ColumnKind kind, const QVariant& value)
{
    // Null stays null, and other kinds of column bind the value as it is.
    if (kind != ColumnKind::Currency || value.isNull() || !value.isValid())
        return value;
    const std::optional<MoneyUnits> units = MoneyFromValue(value);
    // An amount MoneyFromValue cannot read is bound unchanged.
    return units ? QVariant(MoneyStorageText(*units)) : value;
}

DataError NotUpdatableError()
{
    return DataError(err::NotUpdatable, QStringLiteral("Current Recordset does not support updating."),
                     QStringLiteral("Recordset"));
}

DataError FieldNotFound(const QString& field)
{
    return DataError(err::ItemNotFound,
                     QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                    "ordinal (%1).").arg(field),
                     QStringLiteral("Recordset"));
}

DataError DoesNotFit(const QString& field, const QVariant& value)
{
    return DataError(err::MultipleStepErrors,
                     QStringLiteral("The value \"%1\" does not fit the field %2.").arg(value.toString(), field),
                     QStringLiteral("Recordset"));
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                        QStringLiteral("Recordset"));
}

// Throws unless there is a record to read or change. A record being added counts as current
// although no stored row stands behind it, so m_pos is not looked at then. After a delete m_pos
// already names the following row, and m_currentDeleted is what stops that row from being taken
// for the deleted one.
void Recordset::RequireCurrent() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return;
    if (m_currentDeleted || m_pos < 0 || m_pos >= m_store.rows())
        throw NoCurrentRecord();
}

// Opens the set on a table name or a statement. The connection is kept by pointer, so it must
// outlive the use of the set. m_open is set last: if Load throws, the set still counts as closed
// and Open can be called again.
void Recordset::Open(const QString& source, Connection& connection, CursorType cursor, LockType lock,
                     const QVariantList& parameters)
{
    if (m_open)
        throw DataError(3705, QStringLiteral("Operation is not allowed when the object is open."), QStringLiteral("Recordset"));
    // Without a keyset Load takes the path that reads whole rows.
    m_keyset.reset();
    m_connection = &connection;
    m_source = source;
    m_parameters = parameters;
    m_cursor = cursor;
    m_lock = lock;
    Load();
    m_open = true;
}

// Describes one result field and ties it to its table column where there is one. A field that
// names a table but no column of its schema is treated as computed, the same as an expression.
// Calls must come in result order, because a field's position in m_fields is also its cell number
// in the store.
void Recordset::AddFieldMeta(const QString& name, const QString& table, const QString& column, const char* declaredType)
{
    FieldMeta meta;
    meta.name = name;
    meta.table = table;
    meta.column = column;
    if (!meta.table.isEmpty()) {
        const TableSchema& schema = m_connection->Schema(meta.table);
        if (const ColumnInfo* info = schema.Column(meta.column)) {
            meta.info = *info;
            // The schema's spelling of the table name replaces the engine's: KeyWhere and the
            // writing methods compare table names exactly, so all fields of a table have to carry
            // the same one.
            meta.table = schema.table;
        } else {
            // An empty table name is the mark of a computed field; CheckUpdatable refuses changes
            // by it, and the statements that are built skip such fields.
            meta.table.clear();
            meta.column.clear();
        }
    }
    if (meta.table.isEmpty()) {
        meta.info = kComputedColumn;
        meta.info.name = meta.name;
        if (declaredType)
            meta.info.kind = KindFromDeclaredType(QString::fromUtf8(declaredType), &meta.info.size);
    }
    // Inserting replaces an entry of the same name. When two tables both bring an "ID", a lookup
    // by name finds the later field, and the earlier one is reached by its index.
    m_fieldIndex.insert(meta.name.toLower(), static_cast<int>(m_fields.size()));
    m_fields.append(meta);
}

// Reads the set from scratch, for Open and Requery. Everything that describes the former rows is
// dropped before reading, including a pending edit, which is not written.
void Recordset::Load()
{
    QString sql = m_source.trimmed();
    if (IsPlainName(sql)) {
        QString name = sql;
        if (name.startsWith(u'['))
            name = name.mid(1, name.size() - 2);
        // Brackets are taken off and put back, so Orders and [Orders] both become SELECT * FROM
        // [Orders].
        sql = QStringLiteral("SELECT * FROM [%1]").arg(name);
    }
    m_fields.clear();
    m_fieldIndex.clear();
    m_store.clear();
    m_findIndex.clear();
    m_editMode = adEditNone;
    m_editValues.clear();
    m_currentDeleted = false;
    if (m_keyset)
        LoadKeyset();
    else
        ReadRows(sql);
    // The first row is current. With no rows the same position makes both Eof and Bof true, as
    // they test for an empty store.
    m_pos = 0;
}

// Chooses how the rows come in. A server statement with parameters goes through QSqlQuery, which
// binds them; without parameters it is read by LoadServer.
void Recordset::ReadRows(const QString& sql)
{
    if (m_connection->GetBackend() == Backend::SQLite) {
        LoadSQLite(sql);
    } else if (m_connection->GetBackend() == Backend::MariaDB && m_parameters.isEmpty()) {
        LoadServer(sql);
    } else {
        QSqlQuery query = m_connection->Run(sql, m_parameters, true);
        LoadFromQuery(query);
    }
}

void Recordset::LoadSQLite(const QString& jetSql)
{
    // The file database is read straight from its statement: no value is
    // built twice on the way into the record set.
    const QVariant handle = m_connection->Database().driver()->handle();
    // The driver hands its handle out as a QVariant holding the pointer. The type name is checked
    // before the cast, as another driver's handle would be read as something it is not.
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3* const*>(handle.data())
        : nullptr;
    if (!db || !m_connection->IsOpen())
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the connection is closed."),
                        QStringLiteral("Recordset"));
    const QString sql = m_connection->Translate(jetSql);
    // The message is copied before the statement is finalized, because SQLite keeps it with the
    // connection and a later call may replace it. Finalizing here lets each throw below release
    // the statement.
    auto fail = [&](sqlite3_stmt* stmt) -> DataError {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        if (stmt)
            sqlite3_finalize(stmt);
        return m_connection->MapError(QSqlError(text, text, QSqlError::StatementError), sql);
    };
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        throw fail(stmt);
    // SQLite numbers parameters from 1, hence i + 1 throughout.
    for (int i = 0; i < m_parameters.size(); ++i) {
        const QVariant v = m_connection->ToStorage(m_parameters[i]);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            default: {
                const QString text = v.toString();
                // The length is given in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes
                // SQLite take its own copy, which is needed because text is gone at the end of
                // this case, before the statement is stepped.
                rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw fail(stmt);
    }
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        // SQLite names the real table and column behind a result column, whatever alias the
        // statement gives it, and returns null for an expression. For "SELECT Total AS T" the
        // field is called T and its column is Total, so a change of T still finds its way back to
        // the table.
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        AddFieldMeta(QString::fromUtf8(sqlite3_column_name(stmt, i)), table ? QString::fromUtf8(table) : QString(),
                     origin ? QString::fromUtf8(origin) : QString(), sqlite3_column_decltype(stmt, i));
    }
    // Must be set before the first BeginRow, which reserves this many cells for a row.
    m_store.columns = columns;
    // Ids start at 1 and rise by one for each row; IndexOfId searches by that order.
    qint64 id = 1;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Taken before BeginRow, when the number of rows is still the index of the row about to be
        // added.
        const long row = m_store.rows();
        m_store.BeginRow(id++);
        for (int i = 0; i < columns; ++i) {
            // The column's value is taken once and read as a value: each
            // sqlite3_column_* call takes and leaves the connection's mutex,
            // and the connection is only ever used by the thread reading here.
            sqlite3_value* value = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                m_store.SetInteger(row, i, sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                m_store.SetReal(row, i, sqlite3_value_double(value));
                break;
            case SQLITE_TEXT: {
                // The text before its size, as SQLite requires.
                const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
                m_store.SetText(row, i, chars, static_cast<size_t>(sqlite3_value_bytes(value)));
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
                // The bytes are copied, since SQLite's own buffer lasts only until the next step.
                m_store.SetCell(row, i, QByteArray(bytes, sqlite3_value_bytes(value)));
                break;
            }
            default:
                m_store.SetNull(row, i);
                break;
            }
        }
    }
    // The loop also ends on an error in the middle of the rows. Only SQLITE_DONE means that the
    // result was read to its end; anything else is thrown, so a partial set is not taken for the
    // whole.
    if (rc != SQLITE_DONE)
        throw fail(stmt);
    sqlite3_finalize(stmt);
    // The id the next added row gets, above those given here.
    m_nextId = id;
}

// Fills the set from a Qt query. The driver's field name serves both as the field's name and as
// its column name, so a column renamed in the statement is not found in the schema and becomes a
// computed field, unless the new name happens to be a column of that table.
void Recordset::LoadFromQuery(QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        AddFieldMeta(record.fieldName(i), record.field(i).tableName(), record.fieldName(i), nullptr);
    m_store.columns = columns;
    qint64 id = 1;
    while (query.next()) {
        const long row = m_store.rows();
        m_store.BeginRow(id++);
        for (int i = 0; i < columns; ++i)
            m_store.SetCell(row, i, query.value(i));
    }
    m_nextId = id;
}

// Starts a row at the end. firstCells, bases and ids run in parallel, one entry a row: where its
// cells begin, where its bytes begin in the arena, and its bookmark. The values follow through the
// Set methods.
void Recordset::Store::BeginRow(qint64 id)
{
    firstCells.push_back(cells.size());
    cells.grow(static_cast<size_t>(columns));
    bases.push_back(arena.size());
    ids.push_back(id);
}

// Gives an existing row new cells and a new byte base at the end of the store. Its id and its
// place in the list stay, so bookmarks to it hold.
void Recordset::Store::PlaceRow(long row)
{
    firstCells[static_cast<size_t>(row)] = cells.size();
    cells.grow(static_cast<size_t>(columns));
    bases[static_cast<size_t>(row)] = arena.size();
}

// Takes the row out of the three per-row lists only. Its cells and bytes stay behind unused, and
// later rows move up by one without harm, because their entries hold absolute positions in cells
// and arena.
void Recordset::Store::EraseRow(long row)
{
    firstCells.erase(static_cast<size_t>(row), 1);
    bases.erase(static_cast<size_t>(row), 1);
    ids.erase(static_cast<size_t>(row), 1);
}

size_t Recordset::MapBytes(size_t bytes)
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4096 bytes, 5000 gives (5000 + 4095) / 4096 = 2
    // pages, 8192 bytes, and exactly 4096 stays 4096.
    return (bytes + page - 1) / page * page;
}

// Moves a block from malloc into mapped pages and frees it. used must not exceed bytes. On failure
// it returns nullptr before anything is freed, so the caller still owns the old block. From then
// on the memory must be given back with UnmapPages, not with free.
void* Recordset::MovePages(void* block, size_t used, size_t bytes)
{
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return nullptr;
    // Large pages: a big set otherwise takes a fault for every 4 KiB it fills.
    madvise(pages, bytes, MADV_HUGEPAGE);
    if (used)
        std::memcpy(pages, block, used);
    std::free(block);
    return pages;
}

void* Recordset::RemapPages(void* pages, size_t oldBytes, size_t bytes)
{
    // The kernel may move the mapping to another address instead of copying its contents, so
    // pointers into the old block must not be used afterwards. If it fails the old mapping is
    // still there, unchanged.
    void* moved = mremap(pages, oldBytes, bytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        return nullptr;
    madvise(moved, bytes, MADV_HUGEPAGE);
    return moved;
}

// bytes must be the mapped size; null is accepted and ignored.
void Recordset::UnmapPages(void* pages, size_t bytes)
{
    if (pages)
        munmap(pages, bytes);
}

// Reserves n bytes for a value and writes the cell that points to them. A cell is one 32-bit word:
// the type in the low kTypeBits, the payload above. Here the payload is the distance from the
// row's base, so with a base of 1000 and an arena of 1012 bytes it is 12. Because the distance is
// counted per row, the arena as a whole can outgrow what a cell can hold. A distance too large
// gives nullptr, and the callers fall back to SetOther.
char* Recordset::Store::Bytes(long row, int field, CellType type, size_t n)
{
    const quint64 offset = arena.size() - bases[static_cast<size_t>(row)];
    if (offset > kMaxPayload)
        return nullptr;
    cells[At(row, field)] = static_cast<quint32>(offset << kTypeBits) | type;
    // The arena may move as it grows, so the callers fill the returned place at once and do not
    // keep it.
    return arena.grow(n);
}

// Keeps a value as a QVariant in others, with its index as the cell's payload: for types without a
// packed form, and for values whose place in the arena lies too far from the row's base.
void Recordset::Store::SetOther(long row, int field, const QVariant& value)
{
    // An index beyond the payload would lose its upper bits in the shift and point to another
    // value, so it is refused.
    if (others.size() > kMaxPayload)
        throw std::length_error("too many values in a record set");
    cells[At(row, field)] = static_cast<quint32>(others.size() << kTypeBits) | Other;
    others.push_back(value);
}

void Recordset::Store::SetInteger(long row, int field, qint64 value)
{
    // The payload has 32 - kTypeBits bits, one of them for the sign. This is the range that
    // survives the shift into the cell and back.
    constexpr qint64 low = -(qint64(1) << (31 - kTypeBits)), high = (qint64(1) << (31 - kTypeBits)) - 1;
    if (value >= low && value <= high) {
        cells[At(row, field)] = (static_cast<quint32>(value) << kTypeBits) | SmallInt;
        return;
    }
    // Copied bytewise because places in the arena are not aligned: a text of any length may stand
    // before this value.
    if (char* at = Bytes(row, field, Int64, sizeof value))
        std::memcpy(at, &value, sizeof value);
    else
        SetOther(row, field, QVariant::fromValue<qlonglong>(value));
}

void Recordset::Store::SetReal(long row, int field, double value)
{
    if (char* at = Bytes(row, field, Real, sizeof value))
        std::memcpy(at, &value, sizeof value);
    else
        SetOther(row, field, value);
}

// Stores a text as its length followed by its UTF-8 bytes. The length is written seven bits at a
// time, lowest first, with the high bit set while more follow. 300 becomes 0xAC 0x02: 300 & 0x7f =
// 44, or 0x2C, plus 0x80, then 300 >> 7 = 2. Ten bytes of prefix are enough for 64 bits.
void Recordset::Store::SetText(long row, int field, const char* text, size_t length)
{
    char prefix[10];
    int n = 0;
    size_t rest = length;
    // The loop runs at least once, so an empty text still gets its length byte, 0, and stays
    // distinct from null.
    do {
        const auto byte = static_cast<quint8>(rest & 0x7f);
        rest >>= 7;
        prefix[n++] = static_cast<char>(rest ? byte | 0x80 : byte);
    } while (rest);
    char* at = Bytes(row, field, Text, static_cast<size_t>(n) + length);
    if (!at) {
        SetOther(row, field, QString::fromUtf8(text, static_cast<qsizetype>(length)));
        return;
    }
    std::memcpy(at, prefix, static_cast<size_t>(n));
    // An empty text may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (length)
        std::memcpy(at + n, text, length);
}

// Packs a QVariant by its type. Whole numbers and reals are stored as numbers and strings as
// UTF-8; types not listed, such as dates and byte arrays, are kept as they are through SetOther.
void Recordset::Store::SetCell(long row, int field, const QVariant& value)
{
    if (value.isNull()) {
        SetNull(row, field);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        SetInteger(row, field, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetReal(row, field, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        SetText(row, field, text.constData(), static_cast<size_t>(text.size()));
        break;
    }
    default:
        SetOther(row, field, value);
        break;
    }
}

// Finds a text's bytes and length without copying, the reverse of SetText: 0xAC 0x02 gives 44 + (2
// << 7) = 300. The cell must be of type Text. The bytes are not zero-terminated, and the pointer
// holds only until the store grows or is cleared.
const char* Recordset::Store::TextAt(long row, int field, size_t* length) const
{
    const Store& s = Holder(row, field);
    const char* p = s.arena.data() + s.bases[static_cast<size_t>(row)] + (s.cells[s.At(row, field)] >> kTypeBits);
    size_t n = 0;
    int shift = 0;
    quint8 byte = 0;
    do {
        byte = static_cast<quint8>(*p++);
        n |= static_cast<size_t>(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    *length = n;
    return p;
}

QVariant Recordset::Store::CellValue(long row, int field) const
{
    const Store& s = Holder(row, field);
    // The cell is held by another store, which has its own arena and others list, so that store
    // has to read it.
    if (&s != this)
        return s.CellValue(row, field);
    const quint32 cell = cells[At(row, field)];
    // A position in the arena only for the types kept there. For SmallInt and Other the payload is
    // a number or an index, and this pointer is not used.
    const char* bytes = arena.data() + bases[static_cast<size_t>(row)] + (cell >> kTypeBits);
    switch (CellType(cell & kTypeMask)) {
    // Shifting as a signed number brings the sign back: the cell of -5 gives -5, where an unsigned
    // shift would give a large positive number.
    case SmallInt: return QVariant::fromValue<qlonglong>(static_cast<qint32>(cell) >> kTypeBits);
    case Int64: {
        qint64 v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return QVariant::fromValue<qlonglong>(v);
    }
    case Real: {
        double v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    case Text: {
        size_t length = 0;
        const char* text = TextAt(row, field, &length);
        return QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    case Other: return others[cell >> kTypeBits];
    default: return QVariant();
    }
}

QVariant Recordset::CellValue(long row, int field) const
{
    return m_store.CellValue(row, field);
}

// The row in storage form, without the conversions of ValueAt: this is what edits start from and
// what the WHERE conditions compare with the database.
QList<QVariant> Recordset::RowValues(long row) const
{
    QList<QVariant> values;
    values.reserve(m_store.columns);
    for (int i = 0; i < m_store.columns; ++i)
        values.append(CellValue(row, i));
    return values;
}

// Adds a row at the end. The id must be above those already there, or IndexOfId would no longer
// find rows. With a keyset the key store gets the same row, so that row numbers agree in both.
void Recordset::AppendRow(const QList<QVariant>& values, qint64 id)
{
    const long row = m_store.rows();
    m_store.BeginRow(id);
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    if (m_keyset) {
        m_keyset->keys.BeginRow(id);
        m_keyset->keys.SetCell(row, 0, values[m_keyset->keyField]);
    }
    // A new row has no former index entries to take out.
    ReindexRow(row, nullptr);
}

void Recordset::StoreRow(long row, const QList<QVariant>& values)
{
    // The hashes are computed from the cells, so the old entries must be collected before the new
    // values replace them; afterwards they could not be found in the index.
    const std::vector<std::pair<int, quint64>> oldEntries = IndexEntriesOf(row);
    // The row's old bytes stay in the arena unused until the set is read again.
    m_store.RestartRow(row);
    for (int i = 0; i < m_store.columns; ++i)
        m_store.SetCell(row, i, values[i]);
    if (m_keyset) {
        m_keyset->keys.RestartRow(row);
        m_keyset->keys.SetCell(row, 0, values[m_keyset->keyField]);
    }
    ReindexRow(row, &oldEntries);
}

// Measures the set in two ways: storeBytes is what the stores use, with their bookkeeping and
// left-over bytes, while valueBytes counts the bare values, 8 for a number and the UTF-8 length
// for a text.
Recordset::Footprint Recordset::MemoryUse() const
{
    Footprint f;
    auto bytesOf = [](const Store& s) {
        return qint64(s.cells.size() * sizeof(quint32) + s.bases.size() * sizeof(quint64) + s.arena.size()
                      + s.ids.size() * sizeof(qint64) + s.firstCells.size() * sizeof(quint64)
                      + s.others.size() * sizeof(QVariant));
    };
    f.storeBytes = bytesOf(m_store) + (m_keyset ? bytesOf(m_keyset->keys) : 0);
    for (long row = 0; row < m_store.rows(); ++row) {
        if (m_store.firstCells[static_cast<size_t>(row)] == Store::kAbsent)
            continue;  // not read yet: only its key is held
        for (int field = 0; field < m_store.columns; ++field) {
            switch (m_store.TypeAt(row, field)) {
            case SmallInt:
            case Int64:
            case Real: f.valueBytes += 8; break;
            case Text: {
                size_t length = 0;
                m_store.TextAt(row, field, &length);
                f.valueBytes += qint64(length);
                break;
            }
            case Other: f.valueBytes += qint64(sizeof(QVariant)); break;
            default: break;
            }
        }
    }
    return f;
}

// Drops the rows and a pending edit without writing it. The set can be opened again afterwards.
void Recordset::Close()
{
    m_open = false;
    m_store.clear();
    m_keyset.reset();
    m_findIndex.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_editMode = adEditNone;
    m_editValues.clear();
    m_currentDeleted = false;
    m_pos = 0;
}

// Runs the same source with the same parameters again. A pending edit is dropped, and the first
// row becomes current.
void Recordset::Requery()
{
    RequireOpen();
    Load();
}

// A record being added is neither at the end nor at the beginning. An empty set is at both.
bool Recordset::Eof() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return false;
    return (m_store.rows() == 0) || m_pos >= m_store.rows();
}

bool Recordset::Bof() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return false;
    return (m_store.rows() == 0) || m_pos < 0;
}

// Writes a pending edit before moving, as the other moves do. If Update throws, the position has
// not changed and the edit is still pending.
void Recordset::MoveFirst()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = (m_store.rows() == 0) ? 0 : m_store.rows() - 1;
}

void Recordset::MoveNext()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    if (m_currentDeleted) {  // the row after the deleted one now stands at its place
        m_currentDeleted = false;
        return;
    }
    // A move may reach the place behind the last row, where Eof is true, but not beyond it: with 3
    // rows, position 2 goes to 3, and the next call throws.
    if (Eof())
        throw NoCurrentRecord();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    // The row after the deleted one stands at m_pos, so the row before it is at m_pos - 1. If the
    // first row was deleted this gives -1, which is Bof.
    if (m_currentDeleted) {
        m_currentDeleted = false;
        m_pos = std::max(-1L, m_pos - 1);
        return;
    }
    if (Bof())
        throw NoCurrentRecord();
    --m_pos;
}

void Recordset::Move(long count)
{
    RequireOpen();
    if (m_editMode != adEditNone)
        Update();
    // Nothing moves, but a pending edit has been written by now.
    if (count == 0)
        return;
    if ((m_store.rows() == 0))
        throw NoCurrentRecord();
    m_currentDeleted = false;
    const long target = m_pos + count;
    // Running over either end stops just outside the rows instead of throwing: with 5 rows and
    // position 3, a move by 10 gives 5 (Eof) and a move by -10 gives -1 (Bof).
    m_pos = std::clamp(target, -1L, m_store.rows());
}

long Recordset::RecordCount() const
{
    RequireOpen();
    return m_store.rows();
}

// Counts from 1 for the caller; -1 means that no stored row is current.
long Recordset::AbsolutePosition() const
{
    RequireOpen();
    if ((m_store.rows() == 0) || m_pos < 0 || m_pos >= m_store.rows() || m_editMode == adEditAdd)
        return -1;
    return m_pos + 1;
}

void Recordset::SetAbsolutePosition(long position)
{
    RequireOpen();
    // Checked before the pending edit is written, so a bad position leaves the edit as it is. A
    // record still being added is not yet counted.
    if (position < 1 || position > m_store.rows())
        throw NoCurrentRecord();
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = position - 1;
}

// The bookmark is the row's id, not its number, so it still finds the row after others before it
// were deleted. A record being added has no id yet.
QVariant Recordset::Bookmark() const
{
    RequireCurrent();
    if (m_editMode == adEditAdd)
        throw NoCurrentRecord();
    return QVariant::fromValue<qint64>(m_store.ids[static_cast<size_t>(m_pos)]);
}

int Recordset::IndexOfId(qint64 id) const
{
    // Rows keep their load order, so ids rise along the list: a binary search finds one.
    const qint64* begin = m_store.ids.data();
    const qint64* end = begin + m_store.ids.size();
    // With ids 1, 2, 4 after a delete, 4 is found at index 2, while a search for 3 also stops
    // there, sees another id and gives -1.
    const qint64* it = std::lower_bound(begin, end, id);
    if (it == end || *it != id)
        return -1;
    return static_cast<int>(it - begin);
}

void Recordset::SetBookmark(const QVariant& bookmark)
{
    RequireOpen();
    bool ok = false;
    const qint64 id = bookmark.toLongLong(&ok);
    // This index still holds after the Update below: a changed row keeps its place, and a new one
    // goes to the end.
    const int index = ok ? IndexOfId(id) : -1;
    if (index < 0)
        throw DataError(err::BookmarkInvalid, QStringLiteral("Not a valid bookmark."), QStringLiteral("Recordset"));
    if (m_editMode != adEditNone)
        Update();
    m_currentDeleted = false;
    m_pos = index;
}

int Recordset::FieldCount() const
{
    RequireOpen();
    return static_cast<int>(m_fields.size());
}

QString Recordset::FieldName(int index) const
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    return m_fields[index].name;
}

// Looks a name up without regard to case; -1 when there is no such field.
int Recordset::FieldIndex(const QString& name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

const ColumnInfo& Recordset::FieldInfo(int index) const
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    return m_fields[index].info;
}

// Turns a storage value into what callers see: dates become date types, and a yes/no value that is
// not zero becomes -1, however the database wrote it.
QVariant Recordset::ToFieldValue(int field, const QVariant& stored) const
{
    if (stored.isNull())
        return QVariant();
    switch (m_fields[field].info.kind) {
    case ColumnKind::DateTime:
        return StoredDate(stored);
    case ColumnKind::YesNo:
        return stored.toLongLong() != 0 ? -1 : 0;
    default:
        return stored;
    }
}

QVariant Recordset::Value(int index) const
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    RequireCurrent();
    // During an edit the pending values are read, so a value just set reads back before Update.
    // They are kept in storage form and need the same conversion as a stored cell.
    if (m_editMode != adEditNone)
        return ToFieldValue(index, m_editValues[index]);
    return ValueAt(m_pos, index);
}

// Reads a field of any row, taking the common cells without building a QVariant of the stored form
// first. The shortcuts must give what ToFieldValue would give. A row or field out of range yields
// an empty value rather than an error.
QVariant Recordset::ValueAt(long row, int index) const
{
    if (row < 0 || row >= m_store.rows() || index < 0 || index >= m_store.columns)
        return QVariant();
    const ColumnKind kind = m_fields[index].info.kind;
    switch (m_store.TypeAt(row, index)) {
    case Null:
        return QVariant();
    case SmallInt:
        if (kind == ColumnKind::YesNo)
            return m_store.SmallIntAt(row, index) != 0 ? -1 : 0;
        // A whole number in a date column leaves the shortcut and goes to StoredDate below.
        if (kind != ColumnKind::DateTime)
            return QVariant::fromValue<qlonglong>(m_store.SmallIntAt(row, index));
        break;
    case Text:
        if (kind == ColumnKind::DateTime) {
            size_t length = 0;
            // The date is read from the UTF-8 bytes in place; a text in another form falls through
            // to the general way.
            const char* text = m_store.TextAt(row, index, &length);
            const QVariant date = StorageFormDate(text, static_cast<qsizetype>(length));
            if (!date.isNull())
                return date;
        }
        break;
    default:
        break;
    }
    return ToFieldValue(index, m_store.CellValue(row, index));
}

QVariant Recordset::Value(const QString& field) const
{
    RequireOpen();
    const int index = FieldIndex(field);
    if (index < 0)
        throw FieldNotFound(field);
    return Value(index);
}

// Throws unless the field may be written: the set must not be read-only, and the field must belong
// to a table column.
void Recordset::CheckUpdatable(int field) const
{
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_fields[field].table.isEmpty())
        throw DataError(err::NotUpdatable,
                        QStringLiteral("The field %1 is computed and cannot be changed.").arg(m_fields[field].name),
                        QStringLiteral("Recordset"));
}

// Turns a caller's value into the storage form of the field's column, or throws if it does not
// fit. Null passes for every kind of column; whether the column takes it is left to the database.
QVariant Recordset::ConvertForColumn(int field, const QVariant& value) const
{
    const ColumnInfo& info = m_fields[field].info;
    const QString& name = m_fields[field].name;
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (info.kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        QString text;
        if (value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        else if (value.typeId() == QMetaType::Bool)
            text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            text = value.toString();
        // The size counts UTF-16 units and applies to Text but not Memo; 0 means no known limit.
        if (info.kind == ColumnKind::Text && info.size > 0 && text.size() > info.size)
            throw DoesNotFit(name, value);
        return text;
    }
    case ColumnKind::YesNo: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (!t.compare(QLatin1String("True"), Qt::CaseInsensitive) || !t.compare(QLatin1String("Yes"), Qt::CaseInsensitive))
                return -1;
            if (!t.compare(QLatin1String("False"), Qt::CaseInsensitive) || !t.compare(QLatin1String("No"), Qt::CaseInsensitive))
                return 0;
        }
        // Texts other than the four words are read as numbers, so "2" gives -1 and "0" gives 0.
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        return n != 0 ? -1 : 0;
    }
    case ColumnKind::Byte:
    case ColumnKind::Integer:
    case ColumnKind::Long: {
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        // 2.5 becomes 2 and 3.5 becomes 4. The range is tested after rounding, so for a Byte 255.4
        // fits as 255, while 255.5 becomes 256 and is refused.
        const double rounded = std::nearbyint(n);  // half to even, as the file database rounds
        double low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        if (info.kind == ColumnKind::Byte) {
            low = 0;
            high = 255;
        } else if (info.kind == ColumnKind::Integer) {
            low = -32768;
            high = 32767;
        }
        if (rounded < low || rounded > high)
            throw DoesNotFit(name, value);
        return static_cast<qlonglong>(rounded);
    }
    case ColumnKind::Currency: {
        // Read digit by digit to its four places; the statement passes it as
        // that exact text (StatementValue), the row keeps the nearest double.
        const std::optional<MoneyUnits> units = MoneyFromValue(value);
        if (!units)
            throw DoesNotFit(name, value);
        return double(*units) / double(kMoneyUnitsPerDollar);
    }
    case ColumnKind::Double:
    case ColumnKind::Single: {
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        return n;
    }
    case ColumnKind::DateTime: {
        const QVariant d = ParseDate(value);
        if (d.isNull())
            throw DoesNotFit(name, value);
        return m_connection->ToStorage(d);
    }
    case ColumnKind::Other:
        return m_connection->ToStorage(value);
    }
    return value;
}

// Changes a field of the current record in memory; nothing reaches the database before Update.
void Recordset::SetValue(int index, const QVariant& value)
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    RequireCurrent();
    CheckUpdatable(index);
    // Converted before the edit begins, so a value that does not fit throws without starting an
    // edit or disturbing one.
    const QVariant stored = ConvertForColumn(index, value);
    if (m_editMode == adEditNone) {
        // The first change copies the whole row. The stored row stays as it was read, and
        // WriteUpdate later takes the original values from it.
        m_editValues = RowValues(m_pos);
        m_changed = QList<bool>(m_fields.size(), false);
        m_editMode = adEditInProgress;
    }
    m_editValues[index] = stored;
    m_changed[index] = true;
}

void Recordset::SetValue(const QString& field, const QVariant& value)
{
    RequireOpen();
    const int index = FieldIndex(field);
    if (index < 0)
        throw FieldNotFound(field);
    SetValue(index, value);
}

// Begins a new record with empty fields, after writing an edit still pending. m_pos is left alone,
// so CancelUpdate brings back the row that was current before.
void Recordset::AddNew()
{
    RequireOpen();
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_editMode != adEditNone)
        Update();
    m_editValues = QList<QVariant>(m_fields.size());
    m_changed = QList<bool>(m_fields.size(), false);
    m_editMode = adEditAdd;
}

void Recordset::CancelUpdate()
{
    RequireOpen();
    m_editMode = adEditNone;
    m_changed.clear();
    m_editValues.clear();
    m_unchecked.clear();
}

// Builds the condition that finds a row of the table and fills params in the order of its marks.
// The primary key is used if all its columns are in the set. With a key of OrderID and Line and
// only OrderID read, the key would match several rows, so the condition falls back to the columns
// read. Callers pass params empty, as the fallback clears it.
QString Recordset::KeyWhere(const QString& table, const QList<QVariant>& values, QVariantList& params) const
{
    const TableSchema& schema = m_connection->Schema(table);
    QStringList keyColumns = schema.primaryKey;
    QStringList conditions;
    // A plain = is not true between two nulls, so a row with an empty column would not be found;
    // these operators treat two nulls as equal.
    const QString nullSafeEquals = m_connection->GetBackend() == Backend::MariaDB ? QStringLiteral(" <=> ?")
                                                                                 : QStringLiteral(" IS ?");
    bool haveKey = !keyColumns.isEmpty();
    for (const QString& key : keyColumns) {
        bool found = false;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].table == table && m_fields[i].column.compare(key, Qt::CaseInsensitive) == 0) {
                conditions << m_connection->QuoteName(key) + QStringLiteral(" = ?");
                params << values[i];
                found = true;
                break;
            }
        }
        if (!found) {
            haveKey = false;
            break;
        }
    }
    if (!haveKey) {
        // Without the key in the record set, the row is found by every column read.
        conditions.clear();
        params.clear();
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].table != table)
                continue;
            conditions << m_connection->QuoteName(m_fields[i].column) + nullSafeEquals;
            params << values[i];
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

// Writes the pending edit, if there is one. When writing throws, the lines after it do not run, so
// the marks of changed fields survive along with the values, and the caller can correct them and
// try again or cancel.
void Recordset::Update()
{
    RequireOpen();
    if (m_editMode == adEditNone)
        return;
    if (m_editMode == adEditAdd)
        WriteInsert();
    else
        WriteUpdate();
    m_changed.clear();
    m_unchecked.clear();
}

// Writes the changed fields with one UPDATE for each table they belong to. The WHERE names the row
// by its original key and also asks that the changed columns still hold what was read, so a change
// made by someone else in the meantime is not overwritten.
void Recordset::WriteUpdate()
{
    const QList<QVariant> originals = RowValues(m_pos);
    QStringList tables;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_changed[i] && !tables.contains(m_fields[i].table))
            tables << m_fields[i].table;
    const QString nullSafeEquals = m_connection->GetBackend() == Backend::MariaDB ? QStringLiteral(" <=> ?")
                                                                                 : QStringLiteral(" IS ?");
    // Several statements must succeed together, so they get a transaction of their own, unless the
    // caller has one open; then commit and rollback are left to the caller.
    const bool ownTransaction = tables.size() > 1 && !m_connection->InTransaction();
    if (ownTransaction)
        m_connection->BeginTrans();
    try {
        for (const QString& table : tables) {
            QStringList sets;
            QVariantList params;
            QStringList checks;
            QVariantList checkParams;
            for (int i = 0; i < m_fields.size(); ++i) {
                if (!m_changed[i] || m_fields[i].table != table)
                    continue;
                sets << m_connection->QuoteName(m_fields[i].column) + QStringLiteral(" = ?");
                // Only the new values go through StatementValue, which gives amounts as exact
                // text.
                params << StatementValue(m_fields[i].info.kind, m_editValues[i]);
                // Optimistic check: the column still holds what was read.
                if (m_unchecked.contains(i))
                    continue;
                checks << m_connection->QuoteName(m_fields[i].column) + nullSafeEquals;
                checkParams << originals[i];
            }
            QVariantList whereParams;
            QString where = KeyWhere(table, originals, whereParams);
            if (!checks.isEmpty())
                where += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(m_connection->QuoteName(table), sets.join(QStringLiteral(", ")), where);
            // The values must follow the order of the marks in the statement: SET first, then the
            // key, then the checks.
            QSqlQuery q = m_connection->RunNative(sql, params + whereParams + checkParams, true);
            // No row matched: it is gone, or one of the checked columns has changed.
            if (q.numRowsAffected() < 1) {
                throw DataError(err::RowChangedByOther,
                                QStringLiteral("The record was changed or deleted at another workstation after it was "
                                               "read, so these changes were not saved. Cancel them and look at the "
                                               "record again."),
                                QStringLiteral("Recordset"));
            }
        }
        if (ownTransaction)
            m_connection->CommitTrans();
    } catch (...) {
        if (ownTransaction)
            m_connection->RollbackTrans();
        throw;  // the edit stays pending with the typed values
    }
    // Reached only after the database has taken the changes, so the stored row does not run ahead
    // of it.
    StoreRow(m_pos, m_editValues);
    m_editMode = adEditNone;
    m_editValues.clear();
}

// Inserts the pending record and shows it as the last row. Only the fields that were set are named
// in the statement, so the database fills in its defaults for the others.
void Recordset::WriteInsert()
{
    QString table;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        if (table.isEmpty())
            table = m_fields[i].table;
        else if (table != m_fields[i].table)
            throw DataError(err::NotUpdatable, QStringLiteral("A new record can be added to one table only."),
                            QStringLiteral("Recordset"));
    }
    // No field was set: the record goes to the set's main table with defaults alone.
    if (table.isEmpty())
        table = UniqueTable();

    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i] || m_fields[i].table != table)
            continue;
        columns << m_connection->QuoteName(m_fields[i].column);
        marks << QStringLiteral("?");
        params << StatementValue(m_fields[i].info.kind, m_editValues[i]);
    }
    QString sql;
    // An insert without columns is written differently by the two kinds of engine.
    if (columns.isEmpty())
        sql = m_connection->GetBackend() == Backend::MariaDB
            ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(m_connection->QuoteName(table))
            : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_connection->QuoteName(table));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_connection->QuoteName(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q = m_connection->RunNative(sql, params, true);

    QList<QVariant> values = m_editValues;
    const TableSchema& schema = m_connection->Schema(table);
    const QVariant lastId = q.lastInsertId();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].table != table || m_changed[i])
            continue;
        const ColumnInfo* info = schema.Column(m_fields[i].column);
        // The generated number goes into the key field first, because RereadRow looks for the new
        // row by that key.
        if (info && info->autoNumber && lastId.isValid())
            values[i] = lastId;
    }
    // Its answer is not needed here: if the row is not found, the values as entered are kept.
    RereadRow(values, table);
    AppendRow(values, m_nextId++);
    m_pos = m_store.rows() - 1;  // the saved row is shown
    m_currentDeleted = false;
    m_editMode = adEditNone;
    m_editValues.clear();
}

// Replaces the table's fields in values by what the database holds now, finding the row by the key
// in values. False means that the row was not found. A table without a primary key, or without
// fields in the set, is left as it is and answers true.
bool Recordset::RereadRow(QList<QVariant>& values, const QString& table)
{
    // Defaults given by the database become visible, as after a fresh read.
    const TableSchema& schema = m_connection->Schema(table);
    if (schema.primaryKey.isEmpty())
        return true;
    QVariantList params;
    const QString where = KeyWhere(table, values, params);
    if (params.isEmpty())
        return true;
    QSqlQuery q = m_connection->RunNative(
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_connection->QuoteName(table), where), params, true);
    if (!q.next())
        return false;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].table != table)
            continue;
        // Matched by column name, since SELECT * also brings columns the set did not read, and in
        // the table's own order.
        const int c = rec.indexOf(m_fields[i].column);
        if (c >= 0)
            values[i] = q.value(c);
    }
    return true;
}

QString Recordset::UniqueTable() const
{
    // The table a new or deleted row belongs to: the first one read with its
    // key, else the first one read at all.
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty() && !m_connection->Schema(f.table).primaryKey.isEmpty())
            return f.table;
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty())
            return f.table;
    throw NotUpdatableError();
}

// Deletes the current row in the database, then in the set. For a record being added this only
// cancels the adding, as nothing was stored yet.
void Recordset::Delete()
{
    RequireOpen();
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    RequireCurrent();
    // Changes pending on the row are dropped; the condition below uses the values as read, not as
    // edited.
    m_editMode = adEditNone;
    const QString table = UniqueTable();
    QVariantList params;
    const QString where = KeyWhere(table, RowValues(m_pos), params);
    m_connection->RunNative(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_connection->QuoteName(table), where), params,
                            true);
    // Done after the statement, so a failed delete leaves the row in the set. m_pos now names the
    // following row, which MoveNext and MovePrevious allow for. Find indexes keep the row's entry;
    // IndexedFind passes over it because its id is no longer found.
    m_store.EraseRow(m_pos);
    if (m_keyset)
        m_keyset->keys.EraseRow(m_pos);
    m_currentDeleted = true;
}

// Tests one row against a search condition. A null matches no operator, not even <>. like must
// point to a compiled pattern for FindOp::Like and is not used otherwise.
bool Recordset::MatchesCriterion(long row, int field, FindOp op, const QVariant& value,
                                 const QRegularExpression* like) const
{
    const QVariant v = ValueAt(row, field);
    if (op == FindOp::Like) {
        if (v.isNull())
            return false;
        return like->match(v.toString()).hasMatch();
    }
    if (v.isNull() || value.isNull())
        return false;
    const int c = CompareValues(v, value);
    switch (op) {
    case FindOp::Equal: return c == 0;
    case FindOp::NotEqual: return c != 0;
    case FindOp::Less: return c < 0;
    case FindOp::Greater: return c > 0;
    case FindOp::LessEqual: return c <= 0;
    default: return c >= 0;
    }
}

namespace {

// Spreads the bits of a hash over the whole word. Each step can be undone, so two different inputs
// keep different results and no new collisions arise.
quint64 Mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// A hash of a text that two texts equal without regard to case share: each
// code point is folded as the case-insensitive compare folds it.
struct FoldHash {
    quint64 h = 0xcbf29ce484222325ULL;
    void Add(char32_t c)
    {
        // ASCII is folded directly, 'A' (65) to 'a' (97), which gives the same as toCaseFolded
        // without the lookup.
        h ^= c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        h *= 0x100000001b3ULL;
    }
    void Add(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            // A surrogate pair is one code point and has to be folded as one; a lone half is
            // hashed as it stands.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
            Add(c);
        }
    }
    void Add(const char* utf8, size_t length)
    {
        for (size_t i = 0; i < length; ++i) {
            if (static_cast<quint8>(utf8[i]) >= 0x80) {  // beyond ASCII: read as the set hands it out
                // The bytes before this one were ASCII, so a character begins here and the rest
                // can be decoded by itself. The hash goes on from the same state, so the stored
                // UTF-8 and a search text in UTF-16 get the same value.
                Add(QString::fromUtf8(utf8 + i, static_cast<qsizetype>(length - i)));
                return;
            }
            Add(static_cast<char32_t>(utf8[i]));
        }
    }
    quint64 Value() const { return Mix(h); }
};

// Hashes a number by its value as a double, so that 5 stored as an integer and 5.0 stored as a
// real meet, just as CompareValues finds them equal.
quint64 NumberHash(double d)
{
    if (d == 0)
        d = 0;  // -0 and 0 are equal
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return Mix(bits ^ 0x9e3779b97f4a7c15ULL);
}

} // namespace

// Returns the column's find index, building it at the first search. Its entries are pairs of hash
// and bookmark in sorted order.
const Recordset::FindIndex& Recordset::IndexOfField(int field)
{
    if (m_findIndex.size() != static_cast<size_t>(m_fields.size()))
        m_findIndex.assign(static_cast<size_t>(m_fields.size()), FindIndex());
    FindIndex& index = m_findIndex[static_cast<size_t>(field)];
    if (index.built)
        return index;
    // Set before the column is looked at, so one that turns out unfit is not scanned again at
    // every search.
    index.built = true;
    // A column of texts (not dates, not yes/no) or of numbers only; any other
    // mix is searched row by row.
    const ColumnKind kind = m_fields[field].info.kind;
    if (kind == ColumnKind::DateTime)
        return index;
    // A keyset holds only the key column for rows not read yet; for another column the remaining
    // rows must be read first, or the index would miss them.
    if (m_keyset && field != m_keyset->keyField)
        ReadAbsentRows();
    // One pass down the column: each cell's kind settles the mode as it
    // goes, and its hash is taken while the cell is at hand.
    const long rows = m_store.rows();
    FindIndex::Mode mode = FindIndex::Empty;
    std::vector<std::pair<quint64, qint64>> entries;
    entries.reserve(static_cast<size_t>(rows));
    for (long r = 0; r < rows; ++r) {
        const CellType type = m_store.TypeAt(r, field);
        if (type == Null)
            continue;
        const FindIndex::Mode cellMode = type == Text ? FindIndex::Texts
            : (type == SmallInt || type == Int64 || type == Real) ? FindIndex::Numbers
                                                                : FindIndex::None;
        // The first value that is not null settles what the column holds. A later cell of another
        // kind ends the build before mode and entries are stored.
        if (mode == FindIndex::Empty)
            mode = cellMode;
        if (mode != cellMode || mode == FindIndex::None || (mode == FindIndex::Texts && kind == ColumnKind::YesNo))
            return index;
        quint64 hash = 0;
        EntryHash(mode, r, field, &hash);
        entries.emplace_back(hash, m_store.ids[static_cast<size_t>(r)]);
    }
    // Bookmarks are unique: ordering by (hash, bookmark) keeps equal hashes
    // in bookmark order.
    std::sort(entries.begin(), entries.end());
    index.mode = mode;
    index.entries = std::move(entries);
    return index;
}

// Computes the hash under which a cell stands in the index; false for null, which has no entry. It
// must agree with how IndexedFind hashes the searched value, or equal values would not meet.
bool Recordset::EntryHash(FindIndex::Mode mode, long row, int field, quint64* hash) const
{
    if (m_store.TypeAt(row, field) == Null)
        return false;
    if (mode == FindIndex::Texts) {
        size_t length = 0;
        const char* text = m_store.TextAt(row, field, &length);
        FoldHash h;
        h.Add(text, length);
        *hash = h.Value();
    } else if (m_store.TypeAt(row, field) == SmallInt) {
        // A yes/no field reads as -1 for anything but zero, so a stored 1 has to be hashed as -1
        // too.
        const qint32 n = m_store.SmallIntAt(row, field);
        *hash = NumberHash(m_fields[field].info.kind == ColumnKind::YesNo ? (n != 0 ? -1 : 0) : n);
    } else {
        *hash = NumberHash(ValueAt(row, field).toDouble());
    }
    return true;
}

// Collects the entries a row has in the indexes built so far, as pairs of field and hash, for
// StoreRow to hand to ReindexRow.
std::vector<std::pair<int, quint64>> Recordset::IndexEntriesOf(long row) const
{
    std::vector<std::pair<int, quint64>> entries;
    for (size_t field = 0; field < m_findIndex.size(); ++field) {
        const FindIndex& index = m_findIndex[field];
        quint64 hash = 0;
        if ((index.mode == FindIndex::Texts || index.mode == FindIndex::Numbers)
            && EntryHash(index.mode, row, int(field), &hash))
            entries.emplace_back(int(field), hash);
    }
    return entries;
}

// Brings the indexes up to date after a row was added (oldEntries null) or changed. Indexes not
// built yet, or not used for their column, are passed over.
void Recordset::ReindexRow(long row, const std::vector<std::pair<int, quint64>>* oldEntries)
{
    const qint64 id = m_store.ids[static_cast<size_t>(row)];
    for (size_t field = 0; field < m_findIndex.size(); ++field) {
        FindIndex& index = m_findIndex[field];
        if (!index.built || index.mode == FindIndex::None)
            continue;
        const CellType type = m_store.TypeAt(row, int(field));
        // A null fits any index, since it has no entry. The first value in a column that was empty
        // so far does not fit: its index has to be built anew with a mode.
        const bool fits = type == Null
            || (index.mode == FindIndex::Texts && type == Text)
            || (index.mode == FindIndex::Numbers && (type == SmallInt || type == Int64 || type == Real));
        if (!fits) {
            index = FindIndex();  // built again when it is next needed
            continue;
        }
        if (oldEntries) {
            for (const auto& [oldField, oldHash] : *oldEntries) {
                if (oldField != int(field))
                    continue;
                // An entry is unique by hash and id, so the search lands exactly on it if it is
                // there.
                const auto it = std::lower_bound(index.entries.begin(), index.entries.end(), std::make_pair(oldHash, id));
                if (it != index.entries.end() && it->second == id && it->first == oldHash)
                    index.entries.erase(it);
            }
        }
        quint64 hash = 0;
        if (EntryHash(index.mode, row, int(field), &hash)) {
            const auto entry = std::make_pair(hash, id);
            // Inserted at its sorted place, because the searches rely on the order by hash and
            // then id.
            index.entries.insert(std::lower_bound(index.entries.begin(), index.entries.end(), entry), entry);
        }
    }
}

// Looks for an equal value through the index, beginning with row from. The answer tells whether
// the index could decide, not whether a row was found: after true, m_pos is the match, or the end
// of the set in the search direction; after false, Find goes on row by row.
bool Recordset::IndexedFind(int field, const QVariant& value, long from, SearchDirection direction)
{
    const FindIndex& index = IndexOfField(field);
    quint64 hash = 0;
    switch (index.mode) {
    case FindIndex::None:
        return false;
    case FindIndex::Empty:
        break;  // no row holds a value: nothing is equal
    case FindIndex::Texts: {
        // A number or a date compares with texts by its own rules.
        if (value.typeId() != QMetaType::QString)
            return false;
        FoldHash h;
        h.Add(QStringView(value.toString()));
        hash = h.Value();
        break;
    }
    case FindIndex::Numbers: {
        bool ok = false;
        // A text that reads as a number, such as '5', may be looked up among numbers, because
        // CompareValues compares the two as numbers as well.
        const double n = value.toDouble(&ok);
        if (!ok || (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Double))
            return false;
        hash = NumberHash(n);
        break;
    }
    }
    const long n = m_store.rows();
    // An equal hash only suggests a match. The row is compared for real, and an id whose row was
    // deleted is passed over.
    const auto matches = [&](qint64 id) {
        const int at = IndexOfId(id);
        return at >= 0 && MatchesCriterion(at, field, FindOp::Equal, value, nullptr);
    };
    if (direction == adSearchForward) {
        // Set beforehand to the place that means nothing was found.
        m_pos = n;
        if (index.mode == FindIndex::Empty || from >= n)
            return true;
        const qint64 start = m_store.ids[static_cast<size_t>(std::max(0L, from))];
        // Searching for the pair of hash and start id lands on the first candidate at or after the
        // starting row: with entries (h, 2), (h, 5), (h, 9) and start 4, that is (h, 5).
        for (auto it = std::lower_bound(index.entries.begin(), index.entries.end(), std::make_pair(hash, start));
             it != index.entries.end() && it->first == hash; ++it) {
            if (matches(it->second)) {
                m_pos = IndexOfId(it->second);
                return true;
            }
        }
        return true;
    }
    m_pos = -1;
    if (index.mode == FindIndex::Empty || from < 0 || n == 0)
        return true;
    const qint64 start = m_store.ids[static_cast<size_t>(std::min(from, n - 1))];
    // Finds the place behind the last candidate not after the start, and the loop steps back from
    // there. With the entries 2, 5, 9 and start 5 the first one tried is 5, so the starting row
    // itself counts.
    auto it = std::upper_bound(index.entries.begin(), index.entries.end(), std::make_pair(hash, start));
    while (it != index.entries.begin()) {
        --it;
        if (it->first != hash)
            break;
        if (matches(it->second)) {
            m_pos = IndexOfId(it->second);
            return true;
        }
    }
    return true;
}

// Moves to the next row that meets a criterion of the form field, operator, value. Without a match
// the set ends at Eof going forward and at Bof going backward. The criterion is checked in full
// before the pending edit is written or the position moves.
void Recordset::Find(const QString& criterion, long skipRecords, SearchDirection direction, const QVariant& start)
{
    RequireOpen();
    // The two-character operators stand before = and < and >, because alternatives are tried in
    // order and "<=" would otherwise be read as "<" with "=" left in the value.
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\[?([^\\]<>=\\s]+)\\]?\\s*(<>|<=|>=|=|<|>|\\bLIKE\\b)\\s*(.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(criterion);
    if (!m.hasMatch())
        throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                        QStringLiteral("Recordset"));
    const int field = FieldIndex(m.captured(1));
    if (field < 0)
        throw FieldNotFound(m.captured(1));
    const QString opText = m.captured(2).toUpper();
    const FindOp op = opText == QLatin1String("=") ? FindOp::Equal
        : opText == QLatin1String("<>")            ? FindOp::NotEqual
        : opText == QLatin1String("<")             ? FindOp::Less
        : opText == QLatin1String(">")             ? FindOp::Greater
        : opText == QLatin1String("<=")            ? FindOp::LessEqual
        : opText == QLatin1String(">=")            ? FindOp::GreaterEqual
                                                   : FindOp::Like;
    const QString text = m.captured(3);
    QVariant value;
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
        // A doubled quote stands for one: 'O''Brien' searches for O'Brien.
        value = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (text.size() >= 2 && text.startsWith(u'#') && text.endsWith(u'#')) {
        value = ParseDate(text.mid(1, text.size() - 2));
        if (value.isNull())
            throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                            QStringLiteral("Recordset"));
    } else if (!text.compare(QLatin1String("Null"), Qt::CaseInsensitive)) {
        // A comparison with Null meets no row; the equality lookup below is skipped for it.
        value = QVariant();
    } else {
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (!ok)
            throw DataError(err::SearchCriterion, QStringLiteral("The search criterion \"%1\" cannot be used.").arg(criterion),
                            QStringLiteral("Recordset"));
        value = n;
    }
    if (m_editMode != adEditNone)
        Update();

    // Read after Update, which moves to the new row when one was being added.
    long index = m_pos;
    if (start.isValid()) {
        bool ok = false;
        const int at = IndexOfId(start.toLongLong(&ok));
        if (!ok || at < 0)
            throw DataError(err::BookmarkInvalid, QStringLiteral("Not a valid bookmark."), QStringLiteral("Recordset"));
        index = at;
    } else if (m_currentDeleted && direction == adSearchBackward) {
        // After a delete m_pos names the row that followed; going backward, the search has to
        // begin one before it.
        index = m_pos - 1;
    }
    m_currentDeleted = false;
    const long n = m_store.rows();
    if (index < 0)
        index = 0;
    // Skipping 0 rows lets the current row match again; skipping 1 finds the next one, so from row
    // 4 the search begins at row 5 going forward and at row 3 going backward.
    index += direction == adSearchForward ? skipRecords : -skipRecords;
    // An equality is looked up in the column's index; a LIKE pattern is
    // compiled once for the whole search.
    if (op == FindOp::Equal && !value.isNull() && IndexedFind(field, value, index, direction))
        return;
    if (m_keyset && field != m_keyset->keyField)
        ReadAbsentRows();  // a search down a column the keys do not hold
    QRegularExpression like;
    if (op == FindOp::Like)
        like = LikePattern(value.toString());
    if (direction == adSearchForward) {
        for (long i = std::max(0L, index); i < n; ++i) {
            if (MatchesCriterion(i, field, op, value, &like)) {
                m_pos = i;
                return;
            }
        }
        m_pos = n;
    } else {
        for (long i = std::min(index, n - 1); i >= 0; --i) {
            if (MatchesCriterion(i, field, op, value, &like)) {
                m_pos = i;
                return;
            }
        }
        m_pos = -1;
    }
}

// ---------------------------------------------------------------- rows others change

namespace {

bool IsDateType(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// Keeps the date and clock reading but sets the zone to UTC, so that two values written alike are
// equal whatever zone their types carried.
QDateTime AsDateTime(const QVariant& v)
{
    const QVariant d = ParseDate(v);
    if (d.typeId() == QMetaType::QDate)
        return QDateTime(d.toDate(), QTime(0, 0), Qt::UTC);
    const QDateTime dt = d.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// Two values of one column in storage form: the same value though the
// engine handed one back as another type (a number as text, a date as a
// date-time); an empty text and no value are the same.
bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    const bool aEmpty = a.isNull() || !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = b.isNull() || !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    // Dates are left out here because they are compared through AsDateTime below, free of their
    // zones.
    if (a.typeId() == b.typeId() && !IsDateType(a))
        return a == b;
    if (vb::IsNumberType(a) && vb::IsNumberType(b))
        return a.toDouble() == b.toDouble();
    if (IsDateType(a) || IsDateType(b)) {
        const QDateTime x = AsDateTime(a), y = AsDateTime(b);
        // Two values that cannot be read as dates are both invalid; the test keeps them from
        // counting as equal dates.
        return x.isValid() && x == y;
    }
    if (vb::IsNumberType(a) || vb::IsNumberType(b)) {
        bool okA = false, okB = false;
        // A number against a text compares by value, so 5 and "5.0" are the same; if the text is
        // no number, the texts decide.
        const double x = a.toString().toDouble(&okA), y = b.toString().toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return a.toString() == b.toString();
}

} // namespace

// Reads the current row again from each of its tables. If one of them no longer has the row, the
// answer is false and the stored row stays as it was.
bool Recordset::Resync()
{
    RequireOpen();
    RequireCurrent();
    QList<QVariant> values = RowValues(m_pos);
    QStringList tables;
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty() && !tables.contains(f.table))
            tables << f.table;
    for (const QString& table : tables)
        if (!RereadRow(values, table))
            return false;
    // A pending edit keeps its values, but WriteUpdate takes its originals from the stored row, so
    // its checks now compare with what was just read.
    StoreRow(m_pos, values);
    return true;
}

// Sets a field that is written with the edit but left out of the check for changes by others, and
// that KeepOnlyChanges does not count as a change.
void Recordset::SetStamp(const QString& field, const QVariant& value)
{
    // No edit is under way, so marks left from an earlier one do not belong to the edit that
    // begins here.
    if (m_editMode == adEditNone)
        m_unchecked.clear();
    // Called first because it throws for an unknown field; after it the index is a valid one.
    SetValue(field, value);
    const int index = FieldIndex(field);
    if (!m_unchecked.contains(index))
        m_unchecked << index;
}

// Takes fields set to the value they already had out of the edit and returns how many real changes
// remain, fields set by SetStamp not counted. A record being added gives 1 without being examined,
// and no edit gives 0.
int Recordset::KeepOnlyChanges()
{
    if (m_editMode != adEditInProgress)
        return m_editMode == adEditAdd ? 1 : 0;
    const QList<QVariant> originals = RowValues(m_pos);
    int changes = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        if (SameStoredValue(m_editValues[i], originals[i]))
            m_changed[i] = false;
        else if (!m_unchecked.contains(i))
            ++changes;
    }
    // With no real change left the whole edit is dropped, stamps included, so a later Update
    // writes nothing.
    if (changes == 0)
        CancelUpdate();
    return changes;
}

} // namespace platform
