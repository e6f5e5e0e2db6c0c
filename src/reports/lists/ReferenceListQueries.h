#pragma once

#include <QDate>
#include <QString>

// The statements of the list reports, in the file-database dialect: the staff
// list (report 3), the error log of the legacy import (10), the department's
// offices with their active counselors (13), the active counselors (15) and
// the CSC clients whose current service began in the period (32), narrowed
// to those served in the year after it (33). Only reports 32 and 33 take
// anything from the report context: the period's dates, formatted by the
// program. A person's name is its non-empty parts joined by one blank, so a
// missing first or last name leaves the other.

// Every user whose type is above 0, active or not, with the job title, by
// last and first name.
QString StaffListSQL();

// Every logged import error with its code's description (empty for a code
// without one) and the client's name (empty when the client was not
// imported), by description, then first and last name, then as logged; the
// log's own number (ErrorID, never empty) lets the layout count every row.
QString ImportErrorsSQL();

// One row per active counselor whose office is in Districts, with the
// office's name, address and numbers, by district, branch and counselor.
QString DistrictsSQL();

// Every active counselor by name, with the office where there is one.
QString CounselorsSQL();

// Report 32: the CSC clients whose DateCurrSrv lies from START through END,
// once per authorization of the client, with the providers of their plans.
// Report 33: those of them with a case note dated from END (included) to a
// year after END (excluded), once per authorization of such a note. Rows of
// one client stay together, by last name, first name and client.
QString ExpiredIntakesSQL(const QDate& start, const QDate& end);
QString ServedAfterPeriodSQL(const QDate& start, const QDate& end);
