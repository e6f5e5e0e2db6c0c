// The Access (Jet 3 / Jet 4) reader of OlderDatabase, through libmdb.
//
// Values are decoded from the row's own bytes rather than from libmdb's
// display texts: its date texts stop at 1900 and 2700 and print two-digit
// years, its money texts round, and its bound texts cannot tell a Null from
// a zero-length text. libmdb finds the rows, splits them into fields and
// turns stored texts (code page or UCS-2, compressed or not) into UTF-8.
#include "platform/data/older/OlderDatabaseReaders.h"

#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <mdbtools.h>

#include <algorithm>
#include <memory>

namespace platform::older {

namespace {

constexpr int kOffsetMask = 0x1fff;           // a row's offset without its flags
constexpr quint32 kMemoLengthMask = 0x3fffffff;  // a memo's byte count without its flags

QString TextFromLibrary(char* text)
{
    const QString result = text ? QString::fromUtf8(text) : QString(QLatin1String(""));
    g_free(text);
    return result;
}

class JetDatabase final : public OlderDatabase {
public:
    JetDatabase(MdbHandle* handle, QString path) : m_mdb(handle), m_path(std::move(path)) {}
    ~JetDatabase() override { mdb_close(m_mdb); }

    QString Kind() const override
    {
        switch (m_mdb->f->jet_version) {
        case MDB_VER_JET3: return QStringLiteral("Jet 3");
        case MDB_VER_JET4: return QStringLiteral("Jet 4");
        default: return QStringLiteral("Access %1").arg(m_mdb->f->jet_version);
        }
    }

    QStringList Tables() const override
    {
        QStringList names;
        for (MdbCatalogEntry* entry : UserTables())
            names << QString::fromUtf8(entry->object_name);
        return names;
    }

protected:
    QStringList ReadColumns(const QString& exactTable) const override
    {
        const TableHandle table = OpenTable(exactTable);
        QStringList names;
        for (unsigned i = 0; i < table->num_cols; ++i)
            names << QString::fromUtf8(ColumnAt(table.get(), i)->name);
        return names;
    }

    std::unique_ptr<OlderRowReader> OpenReader(const QString& exactTable, const QStringList& exactColumns,
                                               const std::vector<SortKey>& keys) const override;

public:
    // For the reader.
    struct FreeTable {
        void operator()(MdbTableDef* def) const { mdb_free_tabledef(def); }
    };
    using TableHandle = std::unique_ptr<MdbTableDef, FreeTable>;

    static MdbColumn* ColumnAt(MdbTableDef* def, unsigned i)
    {
        return static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
    }

    std::vector<MdbCatalogEntry*> UserTables() const
    {
        std::vector<MdbCatalogEntry*> tables;
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            RaiseUnreadable(m_path, QStringLiteral("its list of tables cannot be read."));
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                tables.push_back(entry);
        }
        return tables;
    }

    TableHandle OpenTable(const QString& exactTable) const
    {
        for (MdbCatalogEntry* entry : UserTables()) {
            if (QString::fromUtf8(entry->object_name) != exactTable)
                continue;
            TableHandle table(mdb_read_table(entry));
            if (!table || !mdb_read_columns(table.get()))
                RaiseUnreadable(m_path, QStringLiteral("the table '%1' cannot be read.").arg(exactTable));
            return table;
        }
        throw DataError(err::TableNotFound, QStringLiteral("The older database has no table '%1'.").arg(exactTable));
    }

