#include "casenotes/frmCaseNotesData.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/VbFunctions.h"
#include "rules/Lookups.h"
#include "state/DataAccessState.h"

#include <QStringList>

using namespace platform;

namespace {

// How often a new note is tried again after another workstation took its number.
constexpr int kInsertAttempts = 10;

QString Digits(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// The six program columns a save writes for the chosen program, in order.
const QStringList& ProgramColumns()
{
    static const QStringList columns{QStringLiteral("OST"),   QStringLiteral("OSTContacts"),   QStringLiteral("OSTUnits"),
                                     QStringLiteral("EPJDP"), QStringLiteral("EPJDPContacts"), QStringLiteral("EPJDPUnits")};
    return columns;
}

QVariantList ProgramValues(const CaseNoteValues& v)
{
    const bool ost = v.program == CaseNoteProgram::OST;
    const qint32 contacts = v.contacts;
    const qint32 units = v.units;
    return {ost, ost ? contacts : 0, ost ? units : 0, !ost, ost ? 0 : contacts, ost ? 0 : units};
}

// The columns every save writes, after the program's.
QStringList SavedColumns(CaseNoteProgram program)
{
    QStringList columns{QStringLiteral("ProviderID"), QStringLiteral("[Date]")};
    for (const char* flag : CaseNoteFlagColumns())
        columns << QString::fromLatin1(flag);
    if (program != CaseNoteProgram::None)
        columns << ProgramColumns();
    columns << QStringLiteral("CaseNote") << QStringLiteral("AuthorizationID") << QStringLiteral("EntryDate");
    return columns;
}

QVariantList SavedValues(const CaseNoteValues& v)
{
    QVariantList values{qlonglong(v.providerID), v.date.isValid() ? QVariant(v.date) : QVariant()};
    for (bool flag : v.flags)
        values << flag;
    if (v.program != CaseNoteProgram::None)
        values << ProgramValues(v);
    const QVariant authorization = v.authorizationID.isNull() ? QVariant() : QVariant(v.authorizationID.toLongLong());
    values << v.caseNote << authorization << v.entryDate;
    return values;
}

QString OwnerCondition(bool ownerless)
{
    return ownerless ? QStringLiteral("AND ProviderID IS NULL") : QStringLiteral("AND ProviderID = ?");
}

qint32 ReadNextSequence(Connection& connection, const QString& sql, const QString& socSecNo)
{
    Recordset rs;
    rs.Open(sql, connection, adOpenStatic, adLockReadOnly, {socSecNo});
    qint32 next = 1;
    if (!rs.Eof()) {
        const QVariant maxId = rs.Value(QStringLiteral("MaxID"));
        if (!vb::IsNull(maxId))
            next = maxId.toInt();
    }
    rs.Close();
    return next;
}

} // namespace

QString ClientAuthorizationListSql()
{
    return QStringLiteral("SELECT ID, DocNo ") + QStringLiteral("FROM StateAuthorization ")
        + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("ORDER BY DocNo");
}

QList<LookupItem> ClientAuthorizationItems(const QString& socSecNo)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(ClientAuthorizationListSql(), *gDataConnection, adOpenStatic, adLockReadOnly, {socSecNo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant docNo = rs.Value(QStringLiteral("DocNo"));
        items.append({vb::IsNull(docNo) ? QString() : docNo.toString(), long(rs.Value(QStringLiteral("ID")).toLongLong())});
    }
    rs.Close();
    return items;
}

QString CaseNoteListSql(bool ownNotesOnly)
{
    QString sql = QStringLiteral("SELECT CaseNoteID, SocSecNo, ") + QStringLiteral("ProviderID, [Date], Sequence, ")
        + QStringLiteral("Evaluation, Student, JobRetention, ") + QStringLiteral("PlacedRetained, EquipmentLoan, OnSite, ")
        + QStringLiteral("OnSiteTraining, OST, OSTContacts, OSTUnits, ")
        + QStringLiteral("EPJDP, EPJDPContacts, EPJDPUnits, CaseNote, CSCorCOR, ")
        + QStringLiteral("FeeType, Category, AuthorizationID, EntryDate ") + QStringLiteral("FROM CaseNotes ")
        + QStringLiteral("WHERE SocSecNo = ? ");
    if (ownNotesOnly)
        sql += QStringLiteral("AND ProviderID = ? ");
    return sql + QStringLiteral("ORDER BY [Date], Sequence");
}

QVariantList CaseNoteListParameters(const QString& socSecNo, bool ownNotesOnly, long userID)
{
    if (ownNotesOnly)
        return {socSecNo, qlonglong(userID)};
    return {socSecNo};
}

QString NextSequenceSql()
{
    return QStringLiteral("SELECT MAX(Sequence) + 1 AS MaxID ") + QStringLiteral("FROM CaseNotes ")
        + QStringLiteral("WHERE SocSecNo = ? ");
}

qint32 GetNextSequenceNo(const QString& socSecNo)
{
    return ReadNextSequence(*gDataConnection, NextSequenceSql(), Digits(socSecNo));
}

const std::array<const char*, 7>& CaseNoteFlagColumns()
{
    static const std::array<const char*, 7> columns{"Evaluation",    "Student", "JobRetention",  "PlacedRetained",
                                                    "EquipmentLoan", "OnSite",  "OnSiteTraining"};
    return columns;
}

bool MayChangeCaseNote(const CaseNoteOwner& owner, long userID, int userType)
{
    if (vb::IsNull(owner.providerID))
        return userType == 9;  // a note of nobody: administrators only
    return owner.providerID.toLongLong() == userID;
}

QString InsertCaseNoteSql(CaseNoteProgram program)
{
    const QStringList columns = QStringList{QStringLiteral("SocSecNo"), QStringLiteral("Sequence")} + SavedColumns(program);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO CaseNotes (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QVariantList InsertCaseNoteParameters(const CaseNoteValues& values, qint32 sequence)
{
    return QVariantList{Digits(values.socSecNo), sequence} + SavedValues(values);
}

QString UpdateCaseNoteSql(CaseNoteProgram program, bool ownerless)
{
    QStringList sets;
    for (const QString& column : SavedColumns(program))
        sets << column + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE CaseNotes SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CaseNoteID = ? ")
        + OwnerCondition(ownerless);
}

QVariantList UpdateCaseNoteParameters(const CaseNoteValues& values, qlonglong caseNoteID, long ownerID, bool ownerless)
{
    QVariantList parameters = SavedValues(values);
    parameters << caseNoteID;
    if (!ownerless)
        parameters << qlonglong(ownerID);
    return parameters;
}

QString DeleteCaseNoteSql(bool ownerless)
{
    return QStringLiteral("DELETE FROM CaseNotes WHERE CaseNoteID = ? ") + OwnerCondition(ownerless);
}

QVariantList DeleteCaseNoteParameters(qlonglong caseNoteID, long ownerID, bool ownerless)
{
    if (ownerless)
        return {caseNoteID};
    return {caseNoteID, qlonglong(ownerID)};
}

qlonglong InsertCaseNote(Connection& connection, const CaseNoteValues& values)
{
    const QString client = Digits(values.socSecNo);
    qint32 lastTried = 0;
    for (int attempt = 1;; ++attempt) {
        connection.BeginTrans();
        try {
            // The client's notes stay locked while the highest number is read,
            // so a second workstation waits instead of computing the same one.
            const QString nextSql = connection.LockingRead(QStringLiteral("CaseNotes"), NextSequenceSql());
            qint32 sequence = ReadNextSequence(connection, nextSql, client);
            if (attempt > 1)
                sequence = std::max(sequence, lastTried + 1);
            lastTried = sequence;
            connection.Execute(InsertCaseNoteSql(values.program), InsertCaseNoteParameters(values, sequence));
            Recordset rs;
            rs.Open(QStringLiteral("SELECT CaseNoteID FROM CaseNotes WHERE SocSecNo = ? AND Sequence = ?"), connection,
                    adOpenStatic, adLockReadOnly, {client, sequence});
            const qlonglong id = rs.Eof() ? 0 : rs.Value(0).toLongLong();
            rs.Close();
            connection.CommitTrans();
            return id;
        } catch (const DataError& e) {
            connection.RollbackTrans();
            // Another workstation stored the number first, or the server broke
            // a deadlock at once: the whole attempt again. A lock not granted
            // within the busy timeout is told, not waited out again.
            if ((e.Number() == err::DuplicateKey || e.Number() == err::WriteConflict) && attempt < kInsertAttempts)
                continue;
            throw;
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
    }
}

bool UpdateCaseNote(Connection& connection, qlonglong caseNoteID, long ownerID, bool ownerless, const CaseNoteValues& values)
{
    if (connection.Execute(UpdateCaseNoteSql(values.program, ownerless),
                           UpdateCaseNoteParameters(values, caseNoteID, ownerID, ownerless))
        > 0)
        return true;
    // A server counts only the rows whose values changed: a save that changed
    // nothing of the owner's note is no refusal.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM CaseNotes WHERE CaseNoteID = ? AND ProviderID = ?"), connection,
            adOpenStatic, adLockReadOnly, {caseNoteID, qlonglong(values.providerID)});
    const bool stored = !rs.Eof() && rs.Value(0).toLongLong() > 0;
    rs.Close();
    return stored;
}

bool DeleteCaseNote(Connection& connection, qlonglong caseNoteID, long ownerID, bool ownerless)
{
    return connection.Execute(DeleteCaseNoteSql(ownerless), DeleteCaseNoteParameters(caseNoteID, ownerID, ownerless)) > 0;
}
