#pragma once

// The client statistics' values in plain SQL, the plain side of the period
// reports' benchmark: one statement where the report runs 23. The period's
// intakes are read once through IX_Intake_DateCurrSrv into a table of their
// own, and every count, distribution and income sum is taken over them in
// one branch of a UNION ALL, each row (statement, description, count,
// amount): the statement is the number of the program's statement giving
// the same values (StatisticsRow turns the program's rows into that form).
#include "platform/system/Clock.h"

#include <QDate>
#include <QStringList>

#include <functional>

// The statistics' statement of the period START to END on SQLite (SERVER
// false) or MariaDB, with ages in whole years on the program's today.
inline QString PlainStatistics(const QDate& start, const QDate& end, bool server)
{
    const QDate today = platform::Today();
    const QString age = server ? QStringLiteral("%1 - year(Birthdate) - (month(Birthdate) * 100 + dayofmonth(Birthdate) > %2)")
                               : QStringLiteral("%1 - CAST(substr(Birthdate, 1, 4) AS INTEGER) - "
                                                "(CAST(substr(Birthdate, 6, 2) || substr(Birthdate, 9, 2) AS INTEGER) > %2)");
    QStringList branches{
        QStringLiteral("SELECT 0, StatusID, count(StatusID), NULL FROM p GROUP BY StatusID"),
        QStringLiteral("SELECT 1, Sex, count(Sex), NULL FROM p GROUP BY Sex"),
        QStringLiteral("SELECT 2, NULL, count(Vet), NULL FROM p WHERE Vet = -1"),
        QStringLiteral("SELECT 3, NULL, count(*), NULL FROM p JOIN Employers e ON e.SocSecNo = p.SocSecNo "
                       "WHERE e.EmployerID IS NOT NULL AND e.TermDate IS NULL"),
        QStringLiteral("SELECT 4, a, count(*), NULL FROM (SELECT %1 AS a FROM p WHERE Birthdate IS NOT NULL) ages "
                       "WHERE a > 0 GROUP BY a")
            .arg(age.arg(today.year()).arg(today.month() * 100 + today.day())),
        QStringLiteral("SELECT 5, l.Ethnicity, count(*), NULL FROM p JOIN Ethnicities l ON l.EthnicID = p.EthnicID "
                       "WHERE l.Ethnicity IS NOT NULL GROUP BY l.Ethnicity"),
        QStringLiteral("SELECT 6, l.CountyName, count(p.CountyID), NULL FROM p LEFT JOIN Counties l ON l.CountyID = p.CountyID "
                       "GROUP BY l.CountyName, p.CountyID"),
        QStringLiteral("SELECT 7, City, count(City), NULL FROM p WHERE State = 'CA' GROUP BY City"),
        QStringLiteral("SELECT 8, Dependents, count(*), NULL FROM p WHERE Dependents IS NOT NULL GROUP BY Dependents"),
        QStringLiteral("SELECT 9, l.Status, count(*), NULL FROM p JOIN MaritalStatus l ON l.MaritalID = p.MaritalID "
                       "WHERE l.Status IS NOT NULL GROUP BY l.Status, p.MaritalID"),
        QStringLiteral("SELECT 10, l.EducationLevel, count(*), NULL FROM p JOIN EducationLevels l ON l.EducationID = p.EducationID "
                       "WHERE l.EducationLevel IS NOT NULL GROUP BY l.EducationLevel, p.EducationID"),
        QStringLiteral("SELECT 11, c.CounselorName, count(*), NULL FROM p JOIN StateAuthorization a ON a.SocSecNo = p.SocSecNo "
                       "JOIN DRCounselors c ON c.DRCounselorID = a.DRCounselorID WHERE c.CounselorName IS NOT NULL "
                       "GROUP BY c.CounselorName"),
        QStringLiteral("SELECT 12, d.DistName, count(*), NULL FROM p JOIN StateAuthorization a ON a.SocSecNo = p.SocSecNo "
                       "JOIN DRCounselors c ON c.DRCounselorID = a.DRCounselorID JOIN Districts d ON d.DistNo = c.DistNo "
                       "WHERE d.BranchNo = 0 AND d.DistName IS NOT NULL GROUP BY d.DistName"),
    };
    for (int location : {1, 2})
        branches << QStringLiteral("SELECT %1, b.BrailleLevel, count(*), NULL FROM p JOIN Technology t ON t.SocSecNo = p.SocSecNo "
                                   "JOIN Braille b ON b.BrailleID = t.BrailleID WHERE t.Location = %2 "
                                   "AND b.BrailleLevel IS NOT NULL GROUP BY b.BrailleLevel")
                        .arg(12 + location)
                        .arg(location);
    const QStringList income{QStringLiteral("ADFC"), QStringLiteral("GA"),   QStringLiteral("Pension"), QStringLiteral("Other"),
                             QStringLiteral("SSI"),  QStringLiteral("SSDI"), QStringLiteral("VA"),      QStringLiteral("WComp")};
    for (int i = 0; i < income.size(); ++i)
        branches << QStringLiteral("SELECT %1, '%2', count(*), sum(i.%3) FROM p JOIN Income i ON i.SocSecNo = p.SocSecNo "
                                   "WHERE i.%3 > 0")
                        .arg(15 + i)
                        .arg(income[i] == QLatin1String("ADFC") ? QStringLiteral("AFDC") : income[i], income[i]);
    return QStringLiteral("WITH p AS %1(SELECT SocSecNo, StatusID, Sex, Vet, Birthdate, EthnicID, CountyID, City, State, "
                          "Dependents, MaritalID, EducationID FROM Intake WHERE DateCurrSrv >= '%2' AND DateCurrSrv < '%3') ")
               .arg(server ? QString() : QStringLiteral("MATERIALIZED "), start.toString(Qt::ISODate),
                    end.addDays(1).toString(Qt::ISODate))
        + branches.join(QStringLiteral(" UNION ALL "));
}

// A row of the program's statement number STATEMENT (ClientTypes, Sex,
// Veterans, Employed, the eleven distributions, the eight incomes) in the
// plain statement's form: statement, description, count, amount (TEXT gives
// a value's text).
inline QString StatisticsRow(int statement, const std::function<QString(int)>& text)
{
    QStringList cells{QString::number(statement)};
    if (statement == 2 || statement == 3)
        cells << QString() << text(0) << QString();
    else if (statement >= 15)
        cells << text(2) << text(0) << text(1);
    else
        cells << text(0) << text(1) << QString();
    return cells.join(u'|');
}
