#include "outcomes/frmStatusReportData.h"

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
    // Every plan has its entry, one without a description too.
    return ReadLookupItems(StatusReportPlanListSql(), {}, QStringLiteral("ServiceID"),
                           QStringLiteral("ServiceDescription"), EmptyTexts::Listed);
}
