#include "outcomes/frmStatusReportData.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

namespace {

QList<LookupItem> ReadItems(const QString& sql, const QVariantList& parameters, const QString& key, const QString& text)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(sql, *gDataConnection, adOpenStatic, adLockReadOnly, parameters);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant value = rs.Value(text);
        items.append({value.isNull() ? QString() : value.toString().trimmed(), long(rs.Value(key).toLongLong())});
    }
    rs.Close();
    return items;
}

} // namespace

QString StatusReportPlanListSql()
{
    return QStringLiteral("SELECT ServiceID, ServiceDescription ") + QStringLiteral("FROM ServicePlans ")
        + QStringLiteral("ORDER BY ServiceID");
}

QString StatusReportRowsSql()
{
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM StatusReport ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY Sequence");
}

QList<LookupItem> StatusReportPlanItems()
{
    return ReadItems(StatusReportPlanListSql(), {}, QStringLiteral("ServiceID"), QStringLiteral("ServiceDescription"));
}
