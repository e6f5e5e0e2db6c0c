#include "rules/Lookups.h"
#include "rules/Formatting.h"
#include "rules/SharedSettingsRow.h"

#include "services/RunLog.h"
#include "state/MessageState.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"

#include <QDateTime>

using namespace platform;

namespace {

// The named value of the query's first row on DATA; nothing when it gives no row.
std::optional<QVariant> FirstValue(Connection& data, const QString& sql, const QVariantList& parameters,
                                   const QString& field)
{
    Recordset rs;
    rs.Open(sql, data, adOpenForwardOnly, adLockReadOnly, parameters);
    std::optional<QVariant> value;
    if (!rs.Eof())
        value = rs.Value(field);
    rs.Close();
    return value;
}

QString TextOf(const std::optional<QVariant>& value)
{
    return value && !vb::IsNull(*value) ? value->toString() : QString();
}

bool IsTrue(const QVariant& value)
{
    return !vb::IsNull(value) && value.toDouble() != 0;
}

QString DateText(const QVariant& value)
{
    const QVariant date = vb::ToDateValue(value);
    if (vb::IsNull(date))
        return {};
    const QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : date.toDate();
    return UsDateText(day);
}

// A look-up's failure as its caller receives it: the data layer's error,
// with the look-up's name as its source.
DataError Failed(const QString& lookup, const DataError& error)
{
    return DataError(error.Number(), error.Description(), lookup);
}

// Says that a table the plan list reads is missing, in the words the screens
// use for their own missing table; the list goes on without it.
void PlanTableMissing(const QString& table)
{
    const QString text = QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.") + vbCrLf
        + QStringLiteral("The plans kept in it are not listed until it is restored.  Please contact Information Services.");
    WriteLog(text);
    Beep();
    ShowMessage(text, vbOKOnly | vbExclamation);
}

// The program a plan table holds, as users know it: "EPJDP" for VSPEPJDP.
QString PlanProgramName(const QString& table)
{
    return table.startsWith(QLatin1String("VSP")) ? table.mid(3) : table;
}

} // namespace

// -- Names ------------------------------------------------------------------------

QString GetCurrentUserName(Connection& data, long userID)
{
    try {
        return TextOf(FirstValue(data, QStringLiteral("SELECT [UserName] FROM UserNames WHERE ID = ?"), {qlonglong(userID)},
                                 QStringLiteral("UserName")));
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("GetCurrentUserName"), e);
    }
}

QString GetFullUserName(Connection& data, long userID)
{
    try {
        return TextOf(FirstValue(data, QStringLiteral("SELECT Trim([FirstName] & ' ' & [LastName]) AS FullName FROM UserNames WHERE ID = ?"),
                                 {qlonglong(userID)}, QStringLiteral("FullName")));
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("GetFullUserName"), e);
    }
}

QString GetServiceName(Connection& data, int serviceID)
{
    try {
        return TextOf(FirstValue(data, QStringLiteral("SELECT ServiceDescription FROM ServicePlans WHERE ServiceID = ?"),
                                 {serviceID}, QStringLiteral("ServiceDescription")));
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("GetServiceName"), e);
    }
}

qint16 getServiceType(Connection& data, int serviceID)
{
    try {
        const auto group = FirstValue(data, QStringLiteral("SELECT GroupID FROM ServicePlans WHERE ServiceID = ?"), {serviceID},
                                      QStringLiteral("GroupID"));
        return group && !vb::IsNull(*group) ? static_cast<qint16>(group->toInt()) : qint16(0);
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("getServiceType"), e);
    }
}

