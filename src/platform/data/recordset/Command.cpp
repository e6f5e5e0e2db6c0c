/*
 * Runs the held text with its parameters, on the connection or through a new record set.
 */
#include "platform/data/recordset/Command.h"

#include "platform/data/connection/Connection.h"

namespace platform {

// Parameters stay after a run; later ones append.
long long Command::Execute() { return m_connection->Execute(m_text, m_parameters); }

Recordset Command::OpenRecordset(CursorType cursor, LockType lock)
{
    Recordset rs;
    rs.Open(m_text, *m_connection, cursor, lock, m_parameters);
    return rs;
}

} // namespace platform
