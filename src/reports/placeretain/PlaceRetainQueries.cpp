/*
 * Builds the SQL of the job lists and of the counselor lookup, and runs the latter. Both lists
 * share one statement and differ only in the client condition and the sort order passed in. The
 * counselor names go from the query through a list that is cleaned and sorted, and then into one
 * joined text.
 */
#include "reports/placeretain/PlaceRetainQueries.h"

#include "platform/data/recordset/Recordset.h"
#include "rules/PeriodSql.h"

#include <algorithm>

namespace {

// The current jobs of the period's clients that meet CLIENTS, in ORDER.
QString PlaceRetainListing(const QString& clients, const QString& order, const QDate& start, const QDate& end)
{
    // CLIENTS is set directly before the TermDate test, so it must be empty or end in "AND ". Both
    // it and ORDER become part of the statement as they stand and have to be fixed texts from this
    // code. The test on EmployerID drops the empty row that the left join gives a client without a
    // job. A second Income row for a client would repeat each of that client's jobs, so the lists
    // count on one at most.
    return QStringLiteral("SELECT  Intake.SocSecNo, ")
        + QStringLiteral("IIf([Intake].[FirstName] Is Null, [Intake].[LastName], ")
        + QStringLiteral("IIf([Intake].[LastName] Is Null, [Intake].[FirstName], ")
        + QStringLiteral("[Intake].[LastName]+', '+[Intake].[FirstName])) AS ClientName, ")
        + QStringLiteral("Intake.DisabilityDescription, Employers.JobTitle, ")
        + QStringLiteral("Employers.EmployerName, Employers.Salary, ")
        + QStringLiteral("Employers.SalaryRate, Employers.HoursPerDay, ")
        + QStringLiteral("Employers.DaysPerWeek, Income.SSI, Income.SSDI, ")
        + QStringLiteral("Income.ADFC, Income.GA, Income.Pension, ")
        + QStringLiteral("Income.VA, Income.WComp, Income.Other, ")
        + QStringLiteral("Employers.Benefits ")
        + QStringLiteral("FROM (Intake LEFT JOIN Income ")
        + QStringLiteral("ON Intake.SocSecNo = Income.SocSecNo) ")
        + QStringLiteral("LEFT JOIN Employers ")
        + QStringLiteral("ON Intake.SocSecNo = Employers.SocSecNo ")
        + QStringLiteral("WHERE (") + clients + QStringLiteral("((Employers.TermDate) Is Null) ")
        + QStringLiteral("AND Employers.EmployerID Is Not Null ")
        + QStringLiteral("AND ") + PeriodCondition(QStringLiteral("DateCurrSrv"), start, end) + QStringLiteral(") ")
        + QStringLiteral("ORDER BY ") + order;
}

} // namespace

// The client condition carries its own closing AND, as PlaceRetainListing expects.
QString PlaceRetainDepartmentSQL(const QDate& start, const QDate& end)
{
    // The key after the printed order keeps rows of equal names in one order
    // on every database.
    return PlaceRetainListing(QStringLiteral("((Intake.ProgCSC)=True) AND "),
                              QStringLiteral("[Intake].[LastName], [Intake].[FirstName], Intake.SocSecNo, Employers.EmployerID"), start, end);
}

// The empty first argument leaves only the job and period conditions.
QString PlaceRetainAllClientsSQL(const QDate& start, const QDate& end)
{
    // The key after the printed order keeps rows of equal disabilities in one
    // order on every database.
    return PlaceRetainListing({}, QStringLiteral("DisabilityDescription, Intake.SocSecNo, Employers.EmployerID"), start, end);
}

// The one parameter is the client's SocSecNo, while the period is written into the text. For a
// period of March, an authorization that began in January and has no end counts, and one that
// ended in February does not. With both dates empty the two null tests would each pass, which is
// why one date is required first.
QString DRCounselorNamesSQL(const QDate& start, const QDate& end)
{
    // An authorization counts when it begins on or before the last day and
    // ends on or after the first day of the period.
    return QStringLiteral("SELECT DISTINCT DRCounselors.CounselorName ")
        + QStringLiteral("FROM DRCounselors INNER JOIN StateAuthorization ")
        + QStringLiteral("ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID ")
        + QStringLiteral("WHERE StateAuthorization.SocSecNo = ? ")
        + QStringLiteral("AND DRCounselors.CounselorName Is Not Null ")
        + QStringLiteral("AND (CSCSvcStartDate Is Not Null OR CSCSvcEndDate Is Not Null) ")
        + QStringLiteral("AND (CSCSvcStartDate Is Null OR ") + OnOrBeforeDay(QStringLiteral("CSCSvcStartDate"), end)
        + QStringLiteral(") AND (CSCSvcEndDate Is Null OR ") + OnOrAfterDay(QStringLiteral("CSCSvcEndDate"), start)
        + u')';
}

QStringList DRCounselorNames(platform::Connection& data, const QString& socSecNo, const QDate& start, const QDate& end)
{
    platform::Recordset rs;
    // The list binds the client's number to the single question mark of the statement.
    rs.Open(DRCounselorNamesSQL(start, end), data, platform::adOpenStatic, platform::adLockReadOnly,
            {socSecNo});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant name = rs.Value(QStringLiteral("CounselorName"));
        // The statement drops null names but lets empty texts through, so those are left out here.
        if (!name.isNull() && !name.toString().isEmpty())
            names << name.toString();
    }
    rs.Close();
    // Has to come before the next step, since std::unique removes only equal neighbours. DISTINCT
    // compares by the database's rules; this pass makes the list unique by exact text.
    std::sort(names.begin(), names.end());  // by character code
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Joining an empty list gives an empty text, so a client without counselors needs no case of its
// own.
QString getDRCounselorNames(platform::Connection& data, const QString& socSecNo, const QDate& start, const QDate& end)
{
    return DRCounselorNames(data, socSecNo, start, end).join(QStringLiteral("; "));
}
