/*
 * Holds one growing run of bytes in two parts: the first m_flushed bytes lie in a temporary file,
 * the rest in m_tail. Append adds to the tail and moves it whole to the file once it reaches the
 * limit. Read takes offsets over the entire run and joins the parts where a range crosses the
 * boundary.
 */
#include "platform/system/ByteSpool.h"

#include <QTemporaryFile>

#include <algorithm>
#include <limits>

#include <stdexcept>

namespace platform {

ByteSpool::ByteSpool(qsizetype memoryLimit) : m_limit(memoryLimit) {}
ByteSpool::~ByteSpool() = default;
ByteSpool::ByteSpool(ByteSpool&& other) noexcept = default;
ByteSpool& ByteSpool::operator=(ByteSpool&& other) noexcept = default;

void ByteSpool::Clear()
{
    m_tail.clear();
    m_tail.squeeze();
    m_flushed = 0;
    m_file.reset();
}

void ByteSpool::Append(const QByteArray& bytes)
{
    m_tail += bytes;
    if (m_tail.size() >= m_limit)
        Flush();
}

void ByteSpool::Flush()
{
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>();
        // The bytes hold clients' data: the file is the user's alone (the
        // temporary file's own permissions) and goes with the spool.
        if (!m_file->open()) {
            m_file.reset();
            // Append then never reaches the limit, so the file is not tried again; Clear leaves
            // this limit as it is.
            m_limit = std::numeric_limits<qsizetype>::max();  // no temporary folder: the bytes stay in memory
            return;
        }
    }
    // Read moves the same file's position, so each write seeks back to the end first.
    if (!m_file->seek(m_flushed) || m_file->write(m_tail) != m_tail.size())
        throw std::runtime_error("the spooled data could not be written to a temporary file");
    m_flushed += m_tail.size();
    m_tail.clear();
    m_tail.squeeze();
}

QByteArray ByteSpool::Read(qint64 start, qint64 length) const
{
    if (start < 0 || length < 0 || start + length > Size())
        throw std::runtime_error("the spooled data could not be read back");
    if (start >= m_flushed)
        return m_tail.mid(start - m_flushed, length);
    QByteArray bytes;
    // With 100 bytes in the file and 20 in the tail, Read(90, 15) takes 10 from the file and 5
    // from the tail.
    const qint64 onDisk = std::min(length, m_flushed - start);
    if (!m_file->seek(start))
        throw std::runtime_error("the spooled data could not be read back");
    bytes = m_file->read(onDisk);
    if (bytes.size() != onDisk)
        throw std::runtime_error("the spooled data could not be read back");
    if (onDisk < length)
        bytes += m_tail.left(length - onDisk);
    return bytes;
}

} // namespace platform
