#include "reference/frmDistrictsData.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "state/MessageState.h"

using namespace platform;

namespace {

QString OfficeColumns()
{
    return QStringLiteral("SELECT DistNo, BranchNo, DistName, Address1, Address2, City, ")
        + QStringLiteral("State, ZIP, Phone1, Phone2, FAX ") + QStringLiteral("FROM Districts ");
}

// LOCK: inside a transaction the server locks the rows (and the gaps) it
// counts, so that no other workstation adds one until the transaction ends.
long CountOf(Connection& connection, QString sql, const QVariantList& parameters, bool lock)
{
    if (lock && connection.GetBackend() == Backend::MariaDB)
        sql += QStringLiteral(" FOR UPDATE");
    Recordset rs;
    rs.Open(sql, connection, adOpenForwardOnly, adLockReadOnly, parameters);
    return rs.Eof() ? 0 : static_cast<long>(rs.Value(0).toLongLong());
}

QString Counted(long n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

OfficeUse ReadUse(Connection& connection, const QVariant& distNo, const QVariant& branchNo, bool lock)
{
    OfficeUse use;
    const qlonglong district = distNo.toLongLong();
    const qlonglong branch = branchNo.toLongLong();
    if (branch == 0) {
        use.branches = CountOf(connection,
                               QStringLiteral("SELECT COUNT(*) AS n FROM Districts WHERE DistNo = ? AND BranchNo <> 0"),
                               {district}, lock);
        use.counselors = CountOf(connection, QStringLiteral("SELECT COUNT(*) AS n FROM DRCounselors WHERE DistNo = ?"),
                                 {district}, lock);
    } else {
        use.counselors = CountOf(
            connection, QStringLiteral("SELECT COUNT(*) AS n FROM DRCounselors WHERE DistNo = ? AND BranchNo = ?"),
            {district, branch}, lock);
    }
    return use;
}

} // namespace

QString DistrictListSql() { return OfficeColumns() + QStringLiteral("WHERE BranchNo=0 ") + QStringLiteral("ORDER BY DistName "); }

QString BranchListSql()
{
    return OfficeColumns() + QStringLiteral("WHERE BranchNo<>0 ") + QStringLiteral("AND DistNo = ? ")
        + QStringLiteral("ORDER BY DistName ");
}

OfficeUse ReadOfficeUse(Connection& connection, const QVariant& distNo, const QVariant& branchNo)
{
    return ReadUse(connection, distNo, branchNo, false);
}

OfficeUse DeleteOfficeIfUnused(Connection& connection, const QVariant& distNo, const QVariant& branchNo,
                               const std::function<void()>& deleteRow)
{
    connection.BeginTrans();
    try {
        if (connection.GetBackend() == Backend::SQLite) {
            // A statement that changes nothing but takes the file's write
            // lock at once: another workstation's new branch waits.
            connection.Execute(QStringLiteral("UPDATE Districts SET DistNo = DistNo WHERE 1 = 0"));
        }
        const OfficeUse use = ReadUse(connection, distNo, branchNo, true);
        if (use.InUse()) {
            connection.RollbackTrans();
            return use;
        }
        deleteRow();
        connection.CommitTrans();
        return use;
    } catch (const DataError&) {
        try {
            connection.RollbackTrans();
        } catch (const DataError&) {
        }
        throw;
    }
}

QString OfficeInUseMessage(bool district, const OfficeUse& use)
{
    QStringList users;
    if (use.branches > 0)
        users << Counted(use.branches, QStringLiteral("branch office"), QStringLiteral("branch offices"));
    if (use.counselors > 0)
        users << Counted(use.counselors, QStringLiteral("counselor"), QStringLiteral("counselors"));
    return (district ? QStringLiteral("This district cannot be deleted.") : QStringLiteral("This branch cannot be deleted."))
        + vbCrLf + QStringLiteral("It still has ") + users.join(QStringLiteral(" and ")) + QStringLiteral(".");
}