    QVariant FieldValue(const MdbColumn* col, const MdbField& field) const
    {
        // A yes/no value lives in the row's null mask: set is Yes.
        if (col->col_type == MDB_BOOL)
            return QVariant(!field.is_null);
        if (field.is_null)
            return {};
        const unsigned char* bytes = m_mdb->pg_buf + field.start;
        switch (col->col_type) {
        case MDB_BYTE: return int(bytes[0]);
        case MDB_INT: return int(qFromLittleEndian<qint16>(bytes));
        case MDB_LONGINT: return int(qFromLittleEndian<qint32>(bytes));
        case MDB_MONEY:
            // A whole number of ten-thousandths: divided once, the double is
            // the one nearest to the stored decimal.
            return double(qFromLittleEndian<qint64>(bytes)) / 10000.0;
        case MDB_FLOAT:
            // Single precision shown with its own seven digits, not the
            // binary tail a plain widening adds (0.1 stays 0.1).
            return QString::number(double(mdb_get_single(m_mdb->pg_buf, field.start)), 'g', 7).toDouble();
        case MDB_DOUBLE: return mdb_get_double(m_mdb->pg_buf, field.start);
        case MDB_DATETIME: return vb::FromDateSerial(mdb_get_double(m_mdb->pg_buf, field.start));
        case MDB_TEXT:
            return TextFromLibrary(mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, MDB_TEXT, field.siz));
        case MDB_MEMO: return MemoText(field);
        case MDB_NUMERIC:
            return TextFromLibrary(mdb_numeric_to_string(m_mdb, field.start, col->col_scale, col->col_prec))
                .toDouble();
        case MDB_REPID: return TextFromLibrary(mdb_uuid_to_string(m_mdb->pg_buf, field.start));
        case MDB_BINARY:
            return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(std::max(0, field.siz)));
        default:
            // Pictures and other OLE objects are not read: the import reads
            // no such column.
            return {};
        }
    }

    // A memo's whole text: libmdb converts into a buffer of its bind size,
    // so the size is raised for a long memo (UTF-8 needs at most three
    // bytes for each stored byte).
    QString MemoText(const MdbField& field) const
    {
        if (field.siz < MDB_MEMO_OVERHEAD)
            return QString(QLatin1String(""));
        const quint32 stored = quint32(mdb_get_int32(m_mdb->pg_buf, field.start)) & kMemoLengthMask;
        const size_t usual = m_mdb->bind_size;
        const size_t needed = size_t(stored) * 3 + 16;
        if (needed > usual)
            mdb_set_bind_size(m_mdb, needed);
        const QString text =
            TextFromLibrary(mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, MDB_MEMO, field.siz));
        mdb_set_bind_size(m_mdb, usual);
        return text;
    }

    MdbHandle* handle() const { return m_mdb; }
    const QString& path() const { return m_path; }

private:
    MdbHandle* m_mdb;
    QString m_path;
};

// The rows of one table through libmdb, each split again from its own page.
// A sorted read first walks the table once for the keys and where each row
// lies, then reads the rows in that order.
class JetReader final : public OlderRowReader {
public:
    JetReader(const JetDatabase& db, const QString& exactTable, const QStringList& exactColumns,
              const std::vector<OlderDatabase::SortKey>& keys)
        : m_db(db), m_mdb(db.handle()), m_tableName(exactTable), m_table(db.OpenTable(exactTable))
    {
        MdbTableDef* def = m_table.get();
        m_fields.resize(std::max(1u, def->num_cols));
        m_columns = OlderDatabase::MakeColumns(exactColumns);
        for (const QString& name : exactColumns)
            m_picked.push_back(ColumnIndex(name));
        mdb_rewind_table(def);
        if (!keys.empty())
            Sort(keys);
    }

protected:
    bool NextRow(QVariant* values) override
    {
        if (m_sorted) {
            if (m_next >= m_order.size())
                return false;
            const Place place = m_order[m_next++];
            mdb_read_pg(m_mdb, place.page);
            Crack(place.row);
        } else if (!Fetch()) {
            return false;
        }
        for (std::size_t i = 0; i < m_picked.size(); ++i)
            values[i] = m_db.FieldValue(JetDatabase::ColumnAt(m_table.get(), m_picked[i]), m_fields[m_picked[i]]);
        return true;
    }

private:
    struct Place {
        quint32 page = 0;
        int row = 0;
    };
    struct Keyed {
        std::vector<QVariant> keys;
        Place place;
    };

    unsigned ColumnIndex(const QString& name) const
    {
        for (unsigned i = 0; i < m_table->num_cols; ++i)
            if (QString::fromUtf8(JetDatabase::ColumnAt(m_table.get(), i)->name) == name)
                return i;
        throw DataError(err::ItemNotFound, QStringLiteral("The older table '%1' has no column '%2'.").arg(m_tableName, name));
    }

