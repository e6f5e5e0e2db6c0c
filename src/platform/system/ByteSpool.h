#pragma once

// Bytes written down one after another and read back where they lie: a
// report's pages, or the rows of its statement. Past a limit (a few
// megabytes) the bytes go to a temporary file only the user can read, which
// goes with the spool; without a temporary folder they stay in memory.
#include <QByteArray>
#include <QtGlobal>

#include <memory>

class QTemporaryFile;

namespace platform {

class ByteSpool {
public:
    explicit ByteSpool(qsizetype memoryLimit = 8 * 1024 * 1024);
    ~ByteSpool();
    ByteSpool(ByteSpool&& other) noexcept;
    ByteSpool& operator=(ByteSpool&& other) noexcept;

    // Where the next bytes start: the count written so far.
    qint64 Size() const { return m_flushed + m_tail.size(); }
    void Append(const QByteArray& bytes);
    // LENGTH bytes from START; throws std::runtime_error when they cannot be
    // read back.
    QByteArray Read(qint64 start, qint64 length) const;
    void Clear();

    // Bytes held in memory and written to the temporary file.
    qint64 BytesInMemory() const { return m_tail.size(); }
    qint64 BytesOnDisk() const { return m_flushed; }

private:
    void Flush();

    qsizetype m_limit;
    QByteArray m_tail;  // the bytes not yet in the file, from m_flushed on
    qint64 m_flushed = 0;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace platform
