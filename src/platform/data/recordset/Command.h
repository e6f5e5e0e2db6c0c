#pragma once

#include "platform/data/recordset/Recordset.h"

#include <QString>
#include <QVariantList>

namespace platform {

class Connection;

// A statement with "?" parameters bound in order, run on a connection.
// Typed values always travel as parameters, never inside the text.
class Command {
public:
    Command(Connection& connection, QString commandText)
        : m_connection(&connection), m_text(std::move(commandText)) {}

    Command& AddParameter(const QVariant& value)
    {
        m_parameters << value;
        return *this;
    }
    const QVariantList& Parameters() const { return m_parameters; }

    // A statement without rows; returns the rows it changed.
    long long Execute();
    // A statement with rows, read into a record set.
    Recordset OpenRecordset(CursorType cursor = adOpenStatic, LockType lock = adLockReadOnly);

private:
    Connection* m_connection;
    QString m_text;
    QVariantList m_parameters;
};

} // namespace platform