QString getPrimaryServiceProvider(Connection& data, const QString& socSecNo, int serviceID)
{
    try {
        const QString stored = TextOf(FirstValue(data, QStringLiteral("SELECT TableName FROM ServicePlans WHERE ServiceID = ?"),
                                                 {serviceID}, QStringLiteral("TableName")));
        const QString table = PlanTableName(stored);
        if (table.isEmpty()) {
            if (!stored.isEmpty())
                WriteLog(QStringLiteral("getPrimaryServiceProvider: plan %1 names %2, which is no plan table")
                             .arg(serviceID)
                             .arg(stored));
            return {};
        }
        std::optional<QVariant> name;
        try {
            // The client's latest row of the plan itself; without one, the
            // latest row of any plan kept in the same table (a job placement
            // under the client's EPJDP plan has a provider too). Joined from
            // the plan's side: SQLite keeps a RIGHT JOIN's order and would
            // read the whole plan table once per user.
            const QString latest = QStringLiteral("SELECT TOP 1 ID AS ProviderID, Trim([FirstName] & ' ' & [LastName]) AS ProviderName "
                                                  "FROM %1 LEFT JOIN UserNames ON (UserNames.ID = %1.ProviderID) "
                                                  "WHERE SocSecNo = ?%2 ORDER BY EntryDate DESC");
            name = FirstValue(data, latest.arg(table, QStringLiteral(" AND ServiceID = ?")), {socSecNo, serviceID},
                              QStringLiteral("ProviderName"));
            if (!name)
                name = FirstValue(data, latest.arg(table, QString()), {socSecNo}, QStringLiteral("ProviderName"));
        } catch (const DataError& e) {
            // The plan list has said that the table is missing: no provider, and no second message.
            if (Connection::MissingTable(e).isEmpty())
                throw;
            WriteLog(QStringLiteral("getPrimaryServiceProvider: ") + e.Description());
            return {};
        }
        if (!name)
            return QStringLiteral("<No ") + PlanProgramName(table) + QStringLiteral(" plan Opened for this client!>");
        return TextOf(name);
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("getPrimaryServiceProvider"), e);
    }
}

QString getDRCounselor(Connection& data, const QString& socSecNo, int /*serviceID: accepted from the callers, the counselor does not depend on it*/)
{
    try {
        // The latest authorization is the one in force: the same counselor
        // whichever order the database returns the rows in. Joined from the
        // authorizations' side, so only the client's are read.
        return TextOf(FirstValue(data, QStringLiteral("SELECT TOP 1 DRCounselors.DRCounselorID, CounselorName "
                                                "FROM StateAuthorization LEFT JOIN DRCounselors "
                                                "ON DRCounselors.DRCounselorID = StateAuthorization.DRCounselorID "
                                                "WHERE (((StateAuthorization.SocSecNo)=?) "
                                                "AND ((DRCounselors.CounselorName) Is Not Null)) "
                                                "ORDER BY StateAuthorization.CSCSvcStartDate DESC, StateAuthorization.ID DESC"),
                                 {socSecNo}, QStringLiteral("CounselorName")));
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("getDRCounselor"), e);
    }
}

QString getDistrictName(Connection& data, long counselorID)
{
    try {
        return TextOf(FirstValue(data, QStringLiteral("SELECT DRCounselors.DRCounselorID, DistName FROM DRCounselors "
                                                "LEFT JOIN Districts ON (DRCounselors.BranchNo = Districts.BranchNo) "
                                                "AND (DRCounselors.DistNo = Districts.DistNo) WHERE DRCounselorID = ?"),
                                 {qlonglong(counselorID)}, QStringLiteral("DistName")));
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("getDistrictName"), e);
    }
}

QString getFeeType(Connection& data, const QString& socSecNo)
{
    try {
        const auto csc = FirstValue(data, QStringLiteral("SELECT IIf([ProgCSC]<>0,True,False) AS CSC, "
                                                   "IIf([ProgCSC]<>0,False,True) AS FFS FROM Intake WHERE SocSecNo = ?"),
                                    {socSecNo}, QStringLiteral("CSC"));
        if (!csc)
            return {};
        return IsTrue(*csc) ? QStringLiteral("CSC") : QStringLiteral("FFS");
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("getFeeType"), e);
    }
}

QString GetContractNumber(Connection& data)
{
    // A missing row, column or value all give the empty text.
    try {
        // The row the company settings screen writes, not merely the first.
        Recordset rs;
        OpenSharedSettingsRow(rs, data, QStringLiteral("ContractNumber"));
        return rs.Eof() ? QString() : TextOf(rs.Value(QStringLiteral("ContractNumber")));
    } catch (const DataError&) {
        return {};
    }
}

// -- Plan tables -------------------------------------------------------------------

const QStringList& PlanTables()
{
    static const QStringList tables{QStringLiteral("VSPEPJDP"), QStringLiteral("VSPOST"), QStringLiteral("VSPJAR"),
                                    QStringLiteral("VSPCAST")};
    return tables;
}

QString PlanTableName(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& table : PlanTables())
        if (table.compare(wanted, Qt::CaseInsensitive) == 0)
            return table;
    return {};
}

