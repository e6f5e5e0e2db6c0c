#include "reports/clients/ClientPrintoutQueries.h"

#include "reports/common/PrintoutSql.h"
#include "rules/SqlText.h"

namespace {

// The client's name, first then last, skipping a part that is missing: a
// client with only one of them still prints that one; neither gives an empty text.
QString FullNameColumn()
{
    return QStringLiteral("Trim(Nz([Intake].[FirstName],'') & ' ' & Nz([Intake].[LastName],'')) AS FullName, ");
}

} // namespace

// The client's rows are joined to their lookups from the client's side
// (row LEFT JOIN lookup): SQLite keeps a RIGHT JOIN's order and would read
// every client's rows once per lookup entry to find the one client's.

QString ReleaseInfoSQL(const QString& socSecNo)
{
    // Two releases of one day: the one entered last is the newest, so one prints.
    return QStringLiteral("SELECT TOP 1 ReleaseAuth.Date, ReleaseAuth.ValidTo, ")
        + QStringLiteral("ReleaseAuth.SocSecNo, ReleaseAuth.EdBack, ")
        + FullNameColumn()
        + QStringLiteral("ReleaseAuth.EmpHist, ReleaseAuth.Disability, ")
        + QStringLiteral("ReleaseAuth.MedHist, ReleaseAuth.TKVRec, ")
        + QStringLiteral("ReleaseAuth.OtherInformation, ReleaseAuth.NewEmp, ")
        + QStringLiteral("ReleaseAuth.CurrEmp, ReleaseAuth.Rehab, ")
        + QStringLiteral("ReleaseAuth.Family, ReleaseAuth.Vendors, ")
        + QStringLiteral("ReleaseAuth.OtherSvcs, ReleaseAuth.OtherAgencies, ")
        + QStringLiteral("ReleaseAuth.EnteredBy ")
        + QStringLiteral("FROM INTAKE ")
        + QStringLiteral("LEFT JOIN ReleaseAuth ON INTAKE.SocSecNo = ReleaseAuth.SocSecNo ")
        + ClientFilter(socSecNo)
        + QStringLiteral("ORDER BY ReleaseAuth.Date DESC, ReleaseAuth.ReleaseAuthID DESC");
}

QString ReleasePhotoSQL(const QString& socSecNo)
{
    return QStringLiteral("SELECT TOP 1 ReleasePhoto.Date, ReleasePhoto.Location, ")
        + QStringLiteral("ReleasePhoto.SocSecNo, ")
        + FullNameColumn()
        + QStringLiteral("ReleasePhoto.EnteredBy ")
        + QStringLiteral("FROM INTAKE ")
        + QStringLiteral("LEFT JOIN ReleasePhoto ON INTAKE.SocSecNo = ReleasePhoto.SocSecNo ")
        + ClientFilter(socSecNo)
        + QStringLiteral("ORDER BY ReleasePhoto.Date DESC, ReleasePhoto.ReleasePhotoID DESC");
}

QString IntakeRecordSQL(const QString& socSecNo)
{
    return QStringLiteral("SELECT Intake.*, Counties.CountyName AS County, ")
        + QStringLiteral("MaritalStatus.Status AS Marital ")
        + QStringLiteral("FROM (Intake LEFT JOIN Counties ")
        + QStringLiteral("ON Counties.CountyID = Intake.CountyID) ")
        + QStringLiteral("LEFT JOIN MaritalStatus ")
        + QStringLiteral("ON Intake.MaritalID = MaritalStatus.MaritalID ")
        + ClientFilter(socSecNo);
}

QString IntakeTechnologySQL(const QString& socSecNo, int location)
{
    return QStringLiteral("SELECT Technology.*, Braille.BrailleLevel AS Braille ")
        + QStringLiteral("FROM Technology ")
        + QStringLiteral("LEFT JOIN Braille ")
        + QStringLiteral("ON Braille.BrailleID = Technology.BrailleID ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + u' '
        + QStringLiteral("AND Location = %1").arg(location);
}

QString IntakeEmployersSQL(const QString& socSecNo, bool current)
{
    return QStringLiteral("SELECT * FROM Employers ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + u' '
        + (current ? QStringLiteral("AND TermDate Is NULL") : QStringLiteral("AND TermDate Is NOT NULL"));
}

QString IntakeAuthorizationsSQL(const QString& socSecNo)
{
    return QStringLiteral("SELECT DRAuth, DocNo, CSCSvcStartDate, CSCSvcEndDate, ")
        + QStringLiteral("ServiceCode, DistNo, CounselorName, Phone ")
        + QStringLiteral("FROM StateAuthorization ")
        + QStringLiteral("LEFT JOIN DRCounselors ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + u' ';
}

QString IntakeIncomeSQL(const QString& socSecNo)
{
    return QStringLiteral("SELECT * FROM Income ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + u' ';
}
