/*
 * Supplies the counselor screen with its SQL, its e-mail domain setting and the branches of a
 * district. The statements are fixed text; only the district number varies, and it is bound as a
 * parameter. District offices and branches share the Districts table: BranchNo 0 marks the office
 * itself, higher numbers its branches.
 */
#include "reference/frmDRCounselorsData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "services/Registry.h"
#include "state/ProgramIdentity.h"

using namespace platform;

QString gCounselorEmailDomain;

QString CounselorSettingsPath()
{
    return QStringLiteral("SOFTWARE\\") + gCompanyShortName + u'\\' + gExeName + QStringLiteral("\\Settings");
}

void ReadCounselorEmailDomain()
{
    // Read into a local first, so a failed read leaves the domain already held untouched.
    QString value;
    if (GetRegistryValue(HKEY_LOCAL_MACHINE, CounselorSettingsPath(), QStringLiteral("Counselor EMail Domain"), value))
        gCounselorEmailDomain = value.trimmed();
}

QString CounselorListSql()
{
    return QStringLiteral("SELECT DRCounselorID, DistNo, BranchNo, CounselorName, ")
        + QStringLiteral("Phone, JobTitleID, Email, IsActive ") + QStringLiteral("FROM DRCounselors ")
        + QStringLiteral("ORDER BY CounselorName");
}

QString CounselorJobTitlesSql()
{
    return QStringLiteral("SELECT ID, JobTitle FROM JobTitles ") + QStringLiteral("WHERE GroupID=1 ")
        + QStringLiteral("ORDER BY JobTitle");
}

QString CounselorDistrictsSql()
{
    return QStringLiteral("SELECT DistNo, DistName FROM Districts ") + QStringLiteral("WHERE BranchNo = 0 ")
        + QStringLiteral("ORDER BY DistName");
}

QString CounselorBranchesSql()
{
    return QStringLiteral("SELECT BranchNo, DistName FROM Districts ")
        + QStringLiteral("WHERE BranchNo > 0 AND DistNo = ? ") + QStringLiteral("ORDER BY DistName");
}

QList<BranchItem> ReadBranches(Connection& connection, int distNo)
{
    Recordset rs;
    // The rows are walked once and copied out, so a forward-only, read-only cursor is enough.
    rs.Open(CounselorBranchesSql(), connection, adOpenForwardOnly, adLockReadOnly, {distNo});
    QList<BranchItem> branches;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A null or blank DistName trims to an empty string and is skipped.
        const QString name = rs.Value(QStringLiteral("DistName")).toString().trimmed();
        if (!name.isEmpty())
            branches.append({rs.Value(QStringLiteral("BranchNo")).toInt(), name});
    }
    return branches;
}