// -- Lists -------------------------------------------------------------------------

QList<LookupItem> ReadLookupItems(Connection& data, const QString& sql, const QVariantList& parameters, const QString& keyColumn,
                                  const QString& textColumn, EmptyTexts empty)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(sql, data, adOpenStatic, adLockReadOnly, parameters);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant value = rs.Value(textColumn);
        const QString text = value.isNull() ? QString() : value.toString().trimmed();
        if (!text.isEmpty() || empty == EmptyTexts::Listed)
            items.append({text, long(rs.Value(keyColumn).toLongLong())});
    }
    rs.Close();
    return items;
}

QList<LookupItem> ActiveServicePlanItems(Connection& data, const QString& socSecNo, bool jobOnly)
{
    QList<LookupItem> items;
    QStringList missing;  // told once, however many plans a table holds
    try {
        Recordset plans;
        plans.Open(QStringLiteral("SELECT ServiceID, ServiceDescription, TableName FROM ServicePlans ")
                       + (jobOnly ? QStringLiteral("WHERE IsJobOnly<>0 ") : QString())
                       + QStringLiteral("ORDER BY ServiceDescription"),
                   data, adOpenStatic, adLockReadOnly);
        for (; !plans.Eof(); plans.MoveNext()) {
            const QVariant id = plans.Value(QStringLiteral("ServiceID"));
            const QString stored = plans.Value(QStringLiteral("TableName")).toString();
            const QString table = PlanTableName(stored);
            if (table.isEmpty()) {
                WriteLog(QStringLiteral("LoadActiveServicePlans: plan %1 names %2, which is no plan table")
                             .arg(id.toString(), stored));
                continue;
            }
            if (missing.contains(table))
                continue;
            std::optional<QVariant> count;
            try {
                count = FirstValue(
                    data, QStringLiteral("SELECT Count(SocSecNo) AS RCnt FROM %1 WHERE SocSecNo = ? AND ServiceID = ?").arg(table),
                    {socSecNo, id}, QStringLiteral("RCnt"));
            } catch (const DataError& e) {
                if (Connection::MissingTable(e).isEmpty())
                    throw;
                missing << table;
                PlanTableMissing(table);
                continue;
            }
            if (count && count->toLongLong() > 0)
                items.append({plans.Value(QStringLiteral("ServiceDescription")).toString(), long(id.toLongLong())});
        }
        plans.Close();
    } catch (const DataError& e) {
        // Without the plan catalogue itself no plan can be listed.
        if (Connection::MissingTable(e).isEmpty())
            throw Failed(QStringLiteral("LoadActiveServicePlans"), e);
        PlanTableMissing(QStringLiteral("ServicePlans"));
    }
    return items;
}

QList<LookupItem> ClientAuthorizationItemsById(Connection& data, const QString& socSecNo)
{
    QList<LookupItem> items;
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, DocNo ") + QStringLiteral("FROM StateAuthorization ")
                    + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("ORDER BY ID"),
                data, adOpenStatic, adLockReadOnly, {socSecNo});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant docNo = rs.Value(QStringLiteral("DocNo"));
            const QString text = vb::IsNull(docNo) ? QString() : docNo.toString().trimmed();
            if (!text.isEmpty())
                items.append({text, long(rs.Value(QStringLiteral("ID")).toLongLong())});
        }
        rs.Close();
    } catch (const DataError& e) {
        throw Failed(QStringLiteral("LoadAuthorizationList"), e);
    }
    return items;
}

