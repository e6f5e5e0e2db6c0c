#include "rules/PlanCounselorSql.h"

QString PlanCounselorNameSQL(const QString& client, const QString& plan)
{
    // The service code is text and the plan's group a number: both engines
    // compare them as numbers ("1" is 1), so no collation comes into it. A
    // code that is no number reads as 0 on the server and as no number in the
    // file database: a program's group is above 0, so it matches on neither.
    return QStringLiteral("(SELECT TOP 1 PlanCounselor.CounselorName "
                          "FROM (StateAuthorization AS PlanAuthorization INNER JOIN ServicePlans AS AuthorizedPlan "
                          "ON PlanAuthorization.ServiceCode = AuthorizedPlan.GroupID) "
                          "INNER JOIN DRCounselors AS PlanCounselor "
                          "ON PlanCounselor.DRCounselorID = PlanAuthorization.DRCounselorID "
                          "WHERE PlanAuthorization.SocSecNo = %1 AND AuthorizedPlan.ServiceID = %2 "
                          "AND AuthorizedPlan.GroupID > 0 AND PlanCounselor.CounselorName Is Not Null "
                          "ORDER BY PlanAuthorization.CSCSvcStartDate DESC, PlanAuthorization.ID DESC)")
        .arg(client, plan);
}
