/*
 * Opens the record sets behind the intake form and reads the small values that go with them. Each
 * way of opening the clients first sets up a KeysetReading, which settles where the keys come
 * from, and then calls OpenIntakeKeyset, so the three differ only in that reading. A client just
 * added is moved to its place in name order by a binary search over the open rows. Where the
 * change counter or a field's description cannot be read, the caller gets an empty result instead
 * of an error.
 */
#include "intake/frmIntakeData.h"

#include "forms/statements/ClientNameOrder.h"
#include "forms/statements/FormsData.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/KeysetReading.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/CleanSQL.h"
#include "rules/SqlText.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QSqlQuery>

using namespace platform;

namespace {
std::unique_ptr<Recordset> OpenIntakeKeyset(const Session& session);
}

// Each control name has to match a combo box's object name, because FillLists finds the box by it
// and skips an entry whose box is not on the form. The key and text columns must be among those
// the entry's own statement selects.
const QList<IntakeLookup>& IntakeLookups()
{
    static const QList<IntakeLookup> lookups = {
        {QStringLiteral("cboMaritalID"), QStringLiteral("SELECT MaritalID, Status FROM MaritalStatus ORDER BY Status"),
         QStringLiteral("MaritalID"), QStringLiteral("Status")},
        {QStringLiteral("cboEthnicID"), QStringLiteral("SELECT EthnicID, Ethnicity FROM Ethnicities ORDER BY Ethnicity"),
         QStringLiteral("EthnicID"), QStringLiteral("Ethnicity")},
        {QStringLiteral("cboEducationID"),
         QStringLiteral("SELECT EducationID, EducationLevel FROM EducationLevels ORDER BY EducationLevel"),
         QStringLiteral("EducationID"), QStringLiteral("EducationLevel")},
        {QStringLiteral("cboCountyID"), QStringLiteral("SELECT CountyID, CountyName FROM Counties ORDER BY CountyName"),
         QStringLiteral("CountyID"), QStringLiteral("CountyName")},
        {QStringLiteral("cboBrailleID"), QStringLiteral("SELECT BrailleID, BrailleLevel FROM Braille ORDER BY BrailleLevel"),
         QStringLiteral("BrailleID"), QStringLiteral("BrailleLevel")},
    };
    return lookups;
}

std::unique_ptr<Recordset> OpenIntakeRows(const Session& session, const std::function<void(const HandleValue* values)>& each)
{
    // Every client by key in name order; a client's whole row is read when
    // the client is shown.
    const KeysetReading reading(CleanSQL(*session.gDataConnection, ClientListSql()), 2, each);
    // The reading is not passed on, yet it has to be alive while this call opens the set. It must
    // stay a named local: an unnamed temporary would be gone before this line.
    return OpenIntakeKeyset(session);
}

namespace {

std::unique_ptr<Recordset> OpenIntakeKeyset(const Session& session)
{
    auto rs = std::make_unique<Recordset>();
    // This order is the one the key statement of OpenIntakeRowOf uses too; change them together,
    // or the first client shown alone may not be the first of the whole set.
    rs->OpenKeyset(QStringLiteral("Intake"), QStringLiteral("SocSecNo"), QStringLiteral("LastName, FirstName"),
                   *session.gDataConnection, adLockOptimistic);
    return rs;
}

} // namespace

std::unique_ptr<Recordset> OpenIntakeRowOf(const Session& session, const QString& socSecNo)
{
    // The key as the one quoting routine writes it: the statement of a
    // reading of keys takes no parameter.
    const KeysetReading reading(
        socSecNo.isEmpty() ? QStringLiteral("SELECT TOP 1 SocSecNo FROM INTAKE ORDER BY LastName, FirstName")
                           : QStringLiteral("SELECT SocSecNo FROM INTAKE WHERE SocSecNo = %1").arg(QuoteSQL(socSecNo)),
        1, {});
    return OpenIntakeKeyset(session);
}

std::unique_ptr<Recordset> OpenIntakeRows(const Session& session, KeysRead& keys)
{
    const KeysetReading reading(keys);
    return OpenIntakeKeyset(session);
}

