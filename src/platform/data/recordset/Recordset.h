#pragma once

#include "platform/data/recordset/PodArray.h"
#include "platform/data/types/TableSchema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

class QRegularExpression;
class QSqlQuery;

namespace platform {

class Connection;

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum SearchDirection { adSearchForward = 1, adSearchBackward = -1 };
enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

// A record set read into memory when it is opened: every move, bookmark,
// position and Find works on the rows read, and a change is written back to
// its table by primary key, with an optimistic check that nobody else changed
// the columns being written since they were read.
class Recordset {
    friend class KeysRead;  // keys read beforehand go into a KeyColumn
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: a statement in the file-database dialect, or a table name.
    void Open(const QString& source, Connection& connection, CursorType cursor = adOpenKeyset,
              LockType lock = adLockOptimistic, const QVariantList& parameters = {});
    // Every row of TABLE in ORDER-BY order, read by its keys: the open reads
    // the key column KEY-COLUMN of each row only, a row's other columns are
    // read when the row is first shown or asked for (a search of another
    // column reads every row). Moves, bookmarks, Find, changes and Requery
    // work as on a set read whole.
    void OpenKeyset(const QString& table, const QString& keyColumn, const QString& orderBy, Connection& connection,
                    LockType lock = adLockOptimistic);
    void Close();
    void Requery();
    int State() const { return m_open ? adStateOpen : adStateClosed; }
    bool IsOpen() const { return m_open; }

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long count);

    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; -1 at BOF/EOF or with no rows
    void SetAbsolutePosition(long position);

    QVariant Bookmark() const;
    void SetBookmark(const QVariant& bookmark);

    // criterion: "Field op value" with op one of = <> < > <= >= LIKE; value a
    // number, 'text' (with '' for an apostrophe) or #date#. Leaves the record
    // set on the first match, or at EOF (forward) / BOF (backward).
    void Find(const QString& criterion, long skipRecords = 0, SearchDirection direction = adSearchForward,
              const QVariant& start = {});

    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const;  // -1 when absent
    const ColumnInfo& FieldInfo(int index) const;
    // The table a field is read from (its base table), empty for a computed one.
    QString FieldBaseTable(int index) const;
    QVariant Value(const QString& field) const;
    QVariant Value(int index) const;
    void SetValue(const QString& field, const QVariant& value);
    void SetValue(int index, const QVariant& value);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const { return m_editMode; }

    QString Source() const { return m_source; }
    // The connection the set was opened on (none while closed).
    Connection* ActiveConnection() const { return m_open ? m_connection : nullptr; }

    // ---- A row that other workstations may change meanwhile ----
    // Reads the current row again from its table by key, as it is stored now;
    // false when it is no longer there (the row read stays).
    bool Resync();
    // A column every save writes (who saved it, when) without the optimistic
    // check: another workstation's stamp does not refuse this save.
    void SetStamp(const QString& field, const QVariant& value);
    // During an edit of a stored row: values given that equal what the row
    // holds are neither written nor checked, so a save writes only what
    // changed. Returns how many columns other than stamps still change; with
    // none the edit is dropped and Update writes nothing.
    int KeepOnlyChanges();

    // Reads a field of any row (0-based) without moving: a report walks the
    // rows it was given this way. Outside the rows, or for an unknown field, NULL.
    QVariant ValueAt(long row, int index) const;

