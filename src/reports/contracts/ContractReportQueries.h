#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The statements of the two contract performance reports: report 24 for the
// OST contract (service 1, the department's code 40) and report 25 for the
// EPJDP contract (service 2, code 69), in the file-database dialect.
//
// A case note counts for a contract when its authorization carries the
// contract's service code and its date lies in the period (both whole days
// included, whatever the time of day). Its contacts and units are its OST
// and its EPJDP counts added (a note under an OST authorization may count
// EPJDP time, and the other way round); a count left empty on a note counts
// as 0, so every note adds what it holds. The statements carry no typed text: the service code is one of
// two fixed digits and the dates come from the report's calendars.

// The service's name as the report header prints it: "OST (40)" for code 1,
// "EPJDP (69)" for code 2 (a text code is read as a number), empty otherwise.
QString ContractServiceName(const QVariant& serviceCode);

// The detail of the report: one row per client and authorization with notes
// in the period, with the contacts and units summed, the authorization's
// counselor, the counselor's office, the service period
// ("mm/dd/yyyy - mm/dd/yyyy") and the document number. Columns ServiceCode,
// LastName, FirstName, Contacts, Units, CounselorName, DistName, ServiceDate,
// DocNo; ordered by client name and document number.
QString ContractReportSQL(int serviceID, const QDate& start, const QDate& end);

// The contract's goals: ContractNumber, CSCTotalClients, CSCClientsMonth of
// the service's Contracts row.
QString ContractGoalsReportSQL(int serviceID);

// The distinct clients (StateAuthorization.SocSecNo) with a note of the
// contract from FROM through END, one row each.
QString ContractClientsSQL(int serviceID, const QDate& from, const QDate& end);

// The contacts and units of all the contract's notes in the period, one row
// (columns Contacts and Units; empty when there is no note).
QString ContractSumsSQL(int serviceID, const QDate& start, const QDate& end);
