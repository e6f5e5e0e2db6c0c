/*
 * Runs the queries behind the record forms and returns their rows as plain values. Selection lists
 * are read over a connection of their own, kept in the session; field rules, descriptions and the
 * report catalogue come from gControlDB, and the user and client lookups use the connection they
 * are given. ReadSelectionList reports a DataError in its result and FormHasReports answers true
 * on one, while the other readers let it through to their caller.
 */
#include "forms/statements/FormsData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// The data connection the lists' connection was opened beside: a new data
// connection (even to the same string: the file may have been replaced)
// gets a new lists' connection.
QString g_listsBeside;

// The name stands for the identity of the open data connection. Without one it is empty, and two
// empty names compare equal, so the lists' connection is then kept.
QString DataConnectionName(const Session& session)
{
    return session.gDataConnection && session.gDataConnection->IsOpen() ? session.gDataConnection->Database().connectionName() : QString();
}

void CloseListConnection(Session& session) { session.gListConnection.reset(); }

// The lists' connection to CONNECT, opened at the first list and kept; throws
// when it cannot be opened.
Connection& ListConnection(Session& session, const QString& connect)
{
    if (session.gListConnection && session.gListConnection->IsOpen() && session.gListConnection->GetConnectionString() == connect
        && g_listsBeside == DataConnectionName(session))
        return *session.gListConnection;
    // The old connection goes first and the new one is stored only once Open has succeeded. When
    // Open throws, the session holds none and the next list tries again.
    CloseListConnection(session);
    auto connection = std::make_unique<Connection>();
    connection->ConnectionTimeout = 30;
    connection->Open(connect);
    g_listsBeside = DataConnectionName(session);
    session.gListConnection = std::move(connection);
    // Closed with the application at the latest: no connection outlives
    // Qt's registry of databases.
    static const bool closesWithApplication = [&session] {
        // The static initializer runs once, so the handler is connected a single time. It holds a
        // reference to the session of that first call, which must therefore still exist when the
        // application object is destroyed.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [&session] { CloseListConnection(session); });
        return true;
    }();
    Q_UNUSED(closesWithApplication);
    return *session.gListConnection;
}

} // namespace

// Reads row by row and keeps what was listed so far when the reading ends early, so the caller
// must look at the read state as well as the items.
SelectionRows ReadSelectionList(Session& session, const QString& connect, const QString& query, const QString& keyColumn,
                                const QString& displayColumn, const QVariantList& parameters)
{
    SelectionRows result;
    Connection* connection = nullptr;
    try {
        connection = &ListConnection(session, connect);
    } catch (const DataError&) {
        result.read = SelectionRows::Read::NoConnection;
        return result;
    }
    try {
        Recordset rs;
        rs.Open(CleanSQL(*connection, query), *connection, adOpenStatic, adLockReadOnly, parameters);
        if (rs.Eof()) {
            result.read = SelectionRows::Read::Stopped;
            return result;
        }
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant display = rs.Value(displayColumn);
            // Tested before the key: a row without a text is skipped even when its key is null,
            // and does not stop the reading.
            if (display.isNull() || display.toString().isEmpty())
                continue;
            const QVariant key = rs.Value(keyColumn);
            if (key.isNull()) {
                result.read = SelectionRows::Read::Stopped;
                return result;
            }
            bool numeric = false;
            // Text made of digits converts too: "012345678" becomes 12345678, and StoredClientKey
            // pads such a number to nine digits again. A fraction is rounded to the nearest whole
            // number, 7.6 to 8.
            const double number = key.toDouble(&numeric);
            // The item's key is a 32-bit int: 2147483647 still fits, while 3000000000 ends the
            // reading here before the cast below could overflow.
            if (numeric && (number > std::numeric_limits<qint32>::max() || number < std::numeric_limits<qint32>::min())) {
                result.read = SelectionRows::Read::Stopped;  // a key too large for the list stops the reading
                return result;
            }
            // A key of another type keeps its item, with the key 0.
            result.items.append({display.toString().trimmed(), numeric ? static_cast<int>(std::nearbyint(number)) : 0});
        }
    } catch (const DataError& e) {
        result.read = SelectionRows::Read::Failed;
        // Stays set when a lost connection turns the state into NoConnection below; a connection
        // that could not be opened at all leaves it empty.
        result.error = e;
        if (CauseOf(e) == FailureCause::ConnectionLost) {
            // Lost and not to be had again now: as a connection that does not
            // open, the list keeps its items; the next list opens anew.
            CloseListConnection(session);
            result.read = SelectionRows::Read::NoConnection;
        }
    }
    return result;
}

