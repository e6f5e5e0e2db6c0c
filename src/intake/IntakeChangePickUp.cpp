#include "intake/IntakeChangePickUp.h"

#include "forms/clientlist/ClientList.h"
#include "forms/window/DataControls.h"
#include "intake/IntakeRules.h"
#include "intake/frmIntakeData.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/Session.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace platform;

namespace {

constexpr int kIntakeTabs[] = {0, 1, 2, 3, 5, 6};

// What the clients' change counter counts of a row: its key and names.
QVariantList CountedColumns(Recordset& rows)
{
    QVariantList values;
    for (const char* column : {"SocSecNo", "LastName", "FirstName"})
        values << ColumnValue(rows, QString::fromLatin1(column));
    return values;
}

// Whether the counter's trigger counts a change from BEFORE to AFTER: a value
// that became null or stopped being so, or whose characters differ at all
// (a change of letter case too).
bool CountedChange(const QVariantList& before, const QVariantList& after)
{
    if (before.size() != after.size())
        return true;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i].isNull() != after[i].isNull())
            return true;
        if (!before[i].isNull() && before[i].toString() != after[i].toString())
            return true;
    }
    return false;
}

} // namespace

IntakeChangePickUp::IntakeChangePickUp(RecordForm& form, FormRecordState& state, Quietly quietly)
    : m_form(form), m_state(state), m_quietly(std::move(quietly))
{
}

void IntakeChangePickUp::RowsToBeRead() { m_counter = ClientsChangeCounter(m_form.CurrentSession()); }

void IntakeChangePickUp::EditStarts(Recordset& rows)
{
    m_namesBefore.clear();
    if (rows.IsOpen() && !rows.Eof() && !rows.Bof())
        m_namesBefore = CountedColumns(rows);
}

void IntakeChangePickUp::Saved(Recordset& rows, bool adding)
{
    if (!m_counter)
        return;
    if (adding) {
        ++*m_counter;
    } else if (!m_namesBefore.isEmpty() && rows.IsOpen() && !rows.Eof() && !rows.Bof()) {
        if (CountedChange(m_namesBefore, CountedColumns(rows)))
            ++*m_counter;
    }
    m_namesBefore.clear();
}

void IntakeChangePickUp::BeforeCommand(int tab, RecordForm::Command command, int index)
{
    const qint16 mode = m_state.mode[static_cast<size_t>(tab)];
    if (m_counter && mode != ModeModify && mode != ModeNew && gIntakeRecordset && gIntakeRecordset->IsOpen()) {
        const std::optional<qint64> now = ClientsChangeCounter(m_form.CurrentSession());
        if (now && *now != *m_counter) {
            m_counter = now;
            ReadAgain(command == RecordForm::Command::Navigate ? index : 0);
        }
    }
    if (command == RecordForm::Command::Modify && gIntakeRecordset)
        EditStarts(*gIntakeRecordset);
}

void IntakeChangePickUp::ReadAgain(int move)
{
    try {
        QString shown;
        long at = 0;
        if (!gIntakeRecordset->Eof() && !gIntakeRecordset->Bof()) {
            shown = ColumnValue(*gIntakeRecordset, QStringLiteral("SocSecNo")).toString();
            at = gIntakeRecordset->AbsolutePosition();
        }
        // Every client's key and list item again from one reading; the
        // rows read before go first.
        gIntakeRecordset = std::make_unique<Recordset>();
        std::unique_ptr<Recordset> rows;
        m_quietly([this, &rows] {
            const Session& session = m_form.CurrentSession();
            ReloadClientListWith(session, [&session, &rows](const ClientRowSink& add) { rows = OpenIntakeRows(session, add); });
        });
        if (rows)
            gIntakeRecordset = std::move(rows);
        Recordset& rs = *gIntakeRecordset;
        long position = 0;
        if (rs.IsOpen() && rs.RecordCount() > 0) {
            if (!shown.isEmpty()) {
                rs.MoveFirst();
                rs.Find(ClientCriterion(shown), 0, adSearchForward);
            }
            if (rs.Eof() || rs.Bof()) {
                // Gone: the client that followed it now stands at AT. A move
                // goes on from between the two it stood between.
                const long count = rs.RecordCount();
                const long follower = std::clamp(at, 1L, count + 1);
                if (move == MoveNextRecord && follower == 1) {
                    rs.MoveFirst();
                    rs.MovePrevious();  // before the first: Next shows the first
                } else if (move == MoveNextRecord) {
                    rs.SetAbsolutePosition(follower - 1);
                } else if (move == MovePriorRecord && follower > count) {
                    rs.MoveLast();
                    rs.MoveNext();  // past the last: Previous shows the last
                } else {
                    rs.SetAbsolutePosition(std::min(follower, count));
                }
            }
            position = rs.Eof() ? rs.RecordCount() + 1 : std::max(0L, rs.AbsolutePosition());
        }
        for (int t : kIntakeTabs) {
            m_state.count[t] = rs.IsOpen() ? rs.RecordCount() : 0;
            m_state.position[t] = position;
            m_state.bookmark[t] = QVariant();
        }
    } catch (const DataError& e) {
        if (!ScreenTableMissing(&m_form, e))
            UnexpectedError(QStringLiteral("frmIntake:LoadFields"), e);
    }
}