    // What the rows cost: the bytes of the store that holds them, and the
    // bytes of the values themselves (8 for a number, a text's UTF-8 bytes).
    struct Footprint {
        qint64 storeBytes = 0;
        qint64 valueBytes = 0;
    };
    Footprint MemoryUse() const;

private:
    // Every row in one store, row-major with a fixed number of cells per row:
    // one 32-bit word per cell, its type in the low 4 bits. Whole numbers of
    // up to 28 bits stay in the word; texts (UTF-8 after their length), wider
    // numbers and reals go to one byte arena, the word holding where from the
    // start of the row's bytes; values of other types (dates and blobs from a
    // server) to a list. A text becomes a QString only when it is asked for.
    // A whole date read from the server ("YYYY-MM-DD") stays in its word as
    // its day number: it reads as that text everywhere, and a walk hands out
    // its QDate without reading the text again.
    //
    // A row's bookmark is given once, rising along the rows as they are read
    // and added; the rows hold no bookmark each: the store keeps the
    // bookmarks given and those of the rows taken out. What a row has of its
    // own (where its cells and bytes begin) is kept in the slot of its
    // bookmark, which a row taken out leaves as it is: nothing moves.
    enum CellType : quint32 { Null, SmallInt, Int64, Real, Text, Other, Day };
    struct KeysetRows;
    struct KeyColumn;
    struct Store {
        static constexpr int kTypeBits = 4;
        static constexpr quint32 kTypeMask = (1u << kTypeBits) - 1;
        static constexpr quint64 kMaxPayload = (quint64(1) << (32 - kTypeBits)) - 1;
        int columns = 0;
        PodArray<quint32> cells;
        PodArray<char> arena;
        std::vector<QVariant> others;
        // Per bookmark slot (bookmark - 1): where the row's bytes in the arena
        // begin, and its first cell + 1 (0: a row of a set read by keys not
        // read yet, which holds no cells).
        PodArray<quint64> bases;
        PodArray<quint64> firstCells;
        qint64 issued = 0;         // bookmarks 1 .. issued given
        std::vector<qint64> gone;  // bookmarks of rows taken out, ascending
        // A set read by its keys (OpenKeyset): the rows not read yet hold no
        // cells; their key is in the keyset, the rest is read when asked for.
        KeysetRows* keyset = nullptr;
        long rows() const { return static_cast<long>(issued - static_cast<qint64>(gone.size())); }
        qint64 IdOf(long row) const { return gone.empty() ? row + 1 : IdAmongGone(row); }
        qint64 IdAmongGone(long row) const;
        long RowOf(qint64 id) const;  // -1 when no row has that bookmark
        size_t Slot(long row) const { return static_cast<size_t>(IdOf(row) - 1); }
        bool Absent(long row) const { return firstCells[Slot(row)] == 0; }
        size_t At(long row, int field) const
        {
            return firstCells[Slot(row)] - 1 + static_cast<size_t>(field);
        }
        // A cell's word (of a row read, by its bookmark slot): its type in the
        // low bits, above them a small number or where its bytes begin among
        // the row's bytes.
        quint32 CellAt(size_t slot, int field) const { return cells[firstCells[slot] - 1 + static_cast<size_t>(field)]; }
        static CellType TypeOf(quint32 cell) { return CellType(cell & kTypeMask); }
        static qint32 SmallIntOf(quint32 cell) { return static_cast<qint32>(cell) >> kTypeBits; }
        static qint64 DayOf(quint32 cell) { return static_cast<qint64>(cell >> kTypeBits); }
        const char* BytesOf(size_t slot, quint32 cell) const { return arena.data() + bases[slot] + (cell >> kTypeBits); }
        void clear()
        {
            cells.clear();
            bases.clear();
            arena.clear();
            others.clear();
            firstCells.clear();
            issued = 0;
            gone.clear();
            keyset = nullptr;
        }
        // The key of a set read by keys when the row is not read yet (the
        // keyset holds it); a row not read yet is read first when another of
        // its cells is asked for. nullptr: the cell is in the row's cells.
        const KeyColumn* KeyCell(long row, int field) const;
        CellType TypeAt(long row, int field) const;
        qint32 SmallIntAt(long row, int field) const;
        // Gives a row not read yet its cells at the end, to be written.
        void PlaceRow(long row);
        // Takes a row out; its cells and bytes stay unused until the set is read again.
        void EraseRow(long row);
        // Where a row's cells and its bytes begin: a row filled cell by cell
        // finds them once, not again for each cell.
        struct Place {
            size_t firstCell;
            quint64 base;
        };
        Place PlaceOf(long row) const
        {
            const size_t slot = Slot(row);
            return {static_cast<size_t>(firstCells[slot] - 1), bases[slot]};
        }
        // Opens a row at the end, with the next bookmark: its cells, its
        // bytes from here on. Its cells are not yet written: the caller sets
        // each one.
        Place BeginRow();
        // Starts the row's bytes afresh at the end of the arena (a changed row).
        void RestartRow(long row) { bases[Slot(row)] = arena.size(); }
        void SetNull(const Place& at, int field) { cells[at.firstCell + static_cast<size_t>(field)] = Null; }
        void SetCell(const Place& at, int field, const QVariant& value);
        void SetText(const Place& at, int field, const char* text, size_t length);
        // A whole number of up to 28 bits stays in its word, inline: nearly
        // every number a walk reads; wider ones go to the row's bytes.
        void SetInteger(const Place& at, int field, qint64 value)
        {
            constexpr qint64 low = -(qint64(1) << (31 - kTypeBits)), high = (qint64(1) << (31 - kTypeBits)) - 1;
            if (value >= low && value <= high)
                cells[at.firstCell + static_cast<size_t>(field)] = (static_cast<quint32>(value) << kTypeBits) | SmallInt;
            else
                SetWideInteger(at, field, value);
        }
        void SetReal(const Place& at, int field, double value);
        // A valid date of the calendar whose day number fits the word
        // (every day of the years 1 to 9999), held as its text "YYYY-MM-DD".
        void SetDay(const Place& at, int field, qint64 julianDay)
        {
            cells[at.firstCell + static_cast<size_t>(field)] = (static_cast<quint32>(julianDay) << kTypeBits) | Day;
        }
        // The same by the row's number.
        void SetNull(long row, int field) { SetNull(PlaceOf(row), field); }
        void SetCell(long row, int field, const QVariant& value) { SetCell(PlaceOf(row), field, value); }
        void SetText(long row, int field, const char* text, size_t length) { SetText(PlaceOf(row), field, text, length); }
        void SetInteger(long row, int field, qint64 value) { SetInteger(PlaceOf(row), field, value); }
        void SetReal(long row, int field, double value) { SetReal(PlaceOf(row), field, value); }
        void SetDay(long row, int field, qint64 julianDay) { SetDay(PlaceOf(row), field, julianDay); }
        QVariant CellValue(long row, int field) const;
        // A Text cell's UTF-8 bytes; they last until the next call.
        const char* TextAt(long row, int field, size_t* length) const;
        mutable char dayText[10] = {};  // a Day cell written out

