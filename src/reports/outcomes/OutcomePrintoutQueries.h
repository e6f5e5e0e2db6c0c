#pragma once

#include <QDate>
#include <QString>

// The statements of the client outcome printouts: the case closure (report
// 9), the job placement or retention record (12), the follow-up record (14)
// and the status report of authorized services (18), and every status
// report entered in a period (30). Each is built from the
// client, plan and authorization that the calling form shows, in the
// file-database dialect; the client number goes in through the quoting
// routine, never as typed.
//
// A person's name is its non-empty parts joined by one blank, so a missing
// first or last name leaves the other instead of an empty name. Each row
// carries the counselor, district and document number of its own
// authorization; a row without one still prints, with those empty.

// The newest closure of the plan (of any plan when none is chosen), or the
// client alone when there is none; CounselorName is the counselor of that
// closure's plan (PlanCounselorNameSQL), on the blank form of the plan chosen.
QString CaseClosureSQL(const QString& socSecNo, int serviceID);

// The client's placements of the plan, each with its employer, its
// authorization's counselor and district, and the client's income.
QString PlacementSQL(const QString& socSecNo, int serviceID);

// The client's follow-ups of the plan that belong to the authorization; for
// an authorization below 1, the follow-ups that have none.
QString FollowUpSQL(const QString& socSecNo, int serviceID, long authorizationID);

// The client's status report SEQUENCE of the plan (below 1: every status
// report of the plan), each with its authorization's district, counselor,
// document number and service dates; "<none>" for the district, counselor
// and document number of a report without one.
QString StatusReportSQL(const QString& socSecNo, int serviceID, long sequence = 0);

// Report 30: the status reports entered within the period, each with its
// client, plan, authorization, counselor and office. GroupKey is the status
// report's own number, so every report prints as a group of its own.
QString StatusReportAllSQL(const QDate& start, const QDate& end);