    [[noreturn]] void Damaged() const
    {
        RaiseUnreadable(m_db.path(), QStringLiteral("a row of the table '%1' is damaged.").arg(m_tableName));
    }

    // Splits row ROW of the page in the handle's buffer into its fields.
    void Crack(int row)
    {
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(m_mdb, row, &start, &size) != 0)
            Damaged();
        start &= kOffsetMask;
        if (mdb_crack_row(m_table.get(), start, size, m_fields.data()) < 0)
            Damaged();
    }

    // The next row in stored order, split into its fields; false at the end.
    bool Fetch()
    {
        MdbTableDef* def = m_table.get();
        // The page of the last row back in the buffer, should a read between
        // two rows have used it.
        if (def->cur_phys_pg != 0)
            mdb_read_pg(m_mdb, def->cur_phys_pg);
        if (!mdb_fetch_row(def)) {
            // libmdb ends a scan quietly at a page it cannot read: a table
            // that gives fewer rows than its definition counts is cut short.
            if (m_fetched < def->num_rows)
                RaiseUnreadable(m_db.path(), QStringLiteral("the table '%1' is cut short (%2 of its %3 rows can be read).")
                                                 .arg(m_tableName)
                                                 .arg(m_fetched)
                                                 .arg(def->num_rows));
            return false;
        }
        ++m_fetched;
        // mdb_fetch_row has the row's page in the handle's buffer and has
        // moved past it; split it again to read each field's bytes.
        Crack(int(def->cur_row) - 1);
        return true;
    }

    void Sort(const std::vector<OlderDatabase::SortKey>& keys)
    {
        std::vector<unsigned> keyColumns;
        for (const OlderDatabase::SortKey& key : keys)
            keyColumns.push_back(ColumnIndex(key.column));
        std::vector<Keyed> order;
        while (Fetch()) {
            Keyed keyed{{}, {m_table->cur_phys_pg, int(m_table->cur_row) - 1}};
            for (unsigned column : keyColumns)
                keyed.keys.push_back(m_db.FieldValue(JetDatabase::ColumnAt(m_table.get(), column), m_fields[column]));
            order.push_back(std::move(keyed));
        }
        std::stable_sort(order.begin(), order.end(), [&keys](const Keyed& a, const Keyed& b) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const int c = OlderDatabase::CompareValues(a.keys[k], b.keys[k]);
                if (c != 0)
                    return keys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
        m_order.reserve(order.size());
        for (const Keyed& keyed : order)
            m_order.push_back(keyed.place);  // the keys are not needed any more
        m_sorted = true;
    }

    const JetDatabase& m_db;
    MdbHandle* m_mdb;
    QString m_tableName;
    JetDatabase::TableHandle m_table;
    std::vector<MdbField> m_fields;
    std::vector<unsigned> m_picked;  // the table's column of each column read
    unsigned m_fetched = 0;
    bool m_sorted = false;
    std::vector<Place> m_order;
    std::size_t m_next = 0;
};

std::unique_ptr<OlderRowReader> JetDatabase::OpenReader(const QString& exactTable, const QStringList& exactColumns,
                                                        const std::vector<SortKey>& keys) const
{
    return std::make_unique<JetReader>(*this, exactTable, exactColumns, keys);
}

} // namespace

std::unique_ptr<OlderDatabase> OpenJet(const QString& path)
{
    MdbHandle* handle = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle)
        RaiseUnreadable(path, QStringLiteral("it is not an Access database that can be read."));
    // An Access file is a whole number of pages; anything else was cut short
    // while it was copied, and libmdb would read what is there as if whole.
    if (QFileInfo(path).size() % handle->fmt->pg_size != 0) {
        mdb_close(handle);
        RaiseUnreadable(path, QStringLiteral("the file is cut short."));
    }
    auto database = std::make_unique<JetDatabase>(handle, path);
    database->Tables();  // a file whose catalog cannot be read fails here, not later
    return database;
}

} // namespace platform::older
