#include "forms/statements/ClientNameOrder.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QSqlQuery>

namespace {

// Of two values compared in the column's collation: which comes first, a
// null before any text.
int Order(const QSqlQuery& row, int at)
{
    const bool aNull = row.value(at).toInt() != 0, bNull = row.value(at + 1).toInt() != 0;
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    if (row.value(at + 2).toInt() != 0)
        return -1;
    return row.value(at + 3).toInt() != 0 ? 1 : 0;
}

} // namespace

std::optional<int> StoredNameOrder(const Session& session, const QString& socSecNoA, const QString& socSecNoB)
{
    if (!session.gDataConnection || !session.gDataConnection->IsOpen())
        return std::nullopt;
    try {
        // Each compare as the column itself compares (its collation governs
        // both backends' compares of two of its values).
        QSqlQuery row = session.gDataConnection->Run(
            QStringLiteral("SELECT a.LastName IS NULL, b.LastName IS NULL, a.LastName < b.LastName, a.LastName > b.LastName, "
                           "a.FirstName IS NULL, b.FirstName IS NULL, a.FirstName < b.FirstName, a.FirstName > b.FirstName "
                           "FROM INTAKE a, INTAKE b WHERE a.SocSecNo = ? AND b.SocSecNo = ?"),
            {socSecNoA, socSecNoB}, true);
        if (!row.next())
            return std::nullopt;
        const int last = Order(row, 0);
        return last != 0 ? last : Order(row, 4);
    } catch (const platform::DataError&) {
        return std::nullopt;
    }
}

QString StoredClientKey(qint64 listKey) { return QStringLiteral("%1").arg(listKey, 9, 10, QLatin1Char('0')); }