// Only whether the statement opens counts; the number it returns is not read. The column name
// becomes part of the statement, since a name cannot be bound as a parameter, so pass fixed names
// as ReadFieldRules does.
bool FieldRuleColumnPresent(const QString& column)
{
    try {
        Recordset probe;
        probe.Open(QStringLiteral("SELECT COUNT(%1) as cnt FROM FormFieldsDisabled").arg(column), *gControlDB,
                   adOpenStatic, adLockReadOnly);
        return true;
    } catch (const DataError& e) {
        // A column the table lacks is reported as a missing parameter. Other errors say nothing
        // about the column and go on to the caller.
        if (e.Number() == err::TooFewParameters)
            return false;
        throw;
    }
}

// Asks for the two optional columns first and names only those present, because a single unknown
// column would fail the whole statement.
FieldRules ReadFieldRules(const QString& formName)
{
    FieldRules rules;
    rules.hasHelp = FieldRuleColumnPresent(QStringLiteral("HelpContextID"));
    rules.hasTips = FieldRuleColumnPresent(QStringLiteral("ToolTipText"));
    QString sql = QStringLiteral("SELECT ");
    if (rules.hasHelp)
        sql += QStringLiteral("HelpContextID, ");
    if (rules.hasTips)
        sql += QStringLiteral("ToolTipText, ");
    sql += QStringLiteral("TabNumber, FieldName, DisableOn,  FieldSize ") + QStringLiteral("FROM FormFieldsDisabled ")
        + QStringLiteral("WHERE FormName = ?");
    Recordset rs;
    rs.Open(sql, *gControlDB, adOpenKeyset, adLockReadOnly, {formName});
    for (; !rs.Eof(); rs.MoveNext()) {
        FieldRuleRow row;
        row.fieldName = rs.Value(QStringLiteral("FieldName"));
        row.disableOn = rs.Value(QStringLiteral("DisableOn"));
        row.tabNumber = rs.Value(QStringLiteral("TabNumber"));
        row.fieldSize = rs.Value(QStringLiteral("FieldSize"));
        // Read only when selected above; otherwise the row keeps its null id, and likewise its
        // empty tip.
        if (rules.hasHelp)
            row.helpContextId = rs.Value(QStringLiteral("HelpContextID"));
        if (rules.hasTips)
            row.toolTip = rs.Value(QStringLiteral("ToolTipText")).toString();
        rules.rows.append(row);
    }
    return rules;
}

QList<FieldCheckRow> ReadFieldChecks(const QString& formName, int tab)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ? AND TabNumber = ? ORDER BY FieldSequence;"),
            *gControlDB, adOpenForwardOnly, adLockReadOnly, {formName, tab});
    QList<FieldCheckRow> rows;
    // The values follow the order of FieldCheckRow's members. A null DisableOn becomes 0, while
    // the size stays a QVariant and can still be told apart as null.
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Value(QStringLiteral("FieldName")).toString(), rs.Value(QStringLiteral("Description")).toString(),
                     rs.Value(QStringLiteral("FieldSize")), rs.Value(QStringLiteral("DisableOn")).toInt()});
    return rows;
}

