/*
 * Builds the SQL for the two office lists and finds out whether an office may be deleted.
 * Districts and branches share the Districts table and are told apart by BranchNo being 0 or not,
 * a rule each query here that reads that table repeats. ReadOfficeUse gathers the counts through
 * locking reads, and OfficeInUseMessage turns them into a sentence.
 */
#include "reference/frmDistrictsData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/MessageState.h"

using namespace platform;

namespace {

// Both lists share these columns, so either tab's fields can bind to the same names. The trailing
// space lets a WHERE clause be appended directly.
QString OfficeColumns()
{
    return QStringLiteral("SELECT DistNo, BranchNo, DistName, Address1, Address2, City, ")
        + QStringLiteral("State, ZIP, Phone1, Phone2, FAX ") + QStringLiteral("FROM Districts ");
}

// Inside the delete's transaction what is counted stays as counted: no other
// workstation adds a branch or a counselor until the transaction ends.
long CountOf(Connection& connection, const QString& table, const QString& sql, const QVariantList& parameters)
{
    Recordset rs;
    rs.Open(connection.LockingRead(table, sql), connection, adOpenForwardOnly, adLockReadOnly, parameters);
    // COUNT(*) gives one row even when nothing matches; the 0 covers a recordset that comes back
    // without one.
    return rs.Eof() ? 0 : static_cast<long>(rs.Value(0).toLongLong());
}

// Counted(1, ...) gives "1 counselor", Counted(2, ...) gives "2 counselors"; 0 would take the
// plural.
QString Counted(long n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

} // namespace

OfficeUse ReadOfficeUse(Connection& connection, const QVariant& distNo, const QVariant& branchNo)
{
    OfficeUse use;
    const qlonglong district = distNo.toLongLong();
    const qlonglong branch = branchNo.toLongLong();
    // A null BranchNo converts to 0 and is therefore counted as a district.
    if (branch == 0) {
        use.branches = CountOf(connection, QStringLiteral("Districts"),
                               QStringLiteral("SELECT COUNT(*) AS n FROM Districts WHERE DistNo = ? AND BranchNo <> 0"),
                               {district});
        use.counselors = CountOf(connection, QStringLiteral("DRCounselors"),
                                 QStringLiteral("SELECT COUNT(*) AS n FROM DRCounselors WHERE DistNo = ?"), {district});
    } else {
        // Branches stays 0, as no office hangs below a branch. Both numbers are needed, because a
        // BranchNo is unique just within its district.
        use.counselors = CountOf(
            connection, QStringLiteral("DRCounselors"),
            QStringLiteral("SELECT COUNT(*) AS n FROM DRCounselors WHERE DistNo = ? AND BranchNo = ?"), {district, branch});
    }
    return use;
}

QString DistrictListSql() { return OfficeColumns() + QStringLiteral("WHERE BranchNo=0 ") + QStringLiteral("ORDER BY DistName "); }

QString BranchListSql()
{
    return OfficeColumns() + QStringLiteral("WHERE BranchNo<>0 ") + QStringLiteral("AND DistNo = ? ")
        + QStringLiteral("ORDER BY DistName ");
}

// Call it when use.InUse() holds: with both counts 0 the sentence would name nothing. Two branches
// and one counselor give "It still has 2 branch offices and 1 counselor."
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
