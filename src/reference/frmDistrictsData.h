#pragma once

#include <QString>
#include <QVariant>

namespace platform { class Connection; }

// The district and branch offices screen's statements on Districts, without
// any window. A district office is the row whose BranchNo is 0; its branch
// offices are the rows with its DistNo and a BranchNo of their own.

// Every district office, in name order.
QString DistrictListSql();
// The branch offices of one district (the district's number is bound), in name order.
QString BranchListSql();

// What still refers to an office: its branch offices (for a district) and
// the counselors who name it.
struct OfficeUse {
    long branches = 0;
    long counselors = 0;
    bool InUse() const { return branches > 0 || counselors > 0; }
};

// Reads what refers to the office DISTNO/BRANCHNO (BranchNo 0: the
// district itself, with its branches and every counselor of the district).
// Inside a transaction the rows counted stay locked until it ends.
OfficeUse ReadOfficeUse(platform::Connection& connection, const QVariant& distNo, const QVariant& branchNo);

// Why an office that is still used cannot be deleted, naming what uses it.
QString OfficeInUseMessage(bool district, const OfficeUse& use);
