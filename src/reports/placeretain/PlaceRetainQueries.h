#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform { class Connection; }

// The statements of the two placement and retention lists: one row for every
// current job (an Employers row without TermDate) of every client whose date
// of current services lies in the period, both ends included, with the job,
// the wages and the client's income. Report 34 (the department's version)
// lists only fee-type CSC clients, ordered by name; report 35 lists every
// client, ordered by disability. A client without an Employers row gives no
// row; a client without an Income row gives empty income columns. ClientName
// is "Last, First", or the one part that is there.
QString PlaceRetainDepartmentSQL(const QDate& start, const QDate& end);
QString PlaceRetainAllClientsSQL(const QDate& start, const QDate& end);

// The counselors of the client's authorizations that overlap the period
// (an authorization without an end date is still running; one without
// either date counts for no period): each name once, without empty ones,
// sorted by character code (capitals before small letters).
QString DRCounselorNamesSQL(const QDate& start, const QDate& end);
// Read on DATA (the run's connection).
QStringList DRCounselorNames(platform::Connection& data, const QString& socSecNo, const QDate& start, const QDate& end);

// The same names joined by "; "; an empty text when there are none. A query
// that fails raises its error (the report run then says so).
QString getDRCounselorNames(platform::Connection& data, const QString& socSecNo, const QDate& start, const QDate& end);
