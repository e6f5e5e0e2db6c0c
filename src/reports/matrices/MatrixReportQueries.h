#pragma once

#include <QDate>
#include <QString>

// The statements of the service matrices: one row per client with the number
// of the client's case notes of the period in each kind of service, written
// in the file-database dialect.
//
// A row is one client (two clients of the same name are two rows), in the
// order of the client's last and first name. Only notes with a provider
// count; the period holds the whole of both its days (a time of day on the
// last day counts). A note counts under CSC when it
// carries an authorization (an ID above 0), else under FFS. A flag or a
// number that a note leaves empty counts as 0, so a note that records only
// one program's contacts or units still adds them. The columns are named as
// the matrix layouts bind them (ClientLastName, TotCSC, TotOSTUnits, ...).

// Report 1: the notes of provider USERID, with the provider's names, ID and
// FullName ("First Last", or the part that is there).
QString MyClientsMatrixSQL(long userID, const QDate& start, const QDate& end);

// Reports 4 and 5: every provider's notes.
QString ServiceMatrixSQL(const QDate& start, const QDate& end);

// Report 31: the clients with a job retention or placement note in the
// period; TotCSC counts the client's notes when the client's intake is marked
// CSC, TotFFS when it is not.
QString PlacementMatrixSQL(const QDate& start, const QDate& end);