    private:
        // Room for n bytes at the end of the arena for the row's cell, or
        // nullptr when they would lie beyond what the word can point to.
        char* Bytes(const Place& at, int field, CellType type, size_t n);
        void SetWideInteger(const Place& at, int field, qint64 value);
        void SetOther(const Place& at, int field, const QVariant& value);
    };
    // The keys of a set read by its keys: one word per bookmark slot. A key
    // of up to 16 digits (a social security number) is held in its word as
    // a number with its length; a whole number in the word too; any other
    // text goes to a byte arena (its UTF-8 after its length), any other value
    // to a list. A row read whole holds its key in its cells as well: the
    // word is kept the same as that cell.
    struct KeyColumn {
        enum Tag : quint64 { KeyNull, KeyInteger, KeyDigits, KeyText, KeyOther };
        static constexpr int kTagBits = 3;
        PodArray<quint64> words;
        PodArray<char> bytes;
        std::vector<QVariant> others;
        mutable char digits[24] = {};  // a KeyDigits key written out
        // Sets the key of SLOT (the next slot: a key added).
        void Set(size_t slot, const QVariant& value);
        void SetText(size_t slot, const char* text, size_t length);
        void SetInteger(size_t slot, qint64 value);
        CellType Type(size_t slot) const;
        QVariant Value(size_t slot) const;
        qint64 Integer(size_t slot) const;  // of a KeyInteger key
        // A text key's UTF-8 bytes; they last until the next call.
        const char* TextOf(size_t slot, size_t* length) const;
        // The word of a text of 1 to 16 ASCII digits (its number and how
        // many, leading zeros kept); false for any other text.
        static bool DigitsWord(const char* text, size_t length, quint64* word);

