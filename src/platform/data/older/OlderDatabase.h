#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// The reader of an older client database for the legacy import: a file that
// an older edition kept, opened only to be read. Two kinds are read the same
// way: an Access (Jet 3 or Jet 4) ".mdb" file through libmdb, and an SQLite
// file holding the same tables. Values come back as the rest of the data layer
// gives them: Null as an invalid QVariant, texts and memos as QString (a
// zero-length text stays a text, it is not Null), yes/no as bool, whole
// numbers as int, money as double (the stored four-place decimal, exactly
// when it has a double, else its nearest double), dates as QDate, or QDateTime
// when they hold a time of day, from the year 100 to 9999; a date an SQLite
// file keeps as text with a year of one or two digits stays that text, for
// the caller to choose its century. Every failure is a platform::DataError
// with a readable text; nothing is ever written to the file.
namespace platform {

// One row read from an older table: its values by column name. Names are
// compared without regard to case, as the file database compares them.
class OlderRow {
public:
    struct Columns {
        QStringList names;
        QHash<QString, int> indexOfFolded;  // case-folded name -> position
        QHash<QString, int> indexOf;        // name as the table spells it -> the same position, found without folding
    };

    // The row whose values are those of BLOCK from FIRST on, one a column.
    OlderRow(std::shared_ptr<const Columns> columns, std::shared_ptr<const std::vector<QVariant>> block, std::size_t first);

    // The value of a column; a column the table lacks raises DataError 3265
    // naming it, so the import stops before it writes a half-read row.
    const QVariant& Value(const QString& column) const;
    bool Has(const QString& column) const;
    const QStringList& ColumnNames() const { return m_columns->names; }
    // The value of the column at INDEX, in the table's order.
    const QVariant& At(int index) const { return (*m_block)[m_first + std::size_t(index)]; }

private:
    std::shared_ptr<const Columns> m_columns;
    std::shared_ptr<const std::vector<QVariant>> m_block;  // the values of this row and of the rows read with it
    std::size_t m_first = 0;
};

// Sorting keys of a read: column names, each optionally followed by " DESC".
// Nulls come first, texts compare without regard to case, as the file
// database orders them (an SQLite file sorts by its own engine, which puts
// numbers before texts in a column that holds both).
using OlderOrder = QStringList;

// A table's rows read a batch at a time: only the batch handed out last (and
// any row a caller keeps) is held, whatever the size of the table.
class OlderRowReader {
public:
    virtual ~OlderRowReader() = default;
    OlderRowReader(const OlderRowReader&) = delete;
    OlderRowReader& operator=(const OlderRowReader&) = delete;

    // The next rows, at most MAX of them; none once every row has been read.
    std::vector<OlderRow> Next(std::size_t max);

protected:
    OlderRowReader() = default;
    // Fills VALUES (one a column, each Null) with the next row; false when
    // there is none.
    virtual bool NextRow(QVariant* values) = 0;

    std::shared_ptr<const OlderRow::Columns> m_columns;  // set by the reader before the first row

private:
    bool m_done = false;  // the last row was read: the engines would start again
};

class OlderDatabase {
public:
    virtual ~OlderDatabase() = default;
    OlderDatabase(const OlderDatabase&) = delete;
    OlderDatabase& operator=(const OlderDatabase&) = delete;

    // Opens the file read-only, choosing the reader by the file's own header.
    // The password is the installation's setting for the older database; an
    // SQLite file has none, and libmdb reads a Jet file without it (see
    // OlderDatabase.cpp). Raises DataError when the file is missing, cannot be
    // read, or is neither kind of database.
    static std::unique_ptr<OlderDatabase> Open(const QString& path, const QString& password = {});

    // "Jet 3", "Jet 4" (or a later Access format), or "SQLite".
    virtual QString Kind() const = 0;
    // The user tables, in the file's order (no system tables).
    virtual QStringList Tables() const = 0;
    // The columns of a table, in the table's order. A table the file lacks
    // raises DataError 3078.
    QStringList Columns(const QString& table) const;
    // The names of NEEDED that the table lacks (compared without regard to
    // case), so that a caller can check an older file before it changes
    // anything; DataError 3078 when there is no such table.
    QStringList MissingColumns(const QString& table, const QStringList& needed) const;
    // The rows of a table a batch at a time, in stored order or sorted by the
    // keys given (the import reads "SELECT * FROM Intake ORDER BY SocSecNo"
    // this way), with the columns named (any case), or every column when
    // none are named. A column the table lacks raises DataError 3265. The
    // database reads nothing else while a reader is in use.
    std::unique_ptr<OlderRowReader> Read(const QString& table, const OlderOrder& orderBy = {},
                                         const QStringList& columns = {}) const;
    // Every row of a table at once, as Read hands them out.
    std::vector<OlderRow> Rows(const QString& table, const OlderOrder& orderBy = {}) const;

    // The table's own spelling of a name given in any case; DataError 3078
    // when there is no such table.
    QString TableName(const QString& table) const;

    // For the readers: a key of a sorted read, the columns of a read, and
    // the order of two values.
    struct SortKey {
        QString column;  // as the table spells it
        bool descending = false;
    };
    static std::shared_ptr<const OlderRow::Columns> MakeColumns(const QStringList& names);
    // The file database's order of two values: Null first, numbers and
    // dates by value, texts without regard to case.
    static int CompareValues(const QVariant& a, const QVariant& b);

protected:
    OlderDatabase() = default;

    virtual QStringList ReadColumns(const QString& exactTable) const = 0;
    // A reader of the columns given (as the table spells them, in the order
    // given), sorted by KEYS when there are any.
    virtual std::unique_ptr<OlderRowReader> OpenReader(const QString& exactTable, const QStringList& exactColumns,
                                                       const std::vector<SortKey>& keys) const = 0;

};

} // namespace platform