QList<LookupItem> AuthorizationItems(Connection& data, const QString& socSecNo, const QString& dateText, long serviceCode)
{
    QList<LookupItem> items;
    if (serviceCode <= 0 || dateText.trimmed().isEmpty())
        return items;
    const QVariant date = vb::ToDateValue(dateText);
    if (vb::IsNull(date))
        return items;
    const QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : date.toDate();

    // Whole months count: the first day of the start month and the last day of
    // the end month (day 0 of the following month) bound the period.
    const QString sql = QStringLiteral(
        "SELECT ID, DocNo FROM StateAuthorization "
        "WHERE SocSecNo = ? "
        "AND ((ServiceCode)=?) "
        "AND ((DateSerial(Year([CSCSvcStartDate]),Month([CSCSvcStartDate]),1))<=?) "
        "AND ((DateSerial(Year([CSCSvcEndDate]),Month([CSCSvcEndDate])+1,0))>=?) "
        "ORDER BY DocNo");
    try {
        Recordset rs;
        rs.Open(sql, data, adOpenStatic, adLockReadOnly,
                {socSecNo, QString::number(serviceCode), day, day});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant docNo = rs.Value(QStringLiteral("DocNo"));
            if (vb::IsNull(docNo) || docNo.toString().isEmpty())
                continue;
            items.append({docNo.toString().trimmed(), long(rs.Value(QStringLiteral("ID")).toLongLong())});
        }
        rs.Close();
    } catch (const DataError& e) {
        // A damaged, locked or unreachable database is told as for the other
        // lists; any other refusal leaves the list as far as it was read and
        // is noted only in the log.
        if (IsEnvironmentFailure(e))
            throw Failed(QStringLiteral("LoadAuthorizationList"), e);
        WriteLog(QStringLiteral("LoadAuthorizationList: ") + e.Description());
    }
    return items;
}

// -- Authorization block --------------------------------------------------------------

QString ServiceDatesText(const QVariant& startDate, const QVariant& endDate)
{
    return DateText(startDate) + QStringLiteral(" - ") + DateText(endDate);
}

QString ServiceCodeText(const QVariant& serviceCode)
{
    if (vb::IsNull(serviceCode))
        return {};
    bool ok = false;
    const int code = serviceCode.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (code == 1)
        return QStringLiteral("3-40");
    if (code == 2)
        return QStringLiteral("3-69");
    return {};
}

std::optional<AuthorizationBlock> ReadAuthorizationBlock(Connection& data, long authorizationID)
{
    try {
        Recordset rs;
        // The authorization is found by its key, its counselor's office
        // joined to it (none when it has no counselor): an authorization on
        // the right of a join would be looked for among every one.
        rs.Open(QStringLiteral("SELECT StateAuthorization.ID, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode, DistNo "
                               "FROM StateAuthorization LEFT JOIN DRCounselors "
                               "ON DRCounselors.DRCounselorID = StateAuthorization.DRCounselorID "
                               "WHERE StateAuthorization.ID = ?"),
                data, adOpenForwardOnly, adLockReadOnly, {qlonglong(authorizationID)});
        if (rs.Eof())
            return std::nullopt;  // the authorization no longer exists
        AuthorizationBlock block;
        block.serviceDates = ServiceDatesText(rs.Value(QStringLiteral("CSCSvcStartDate")),
                                              rs.Value(QStringLiteral("CSCSvcEndDate")));
        const QVariant district = rs.Value(QStringLiteral("DistNo"));
        block.district = vb::IsNull(district) ? QString() : district.toString();
        block.serviceCode = ServiceCodeText(rs.Value(QStringLiteral("ServiceCode")));
        rs.Close();
        return block;
    } catch (const DataError& e) {
        if (e.Number() == err::RecordsetClosed || e.Number() == err::NoCurrentRecord)
            return std::nullopt;
        throw Failed(QStringLiteral("LoadAuthorizationNumbers"), e);
    }
}

// -- Expiry warning -------------------------------------------------------------------

void CheckContractExpiration(const QString& serviceDates)
{
    CheckContractExpiration(serviceDates, Today());
}

void CheckContractExpiration(const QString& serviceDates, const QDate& today)
{
    if (serviceDates.size() < 20)
        return;
    // The end date stands at character 14 of "MM/DD/YYYY - MM/DD/YYYY".
    const QVariant end = vb::ToDateValue(serviceDates.mid(13, 10));
    if (vb::IsNull(end))
        return;
    const QDate endDay = end.typeId() == QMetaType::QDateTime ? end.toDateTime().date() : end.toDate();
    const qint64 count = endDay.daysTo(today);  // today minus the end date

    int icon = vbExclamation;
    QString text;
    if (count >= -30 && count <= -1) {
        text = QStringLiteral("Warning!  This Service Contract will terminate in") + u' '
            + QString::number(-count) + QStringLiteral(" days");
    } else if (count == 0) {
        text = QStringLiteral("Warning!  This Service Contract terminates TODAY");
    } else if (count > 0) {
        text = QStringLiteral("Warning!  This Service Contract has EXPIRED") + vbCrLf
            + QStringLiteral("Please do not provide any Contract Services");
        icon = vbCritical;
    } else {
        return;
    }
    ShowMessage(text, vbOKOnly | icon);
}
