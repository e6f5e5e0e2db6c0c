#pragma once

#include "state/UserType.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QList>

#include <optional>
#include <utility>

struct LookupItem;

namespace platform {
class Connection;
}

// The case-note journal's statements, without any window. Values are bound
// as parameters; the statements are in the file-database dialect. The notes
// themselves are written through the record-form template's save and delete.


// Every authorization of a client, whatever its program and dates, by
// document number: key ID, text DocNo. Binds the client.
QString ClientAuthorizationListSql();
QList<LookupItem> ClientAuthorizationItems(platform::Connection& data, const QString& socSecNo);

// A client's notes in date and Sequence order, with the hidden key
// CaseNoteID. Binds the client; the view of own notes also binds the provider.
QString CaseNoteListSql(bool ownNotesOnly);
QVariantList CaseNoteListParameters(const QString& socSecNo, bool ownNotesOnly, long userID);
// The same notes without their text, which can be long: the journal pages
// through these and reads a note's text (CaseNoteTextSql) when it shows it.
// Binds as CaseNoteListSql.
QString CaseNotePagesSql(bool ownNotesOnly);
// The text of one note, with its key and provider (checked when the text is
// saved), to be shown and saved. Binds CaseNoteID.
QString CaseNoteTextSql();

// The program a note counts for: its flag column and its pair of counts.
enum class CaseNoteProgram { None = 0, OST = 1, EPJDP = 2 };

// The six program columns a save writes, with their values: the chosen
// program's flag true with its contacts and units, the other program's flag
// false with 0 and 0. None without a program: the note keeps what it has.
QList<std::pair<QString, QVariant>> ProgramColumnValues(CaseNoteProgram program, qint32 contacts, qint32 units);

// Whose note may be changed: a note written by a provider only by that
// provider; a note without a provider only by an administrator.
struct CaseNoteOwner {
    QVariant providerID;  // as stored; null when the note has none
};
bool MayChangeCaseNote(const CaseNoteOwner& owner, long userID, UserType userType);

// The provider of a stored note. Binds CaseNoteID.
QString CaseNoteOwnerSql();
// The owner of the note as stored now; nothing when the note is gone. Read
// inside the delete's transaction, it stays locked until the delete
// (Connection::LockingRead), so the note cannot change hands between.
std::optional<CaseNoteOwner> ReadCaseNoteOwner(platform::Connection& connection, qlonglong caseNoteID);