std::optional<qint64> ClientsChangeCounter(const Session& session)
{
    if (!session.gDataConnection || !session.gDataConnection->IsOpen())
        return {};
    try {
        QSqlQuery counter =
            session.gDataConnection->Run(QStringLiteral("SELECT Changes FROM ChangeCounters WHERE TableName = 'Intake'"), {}, true);
        // A missing row and a null both end as no counter, so a stored 0 stays distinct from
        // "none".
        if (counter.next() && !counter.value(0).isNull())
            return counter.value(0).toLongLong();
    } catch (const DataError&) {
    }
    return {};
}

namespace {

// Names as the rows are ordered where the database cannot be asked: a missing
// name first, then without regard to case.
int CompareNames(const QVariant& a, const QVariant& b)
{
    // Traced: null against "Lee" gives 0 - 1 = -1, so the missing name sorts first; "Lee" against
    // null gives 1, and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

} // namespace

void PlaceNewClientRow(const Session& session, Recordset& rows)
{
    // AbsolutePosition counts from 1, while ValueAt takes rows from 0.
    const long added = rows.AbsolutePosition() - 1;
    const int key = rows.FieldIndex(QStringLiteral("SocSecNo"));
    const int last = rows.FieldIndex(QStringLiteral("LastName")), first = rows.FieldIndex(QStringLiteral("FirstName"));
    // The search relies on every row before the added one being in order already. With 5 rows the
    // current one must therefore be index 4; otherwise nothing is moved.
    if (added < 0 || added != rows.RecordCount() - 1 || key < 0 || last < 0 || first < 0)
        return;
    const QString addedKey = rows.ValueAt(added, key).toString();
    const QVariant addedLast = rows.ValueAt(added, last), addedFirst = rows.ValueAt(added, first);
    // The first of the other rows that sorts after it (after those of the
    // same name), in the database's own order; by the names without regard
    // to case where the database cannot be asked.
    long low = 0, high = added;
    // Rows below low sort before the added one or equal to it, and rows from high up to the added
    // one sort after it. The added row is never compared with itself. With added = 4, mid is 2; if
    // the client sorts after that row, low becomes 3, mid is 3, and if it sorts before that one,
    // high becomes 3 and the row goes to index 3.
    while (low < high) {
        const long mid = low + (high - low) / 2;
        int order = 0;
        // The choice is made afresh at each step, so one comparison without an answer falls back
        // to the names for that step alone.
        if (const std::optional<int> stored = StoredNameOrder(session, addedKey, rows.ValueAt(mid, key).toString())) {
            order = *stored;
        } else {
            order = CompareNames(addedLast, rows.ValueAt(mid, last));
            if (order == 0)
                order = CompareNames(addedFirst, rows.ValueAt(mid, first));
        }
        if (order < 0)
            high = mid;
        else
            low = mid + 1;
    }
    // When no row sorts after the new client, low has reached added, which is the place it already
    // holds.
    PlaceCurrentRow(rows, low);
}

std::unique_ptr<Recordset> OpenClientRows(const Session& session, ClientTable table, const QString& socSecNo)
{
    QString sql;
    switch (table) {
    case ClientTable::Employers:
        sql = QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = ? ORDER BY HireDate DESC");
        break;
    case ClientTable::Income:
        // No order is given here, so the statement promises none for income rows, unlike the other
        // two tables.
        sql = QStringLiteral("SELECT * FROM Income WHERE SocSecNo = ? ");
        break;
    case ClientTable::Technology:
        sql = QStringLiteral("SELECT * FROM Technology WHERE SocSecNo = ? ORDER BY Location");
        break;
    }
    auto rs = std::make_unique<Recordset>();
    rs->Open(sql, *session.gDataConnection, adOpenKeyset, adLockOptimistic, {socSecNo});
    return rs;
}

QString FieldRuleDescription(const QString& formName, const QString& fieldName)
{
    try {
        Recordset rule;
        // The rules are read through gControlDB, not through the session's data connection.
        rule.Open(QStringLiteral("SELECT Description FROM FormFieldsDisabled WHERE FormName = ? AND FieldName = ?"),
                  *gControlDB, adOpenForwardOnly, adLockReadOnly, {formName, fieldName});
        if (!rule.Eof())
            return rule.Value(0).toString();
    } catch (const DataError&) {
    }
    return {};
}
