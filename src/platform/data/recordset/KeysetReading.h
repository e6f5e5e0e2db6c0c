#pragma once

// A set read by its keys (Recordset::OpenKeyset) whose keys are read by a
// statement of the caller's that also gives what the caller builds of the
// same rows (a list of them): the rows are read once for both.

#include <QString>

#include <functional>

namespace platform {

struct HandleValue;

class KeysetReading {
public:
    // Until it goes, the next set this thread opens by its keys reads them
    // with STATEMENT (the file-database dialect: the key first, the rows in
    // the set's order) and hands each row's first COLUMNS values to EACH as
    // they are read. That one open only: a Requery reads the keys alone.
    KeysetReading(QString statement, int columns, std::function<void(const HandleValue* values)> each);
    ~KeysetReading();
    KeysetReading(const KeysetReading&) = delete;
    KeysetReading& operator=(const KeysetReading&) = delete;

    // For the set being opened: the reading in force on this thread, given
    // up to it (nullptr when there is none).
    static const KeysetReading* Take();

    QString statement;
    int columns;
    std::function<void(const HandleValue* values)> each;

private:
    KeysetReading* m_before;
};

} // namespace platform
