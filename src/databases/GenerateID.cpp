/*
 * Both routines take the next key from NextKey and pass a DataError to UnexpectedError under their
 * own name; one opens and closes its own connection, the other uses the caller's.
 */
#include "databases/GenerateID.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/TableKeys.h"
#include "services/ErrorReport.h"

using namespace platform;

qint32 GenerateID(const QString& connect, const QString& table, const QString& field, int flag)
{
    Q_UNUSED(flag);
    try {
        Connection connection;
        connection.ConnectionTimeout = 30;
        connection.Open(connect);
        const qint32 key = NextKey(connection, table, field);
        connection.Close();
        return key;
    } catch (const DataError& e) {
        // ObjectNotSet is answered with key 1 instead of an error report.
        if (e.Number() == err::ObjectNotSet)
            return 1;
        UnexpectedError(QStringLiteral("GenerateID"), e);
    }
}

qint32 GenerateID2(Connection& data, const QString& table, const QString& field, qint32 startValue)
{
    try {
        // Thrown inside the try, so a closed connection ends in the error report here, not in a
        // key of 1 as in GenerateID.
        if (!data.IsOpen())
            throw DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open."));
        return NextKey(data, table, field, startValue);
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("GenerateID2"), e);
    }
}
