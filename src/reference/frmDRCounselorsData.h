#pragma once

#include <QList>
#include <QString>

namespace platform { class Connection; }

// The department counselors screen's statements and setting, without any window.

// The e-mail domain a new counselor's address starts with ("@" + the domain),
// a setting of the installation (ReadCounselorEmailDomain).
extern QString gCounselorEmailDomain;

// Reads the installation's counselor e-mail domain into gCounselorEmailDomain
// (the machine-wide value "Counselor EMail Domain" of the program's key);
// without a stored value the domain stays as it is.
void ReadCounselorEmailDomain();
// The key path of that value.
QString CounselorSettingsPath();

// Every counselor, by name.
QString CounselorListSql();
// The selection lists: the counselors' job titles (key ID, text JobTitle)
// and the district offices (key DistNo, text DistName), each by name.
QString CounselorJobTitlesSql();
QString CounselorDistrictsSql();

// The branch offices of one district, by name; the district is bound (one parameter).
QString CounselorBranchesSql();

// A branch office as the branch list shows it.
struct BranchItem {
    int branchNo = 0;
    QString name;
};

// The branches of the district on the connection, by name: names trimmed,
// rows without a name left out. Throws DataError when they cannot be read.
QList<BranchItem> ReadBranches(platform::Connection& connection, int distNo);
