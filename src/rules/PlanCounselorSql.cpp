#include "rules/PlanCounselorSql.h"

QString PlanCounselorNameSQL(const QString& client, const QString& plan)
{
    // The service code is text and the plan's group a number: the group is
    // compared as text, so a stored code that is no number matches nothing.
    return QStringLiteral("(SELECT TOP 1 PlanCounselor.CounselorName "
                          "FROM (StateAuthorization AS PlanAuthorization INNER JOIN ServicePlans AS AuthorizedPlan "
                          "ON PlanAuthorization.ServiceCode = CStr(AuthorizedPlan.GroupID)) "
                          "INNER JOIN DRCounselors AS PlanCounselor "
                          "ON PlanCounselor.DRCounselorID = PlanAuthorization.DRCounselorID "
                          "WHERE PlanAuthorization.SocSecNo = %1 AND AuthorizedPlan.ServiceID = %2 "
                          "AND PlanCounselor.CounselorName Is Not Null "
                          "ORDER BY PlanAuthorization.CSCSvcStartDate DESC, PlanAuthorization.ID DESC)")
        .arg(client, plan);
}