// A list of pairs and not a map: a field with several rows in the table appears once for each.
QList<std::pair<QString, QString>> ReadFieldDescriptions(const QString& formName)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT FieldName, Description FROM FormFieldsDisabled WHERE FormName = ?"), *gControlDB,
            adOpenForwardOnly, adLockReadOnly, {formName});
    QList<std::pair<QString, QString>> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Value(QStringLiteral("FieldName")).toString(), rs.Value(QStringLiteral("Description")).toString()});
    return rows;
}

// A null in either name makes the joined text null, and ReadSelectionList then leaves the client
// out.
QString ClientListSql()
{
    return QStringLiteral("SELECT SocSecNo, LastName +', '+FirstName AS ClientName ") + QStringLiteral("FROM INTAKE ")
        + QStringLiteral("ORDER BY LastName, FirstName");
}

// Has the columns and the text expression of ClientListSql; change both together, or an entry read
// again would differ from the list.
QString ClientListEntrySql()
{
    return QStringLiteral("SELECT SocSecNo, LastName +', '+FirstName AS ClientName FROM INTAKE WHERE SocSecNo = ?");
}

// Counts the matching catalogue rows. The reports are checked first, so a form that prints none
// gets false even without a control database.
bool FormHasReports(const QString& formName, int userType, const QList<int>& reports)
{
    if (reports.isEmpty())
        return false;
    if (!gControlDB || !gControlDB->IsOpen())
        return true;
    try {
        bool byLevel = true;
        try {
            Recordset levels;
            levels.Open(QStringLiteral("SELECT COUNT(UserLevel) AS cnt FROM Reports"), *gControlDB, adOpenStatic,
                        adLockReadOnly);
        } catch (const DataError& e) {
            // Thrown on to the outer catch, which answers true.
            if (e.Number() != err::TooFewParameters)
                throw;
            byLevel = false;
        }
        QStringList marks;
        QVariantList parameters{formName};
        // One placeholder for each report, with the values in the same order. Reports 3 and 7 for
        // user type 2 give IN (?,?) and UserLevel <= ?, bound as form name, 3, 7, 2.
        for (int report : reports) {
            marks << QStringLiteral("?");
            parameters.append(report);
        }
        QString sql = QStringLiteral("SELECT COUNT(*) AS cnt FROM Reports WHERE ReportForm = ? AND IsActive <> 0 "
                                     "AND ReportNumber IN (%1)")
                          .arg(marks.join(u','));
        if (byLevel) {
            sql += QStringLiteral(" AND UserLevel <= ?");
            parameters.append(userType);
        }
        // From here on the name means the record set and hides the list of report numbers, which
        // is no longer needed.
        Recordset reports;
        reports.Open(sql, *gControlDB, adOpenStatic, adLockReadOnly, parameters);
        return !reports.Eof() && reports.Value(0).toLongLong() > 0;
    } catch (const DataError&) {
        return true;
    }
}

// Reads the row anew at each call and keeps nothing. A null UserType reads as 0.
std::optional<UserType> ReadUserTypeNow(Connection& data, long long userId)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT UserType FROM UserNames WHERE ID = ?"), data, adOpenForwardOnly,
            adLockReadOnly, {userId});
    if (rs.Eof())
        return std::nullopt;
    return UserTypeOf(rs.Value(QStringLiteral("UserType")).toInt());
}

std::optional<ClientHeader> ReadClientHeader(Connection& data, const QString& socSecNo)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT HomePhone, SocSecNo, LastName, FirstName FROM Intake WHERE SocSecNo = ?"),
            data, adOpenKeyset, adLockOptimistic, {socSecNo});
    if (rs.Eof())
        return std::nullopt;
    rs.MoveFirst();
    // The phone keeps a null as null; the names and the number turn a null into an empty text.
    return ClientHeader{rs.Value(QStringLiteral("HomePhone")), rs.Value(QStringLiteral("SocSecNo")).toString(),
                        rs.Value(QStringLiteral("LastName")).toString(), rs.Value(QStringLiteral("FirstName")).toString()};
}
