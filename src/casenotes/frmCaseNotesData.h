#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QList>

#include <array>

struct LookupItem;

namespace platform {
class Connection;
}

// The case-note journal's statements and writes, without any window. Values
// are bound as parameters; the statements are in the file-database dialect.


// Every authorization of a client, whatever its program and dates, by
// document number: key ID, text DocNo. Binds the client.
QString ClientAuthorizationListSql();
QList<LookupItem> ClientAuthorizationItems(const QString& socSecNo);

// A client's notes in date and Sequence order, with the hidden key
// CaseNoteID. Binds the client; the view of own notes also binds the provider.
QString CaseNoteListSql(bool ownNotesOnly);
QVariantList CaseNoteListParameters(const QString& socSecNo, bool ownNotesOnly, long userID);

// The client's highest Sequence + 1 (MaxID; null when the client has no note).
// Binds the client's nine digits.
QString NextSequenceSql();
// The next note number of the client (formatted or plain digits): its highest
// Sequence + 1, 1 for its first note.
qint32 GetNextSequenceNo(const QString& socSecNo);

// The program a note counts for: its flag column and its pair of counts.
enum class CaseNoteProgram { None = 0, OST = 1, EPJDP = 2 };

// What a save writes of a note.
struct CaseNoteValues {
    QString socSecNo;  // nine digits; written with a new note only
    QDate date;
    long providerID = 0;
    // Evaluation, Student, JobRetention, PlacedRetained, EquipmentLoan,
    // OnSite, OnSiteTraining, in that order.
    std::array<bool, 7> flags{};
    CaseNoteProgram program = CaseNoteProgram::None;
    qint32 contacts = 0;
    qint32 units = 0;
    QString caseNote;
    QVariant authorizationID;  // null: no authorization
    QDateTime entryDate;
};

// The flag columns in the order of CaseNoteValues::flags.
const std::array<const char*, 7>& CaseNoteFlagColumns();

// Whose note may be changed: a note written by a provider only by that
// provider; a note without a provider only by an administrator.
struct CaseNoteOwner {
    QVariant providerID;  // as stored; null when the note has none
};
bool MayChangeCaseNote(const CaseNoteOwner& owner, long userID, int userType);

// The statements of a save and a delete. The program's six columns are
// written only when a program is chosen (the other program's pair as 0). A
// change and a delete name the note's own provider in their condition (or
// ask for a note without one), so another provider's note is never touched.
QString InsertCaseNoteSql(CaseNoteProgram program);
QVariantList InsertCaseNoteParameters(const CaseNoteValues& values, qint32 sequence);
QString UpdateCaseNoteSql(CaseNoteProgram program, bool ownerless);
QVariantList UpdateCaseNoteParameters(const CaseNoteValues& values, qlonglong caseNoteID, long ownerID, bool ownerless);
QString DeleteCaseNoteSql(bool ownerless);
QVariantList DeleteCaseNoteParameters(qlonglong caseNoteID, long ownerID, bool ownerless);

// Stores a new note under the client's next Sequence, read and inserted in
// one transaction (the number is read again after another workstation took
// it). Returns the CaseNoteID of the stored row.
qlonglong InsertCaseNote(platform::Connection& connection, const CaseNoteValues& values);
// Writes a note of the owner (ownerless: a note without a provider); false
// when no such note of that owner is stored.
bool UpdateCaseNote(platform::Connection& connection, qlonglong caseNoteID, long ownerID, bool ownerless,
                    const CaseNoteValues& values);
bool DeleteCaseNote(platform::Connection& connection, qlonglong caseNoteID, long ownerID, bool ownerless);
