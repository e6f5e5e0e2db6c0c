/*
 * Builds the status-report screen's two SELECT statements and runs the first to fill the plan
 * list; the second is only handed back as text for the caller to bind and run.
 */
#include "outcomes/frmStatusReportData.h"

QString StatusReportPlanListSql()
{
    return QStringLiteral("SELECT ServiceID, ServiceDescription ") + QStringLiteral("FROM ServicePlans ")
        + QStringLiteral("ORDER BY ServiceID");
}

QString StatusReportRowsSql()
{
    // The marks bind by position: SocSecNo first, then ServiceID.
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM StatusReport ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY Sequence");
}

QList<LookupItem> StatusReportPlanItems(platform::Connection& data)
{
    // Every plan has its entry, one without a description too.
    return ReadLookupItems(data, StatusReportPlanListSql(), {}, QStringLiteral("ServiceID"),
                           QStringLiteral("ServiceDescription"), EmptyTexts::Listed);
}