    private:
        quint64* Word(size_t slot)
        {
            if (slot >= words.size())
                words.grow(slot + 1 - words.size());
            return &words[slot];
        }
    };
    // What a set read by its keys needs to read a row when it is asked for.
    struct KeysetRows {
        QString table, keyColumn, orderBy;
        int keyField = -1;
        KeyColumn keys;  // the key of every row, by bookmark slot
        Connection* connection = nullptr;
        long absent = 0;  // rows not read yet
        // Reads the row's cells into INTO; a row gone meanwhile keeps its key,
        // the rest NULL (false).
        bool Read(Store& into, long row);
    };
    struct FieldMeta {
        QString name;
        QString table;     // base table, empty for a computed column
        QString column;    // column in the base table
        ColumnInfo info;
    };
    // The rows of one column by a hash of their value: one word per row, the
    // hash's upper 32 bits above the row's bookmark, sorted. An equality Find
    // looks up its value's hash and checks only those rows. Built on the
    // first such Find of the column and kept up to date as rows are added and
    // changed (a deleted row's entry is passed over); a value the index
    // cannot hold drops it.
    struct FindIndex {
        enum Mode { None, Empty, Texts, Numbers };
        Mode mode = None;
        bool built = false;
        PodArray<quint64> entries;
        static quint64 Entry(quint64 hash, qint64 id) { return (hash & ~quint64(0xffffffff)) | quint64(id); }
        static qint64 IdOf(quint64 entry) { return qint64(entry & 0xffffffff); }
        static bool SameHash(quint64 entry, quint64 hash) { return (entry >> 32) == (hash >> 32); }
    };
    enum class FindOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like };

    QVariant CellValue(long row, int field) const;
    // A cell of a row and field that exist, as Value hands it out.
    QVariant StoredValue(long row, int index) const;
    QList<QVariant> RowValues(long row) const;
    void AppendRow(const QList<QVariant>& values);
    void StoreRow(long row, const QList<QVariant>& values);

    void RequireOpen() const;
    void RequireCurrent() const;
    void Load();
    // Reads SQL's columns and rows into the store, as the backend reads best.
    void ReadRows(const QString& sql);
    void LoadKeyset();
    // Reads the keys of a set read by keys, in order, into its key column;
    // how many there are.
    long ReadKeys(KeysetRows& keyset);
    // Reads every row of a set read by keys that is not read yet (before a
    // search down a column other than the key).
    void ReadAbsentRows();
    void LoadSQLite(const QString& sql);
    void LoadServer(const QString& sql);  // in ServerRows.cpp
    void LoadFromQuery(QSqlQuery& query);
    void AddFieldMeta(const QString& name, const QString& table, const QString& column, const char* declaredType);
    void CheckUpdatable(int field) const;
    QVariant ToFieldValue(int field, const QVariant& stored) const;
    QVariant ConvertForColumn(int field, const QVariant& value) const;
    void WriteUpdate();
    void WriteInsert();
    QString UniqueTable() const;
    // Reads the row of TABLE again by its key into VALUES; false when the
    // table has no such row any more.
    bool RereadRow(QList<QVariant>& values, const QString& table);
    QString KeyWhere(const QString& table, const QList<QVariant>& values, QVariantList& params) const;
    int IndexOfId(qint64 id) const;
    bool MatchesCriterion(long row, int field, FindOp op, const QVariant& value,
                          const QRegularExpression* like) const;
    const FindIndex& IndexOfField(int field);
    // Sorts an index's entries by hash, keeping the order of equal hashes.
    static void SortByHash(PodArray<quint64>& entries);
    // The hash a row's cell has in an index: false when the cell is NULL.
    bool EntryHash(FindIndex::Mode mode, long row, int field, quint64* hash) const;
    // Keeps the built indexes right when a row's values are replaced (or a
    // row added: no old hashes).
    void ReindexRow(long row, const std::vector<std::pair<int, quint64>>* oldEntries);
    std::vector<std::pair<int, quint64>> IndexEntriesOf(long row) const;
    bool IndexedFind(int field, const QVariant& value, long from, SearchDirection direction);
    // An equality Find of the key of a set read by its keys, answered by a
    // scan of the key words without an index; false when the value or the
    // keys held need the index.
    bool KeyScanFind(int field, const QVariant& value, long from, SearchDirection direction);

    Connection* m_connection = nullptr;
    QString m_source;
    QVariantList m_parameters;
    CursorType m_cursor = adOpenKeyset;
    LockType m_lock = adLockOptimistic;
    bool m_open = false;

    QList<FieldMeta> m_fields;
    QHash<QString, int> m_fieldIndex;  // lower-case name -> index
    Store m_store;
    std::unique_ptr<KeysetRows> m_keyset;  // a set read by its keys
    std::vector<FindIndex> m_findIndex;  // per field; dropped when the rows change
    long m_pos = 0;              // index of the current row; -1 BOF; size() EOF
    bool m_currentDeleted = false;

    int m_editMode = adEditNone;
    QList<QVariant> m_editValues;  // the values being edited, in storage form
    QList<bool> m_changed;       // per field, set by SetValue during an edit
    QList<int> m_unchecked;      // fields of the edit written without the optimistic check (stamps)
};

} // namespace platform
