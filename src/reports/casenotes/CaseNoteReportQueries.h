#pragma once

#include <QDate>
#include <QString>

// The statements of the case-note listings, in the file-database dialect:
//   6  the one note shown on the case-notes screen (its client and sequence),
//   7  the client's notes of the period, every provider,
//   26 the client's notes of the period written by the signed-in user,
//   28 every note of the period, client by client,
//   27 every note of the period, provider by provider and client by client,
//   29 the billing review (one statement per program, read by its layout).
// The client number goes in through the quoting routine; numbers and dates
// are written by the program, never typed text. A period runs from the start
// date to the whole of the end date.
//
// A person's name leaves out a missing part: "Adams, Ann", "Adams" or "Ann";
// a note without a client row has an empty client name. Listings of several
// clients order them by name and then by number, so the notes of two clients
// of one name never mix: the layouts group by the number (SocSecNo).
// Listings of several providers (27, 29) order them the same way, by name
// and then by key, and their layouts group by the key (ProviderID).

// The note listings of rptCaseNotes, each ordered by document number, date
// and sequence (28 by client first).
// Report 6: SOCSECNO's note SEQUENCE, whatever its date.
QString CurrentCaseNoteSQL(const QString& socSecNo, long sequence);
// Report 7: SOCSECNO's notes of the period, every provider's.
QString ClientCaseNotesSQL(const QString& socSecNo, const QDate& start, const QDate& end);
// Report 26: SOCSECNO's notes of the period written by USERID.
QString MyCaseNotesSQL(const QString& socSecNo, long userID, const QDate& start, const QDate& end);
// Report 28: every client's notes of the period, client by client (each by
// name, then by number).
QString CaseNotesByClientSQL(const QDate& start, const QDate& end);

// Report 27: every note of the period, ordered by provider and client (each
// by name, then by key), document number, date and sequence.
QString CaseNotesAllSQL(const QDate& start, const QDate& end);

// The billing review of one program ("EPJDP" or "OST"): a row for every
// pair of a note of the program recorded without an authorization and an
// authorization of the same client and program (service code "2" EPJDP, "1"
// OST) whose months, from the first of its start month to the last of its
// end month, hold the note's date. All clients, providers and dates,
// ordered by provider and client (each first name first, then its key),
// date, sequence and document number.
QString BillingReviewSQL(const QString& program);
