#pragma once

// A set read by its keys (Recordset::OpenKeyset) whose keys are read by a
// statement of the caller's that also gives what the caller builds of the
// same rows (a list of them): the rows are read once for both.

#include <QString>

#include <functional>
#include <memory>

namespace platform {

class Recordset;
struct HandleValue;

// Moves the current row of ROWS (a set read by its keys, or read whole) to
// ROW (0-based, not below it) among the others, where the set's order puts
// a row just added, so that a new row is not read again with every other:
// the rows from ROW on move one down and their bookmarks with them (a
// bookmark taken before names another row now). The row moved stays
// current. Throws as there is no current row or it is being edited.
void PlaceCurrentRow(Recordset& rows, long row);

// The keys of a set read by its keys, read beforehand (on a thread of a
// reading of its own, from the rows it reads for another purpose as well):
// the set that opens with them reads no key itself.
class KeysRead {
public:
    KeysRead();
    ~KeysRead();
    KeysRead(KeysRead&&) noexcept;
    KeysRead& operator=(KeysRead&&) noexcept;

    // The next row's key, as a handle's reader hands it.
    void Add(const HandleValue& key);
    long Count() const;

private:
    friend class Recordset;
    friend void PlaceCurrentRow(Recordset& rows, long row);
    static void Place(Recordset& rows, long row);
    struct Column;
    std::unique_ptr<Column> m_column;
};

class KeysetReading {
public:
    // Until it goes, the next set this thread opens by its keys reads them
    // with STATEMENT (the file-database dialect: the key first, the rows in
    // the set's order) and hands each row's first COLUMNS values to EACH as
    // they are read. That one open only: a Requery reads the keys alone.
    KeysetReading(QString statement, int columns, std::function<void(const HandleValue* values)> each);
    // Until it goes, the next set this thread opens by its keys takes KEYS
    // (in the set's order) and reads none; KEYS is left empty.
    explicit KeysetReading(KeysRead& keys);
    ~KeysetReading();
    KeysetReading(const KeysetReading&) = delete;
    KeysetReading& operator=(const KeysetReading&) = delete;

    // For the set being opened: the reading in force on this thread, given
    // up to it (nullptr when there is none).
    static const KeysetReading* Take();

    QString statement;
    int columns;
    std::function<void(const HandleValue* values)> each;
    KeysRead* keysRead = nullptr;

private:
    KeysetReading* m_before;
};

} // namespace platform
