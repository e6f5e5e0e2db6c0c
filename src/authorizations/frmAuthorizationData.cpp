/*
 * Builds the query for one client's release authorizations; of two with the same Date, the one
 * with the higher ReleaseAuthID comes first.
 */
#include "authorizations/frmAuthorizationData.h"

QString ReleaseAuthSql()
{
    return QStringLiteral("SELECT ReleaseAuthID, Date, ValidTo, SocSecNo, EdBack, EmpHist, Disability, MedHist, TKVRec, ")
        + QStringLiteral("OtherInformation, NewEmp, CurrEmp, Rehab, Family, Vendors, OtherSvcs, OtherAgencies, EnteredBy ")
        + QStringLiteral("FROM ReleaseAuth ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("ORDER BY Date DESC, ReleaseAuthID DESC");
}
