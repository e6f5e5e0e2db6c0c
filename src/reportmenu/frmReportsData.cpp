/*
 * Reads the Reports catalogue of the control database for the report menu. The menu first asks
 * whether the UserLevel column exists and passes the answer back when it reads the rows, so the
 * query names that column only where it is present.
 */
#include "reportmenu/frmReportsData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

namespace {

Connection& ControlDatabase()
{
    // Turns a missing connection into a DataError, which the menu's handlers can report.
    if (!gControlDB)
        throw DataError(err::ObjectNotSet, QStringLiteral("The control database is not open."));
    return *gControlDB;
}

} // namespace

bool ReportsHaveUserLevel()
{
    Connection& control = ControlDatabase();
    try {
        Recordset levels;
        levels.Open(QStringLiteral("SELECT UserLevel FROM Reports"), control, adOpenStatic, adLockReadOnly);
        levels.Close();
        return true;
    } catch (const DataError& e) {
        // The database takes an unknown column name for a parameter without a value, so this error
        // means the column is absent; others go to the caller.
        if (e.Number() != err::TooFewParameters)
            throw;
        return false;
    }
}

QVariant HighestReportNumber()
{
    Recordset highest;
    highest.Open(QStringLiteral("SELECT MAX(ReportNumber) AS MaxReportNumber FROM Reports"), ControlDatabase(),
                 adOpenStatic, adLockReadOnly);
    return highest.Eof() ? QVariant() : highest.Value(QStringLiteral("MaxReportNumber"));
}

QList<ReportMenuRow> ReadReportMenu(const QString& reportForm, bool byUserLevel, int userLevel)
{
    QString sql = QStringLiteral("SELECT * FROM Reports WHERE ReportForm = ? AND IsActive <> 0 ");
    QVariantList parameters{reportForm};
    // The values must follow the order of the question marks. Level 2 admits reports of level 2 or
    // lower; a null UserLevel fails the comparison.
    if (byUserLevel) {
        sql += QStringLiteral("AND UserLevel <= ? ");
        parameters.append(userLevel);
    }
    sql += QStringLiteral("ORDER BY ReportName ");
    Recordset rs;
    rs.Open(sql, ControlDatabase(), adOpenStatic, adLockReadOnly, parameters);
    QList<ReportMenuRow> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Value(QStringLiteral("ReportName")), rs.Value(QStringLiteral("ReportNumber")),
                     rs.Value(QStringLiteral("DateRange")), rs.Value(QStringLiteral("UseStartDate")),
                     rs.Value(QStringLiteral("UseEndDate"))});
    return rows;
}
