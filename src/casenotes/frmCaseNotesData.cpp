/*
 * Supplies the SQL text, bound values and ownership rules behind the case-note journal. One
 * builder makes both note queries, so the list with the text and the page list without it share
 * their columns, filter and order, and CaseNoteListParameters gives the values in the order in
 * which their placeholders stand. A chosen program is turned into column values here, and the
 * stored provider, read through a locking statement, feeds the decision whether a note may be
 * changed.
 */
#include "casenotes/frmCaseNotesData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "rules/Lookups.h"
#include "state/DataAccessState.h"

using namespace platform;

QString ClientAuthorizationListSql()
{
    return QStringLiteral("SELECT ID, DocNo ") + QStringLiteral("FROM StateAuthorization ")
        + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("ORDER BY DocNo");
}

QList<LookupItem> ClientAuthorizationItems(Connection& data, const QString& socSecNo)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(ClientAuthorizationListSql(), data, adOpenStatic, adLockReadOnly, {socSecNo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant docNo = rs.Value(QStringLiteral("DocNo"));
        // An authorization without a document number stays in the list with empty text, so its key
        // can still be matched to a note that holds it.
        items.append({vb::IsNull(docNo) ? QString() : docNo.toString(), long(rs.Value(QStringLiteral("ID")).toLongLong())});
    }
    rs.Close();
    return items;
}

namespace {

QString NotesSql(bool ownNotesOnly, bool withText)
{
    QString sql = QStringLiteral("SELECT CaseNoteID, SocSecNo, ") + QStringLiteral("ProviderID, [Date], Sequence, ")
        + QStringLiteral("Evaluation, Student, JobRetention, ") + QStringLiteral("PlacedRetained, EquipmentLoan, OnSite, ")
        + QStringLiteral("OnSiteTraining, OST, OSTContacts, OSTUnits, ")
        + QStringLiteral("EPJDP, EPJDPContacts, EPJDPUnits, ") + (withText ? QStringLiteral("CaseNote, ") : QString())
        + QStringLiteral("CSCorCOR, ") + QStringLiteral("FeeType, Category, AuthorizationID, EntryDate ")
        + QStringLiteral("FROM CaseNotes ") + QStringLiteral("WHERE SocSecNo = ? ");
    // Adds a second placeholder after SocSecNo. CaseNoteListParameters must be called with the
    // same flag, or the number of bound values no longer fits the statement.
    if (ownNotesOnly)
        sql += QStringLiteral("AND ProviderID = ? ");
    return sql + QStringLiteral("ORDER BY [Date], Sequence");
}

} // namespace

QString CaseNoteListSql(bool ownNotesOnly) { return NotesSql(ownNotesOnly, true); }

QString CaseNotePagesSql(bool ownNotesOnly) { return NotesSql(ownNotesOnly, false); }

QString CaseNoteTextSql() { return QStringLiteral("SELECT CaseNoteID, ProviderID, CaseNote FROM CaseNotes WHERE CaseNoteID = ?"); }

QVariantList CaseNoteListParameters(const QString& socSecNo, bool ownNotesOnly, long userID)
{
    if (ownNotesOnly)
        return {socSecNo, qlonglong(userID)};
    return {socSecNo};
}

QList<std::pair<QString, QVariant>> ProgramColumnValues(CaseNoteProgram program, qint32 contacts, qint32 units)
{
    if (program == CaseNoteProgram::None)
        return {};
    // OST with 3 contacts and 5 units gives true, 3, 5 and then false, 0, 0; EPJDP with the same
    // counts gives false, 0, 0 and then true, 3, 5. Writing both halves clears the old counts when
    // a note changes program.
    const bool ost = program == CaseNoteProgram::OST;
    return {{QStringLiteral("OST"), ost},
            {QStringLiteral("OSTContacts"), ost ? contacts : 0},
            {QStringLiteral("OSTUnits"), ost ? units : 0},
            {QStringLiteral("EPJDP"), !ost},
            {QStringLiteral("EPJDPContacts"), ost ? 0 : contacts},
            {QStringLiteral("EPJDPUnits"), ost ? 0 : units}};
}

bool MayChangeCaseNote(const CaseNoteOwner& owner, long userID, UserType userType)
{
    if (vb::IsNull(owner.providerID))
        return userType == UserType::Administrator;  // a note of nobody: administrators only
    // Administrators get no exception here: a note stored with provider 12 is refused to user 5
    // whatever the user type.
    return owner.providerID.toLongLong() == userID;
}

QString CaseNoteOwnerSql() { return QStringLiteral("SELECT ProviderID FROM CaseNotes WHERE CaseNoteID = ?"); }

std::optional<CaseNoteOwner> ReadCaseNoteOwner(Connection& connection, qlonglong caseNoteID)
{
    Recordset rs;
    rs.Open(connection.LockingRead(QStringLiteral("CaseNotes"), CaseNoteOwnerSql()), connection, adOpenStatic,
            adLockReadOnly, {caseNoteID});
    // Stays empty only when no row is found. A row with a null ProviderID still yields an owner,
    // which MayChangeCaseNote then judges by its administrator rule, so the two results must be
    // kept apart.
    std::optional<CaseNoteOwner> owner;
    if (!rs.Eof())
        owner = CaseNoteOwner{rs.Value(QStringLiteral("ProviderID"))};
    rs.Close();
    return owner;
}
