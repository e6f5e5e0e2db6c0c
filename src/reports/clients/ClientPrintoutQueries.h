#pragma once

#include <QString>

// The statements of the printouts of one client's record, built for the
// client the report was asked for, in the file-database dialect. The client
// number goes in through the quoting routine, so it can never end the literal.

// Report 2: the client with the newest release of information, or the client
// alone when none is recorded.
QString ReleaseInfoSQL(const QString& socSecNo);

// Report 8: the client with the newest photo release, or the client alone.
QString ReleasePhotoSQL(const QString& socSecNo);

// Report 11: the client's intake row with the county name (County) and the
// marital status text (Marital).
QString IntakeRecordSQL(const QString& socSecNo);

// The statements of the intake printout's sub-reports for the client.
QString IntakeTechnologySQL(const QString& socSecNo, int location);  // 1 home, 2 work
QString IntakeEmployersSQL(const QString& socSecNo, bool current);   // current: no TermDate
QString IntakeAuthorizationsSQL(const QString& socSecNo);
QString IntakeIncomeSQL(const QString& socSecNo);
