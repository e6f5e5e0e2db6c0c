/*
 * Moves a tab's record set and keeps the form's stored count, position, mode and bookmark for that
 * tab in step with it. DataControl does this for counting and the four moves, rtnDeleteRecord for
 * a deletion, and ShowRecordPosition turns the stored numbers into the status text. The tab number
 * indexes these per-tab values, so it is checked against their range first. Other functions ask
 * before unsaved changes are dropped, lock a screen whose table is missing or damaged, and read or
 * write columns a record set may lack. Failures the user can understand are told in plain words,
 * and the rest go to UnexpectedError or back to the caller.
 */
#include "forms/window/DataControls.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "services/RunLog.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>

using namespace platform;

namespace {

// The missing table a screen was switched off for.
constexpr const char* kScreenTableMissing = "screenTableMissing";

// Runs before the callers index their per-tab state; with ten tabs the numbers 0 to 9 pass.
void CheckTab(int tab, const char* tag)
{
    if (tab < 0 || tab >= static_cast<int>(gRecordPosition.size()))
        UnexpectedError(QString::fromLatin1(tag), 9, QStringLiteral("Subscript out of range"));
}

QString Grouped(long n)
{
    // The locale is fixed, so 12345 reads "12,345" whatever the regional settings of the
    // workstation.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(static_cast<qlonglong>(n));
}

} // namespace

QString RecordPositionText(long position, long count)
{
    // A count of 0 leaves out the second half: position 3 gives "Record 3", and with a count of
    // 1200 "Record 3 of 1,200".
    QString text = QStringLiteral("Record ") + Grouped(position);
    if (count > 0)
        text += QStringLiteral(" of ") + Grouped(count);
    return text;
}

QString DataControl(int action, Recordset& rs, int tab) { return DataControl(nullptr, action, rs, tab); }

// Works in two stages: the switch makes the move and adjusts the stored numbers, then the block
// after it corrects a move that ran past either end. The result is the position text, or an empty
// string when counting or moving last finds no row.
QString DataControl(const QObject* form, int action, Recordset& rs, int tab)
{
    CheckTab(tab, "DataControl");
    FormRecordState& state = RecordStateOf(form);
    try {
        enum class Correction { None, PastLast, BeforeFirst } pending = Correction::None;
        try {
            switch (action) {
            case CountRecords:
                // The count is taken with the set on its last row; afterwards the set goes back to
                // the first, to match position 1.
                rs.MoveLast();
                state.count[tab] = rs.RecordCount();
                rs.MoveFirst();
                state.position[tab] = 1;
                state.mode[tab] = ModeBrowse;
                // An empty set that did not fail on the moves is sent the same way as one that
                // did, so both end in ModeNoRecord below.
                if (rs.Eof())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                break;
            case MoveFirstRecord:
                if (rs.Bof())
                    QApplication::beep();
                rs.MoveFirst();
                state.position[tab] = 1;
                break;
            case MovePriorRecord:
                // From row 1 the position drops to 0 and the set stands before its first row; the
                // correction below then beeps and returns to row 1. A position of 0 is not
                // lowered, so it cannot become negative.
                if (!rs.Bof()) {
                    rs.MovePrevious();
                    if (state.position[tab] != 0)
                        --state.position[tab];
                }
                break;
            case MoveNextRecord:
                // On row 5 of 5 the position becomes 6 for a moment; the correction below sees the
                // end, beeps and sets it back to 5.
                if (!rs.Eof()) {
                    // From before the first row (position 0) onto the first.
                    const bool fromBof = rs.Bof();
                    rs.MoveNext();
                    if (state.position[tab] != 0)
                        ++state.position[tab];
                    else if (fromBof && !rs.Eof())
                        state.position[tab] = 1;
                }
                break;
            case MoveLastRecord:
                if (rs.Eof())
                    QApplication::beep();
                rs.MoveLast();
                state.count[tab] = rs.RecordCount();
                state.position[tab] = state.count[tab];
                if (rs.Eof())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                break;
            default:
                break;
            }
        } catch (const DataError& e) {
            // Only a missing current row is handled here; any other data error goes on to the
            // outer handler.
            if (e.Number() != err::NoCurrentRecord)
                throw;
            // These two actions fail this way when there is no row at all, so the tab is marked
            // empty and no correction is tried.
            if (action == CountRecords || action == MoveLastRecord) {
                state.count[tab] = 0;
                state.position[tab] = 0;
                state.mode[tab] = ModeNoRecord;
                return {};
            }
            // The correction is only noted here and made after the switch, where an error of its
            // own reaches the outer handler.
            pending = action == MoveNextRecord ? Correction::PastLast : Correction::BeforeFirst;
        }
        // Past either end: beep and stay on the last or first row.
        if (pending == Correction::PastLast || (pending == Correction::None && rs.Eof())) {
            QApplication::beep();
            // Going to the last row also renews the count, so rows added or removed since the last
            // count show in the text.
            rs.MoveLast();
            state.count[tab] = rs.RecordCount();
            state.position[tab] = state.count[tab];
        } else if (pending == Correction::BeforeFirst || rs.Bof()) {
            QApplication::beep();
            rs.MoveFirst();
            state.position[tab] = 1;
        }
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("DataControl"), e);
    }
    // A set that can give no bookmark leaves the previous one stored, and the position text is
    // still returned.
    try {
        state.bookmark[tab] = rs.Bookmark();
    } catch (const DataError&) {
    }
    return RecordPositionText(state.position[tab], state.count[tab]);
}

void ShowRecordPosition(QWidget* form, int tab)
{
    // Unlike DataControl, a tab out of range is passed over without an error, since only a status
    // text is at stake.
    if (tab < 0 || tab >= static_cast<int>(gRecordPosition.size()))
        return;
    // Waiting events are handled before the state is read, so a change they make to it is already
    // in the text.
    platform::DoEvents();
    const FormRecordState& state = RecordStateOf(form);  // the state of the form given
    const QString text = state.count[tab] < 1 ? QStringLiteral("Dataset is Empty")
                                              : RecordPositionText(state.position[tab], state.count[tab]);
    ShowStatusMessage(form, text);
}

// True means the caller may go on: nothing was pending, or the user gave the changes up. Only then
// is the toolbar told that no edit is pending; the values in the boxes are not put back here.
bool ConfirmAbandonChanges(QWidget* form, int tab, const QString& prompt, const QString& title)
{
    if (!RecordStateOf(form).changed)  // the state of the form given
        return true;
    const QString question = prompt.isEmpty()
        ? QStringLiteral("The changes that you are currently working on have not been saved") + vbCrLf
            + QStringLiteral("Do you want to abandon the changes that you have made?")
        : prompt;
    QApplication::beep();
    // The second button, No, is the default, so pressing Enter by habit keeps the changes.
    const bool abandon
        = MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, title.isEmpty() ? MessageTitle(form) : title)
        == vbYes;
    if (abandon)
        UpdateToolBar(form, false, tab);
    return abandon;
}

// False means the error is of another kind and still the caller's to handle; nothing was shown or
// locked. True means the user was told and the screen is locked.
bool ScreenTableMissing(QWidget* form, const DataError& error)
{
    const bool damaged = CauseOf(error) == FailureCause::Damaged;
    const QString table = damaged ? Connection::DamagedTable(error) : Connection::MissingTable(error);
    // Damage counts even when the error names no table, but a missing table counts only with its
    // name.
    if (table.isEmpty() && !damaged)
        return false;
    QString text;
    if (!damaged)
        text = QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.");
    else if (!table.isEmpty())
        text = QStringLiteral("The table '") + table + QStringLiteral("' of the data database is damaged and cannot be read.");
    else
        text = QStringLiteral("Part of the data database is damaged and cannot be read.");
    text += vbCrLf + QStringLiteral("This screen cannot be used until it is restored.  Please contact Information Services.");
    WriteLog(text);
    QApplication::beep();
    ShowMessage(text, vbOKOnly | vbExclamation);
    // Its record sets stay closed: no command may run on them, but Return
    // (and the close box) take the user back.
    form->setProperty(kScreenTableMissing, table.isEmpty() ? QStringLiteral("(damaged)") : table);
    LockScreenButReturn(form);
    return true;
}

// Any text in the property counts as missing, which is why damage without a known table is stored
// as "(damaged)" and not as an empty name.
bool IsScreenTableMissing(const QWidget* form) { return form && !form->property(kScreenTableMissing).toString().isEmpty(); }

// Disabling the central widget does not reach the menus and toolbar of a main window, so their
// actions are gone through one by one.
void LockScreenButReturn(QWidget* form)
{
    if (auto* window = qobject_cast<QMainWindow*>(form); window && window->centralWidget())
        window->centralWidget()->setEnabled(false);
    for (QAction* action : form->findChildren<QAction*>()) {
        const QMenu* menu = action->menu();
        // Return is kept both as menu item and as toolbar key. The File menu's own action stays
        // enabled too, as its Return item could not be reached otherwise.
        const bool keep = action->objectName() == QLatin1String("mnuReturn")
            || action->property("key").toString() == QLatin1String("return")
            || (menu && menu->objectName() == QLatin1String("mnuFile"));
        action->setEnabled(keep);
    }
}

QString DeleteFailedMessage(const DataError& error)
{
    // A table the check reads is gone: whether other rows still use this
    // one cannot be known, so it stays.
    const QString table = Connection::MissingTable(error);
    // A missing table is named, so that the user can pass the name on; other failures get the
    // connection's own wording.
    if (!table.isEmpty())
        return QStringLiteral("The record could not be deleted.") + vbCrLf + QStringLiteral("The table '") + table
            + QStringLiteral("' is missing from the data database.  Please contact Information Services.");
    return QStringLiteral("The record could not be deleted.") + vbCrLf + Connection::FailureInPlainWords(error);
}

namespace {

// A failure the user is told of and the record stays: a failure around the
// program, or a table missing from the data database.
bool DeleteFailureToTell(const DataError& error)
{
    // Errors outside these two kinds are not told as a failed delete but passed on as unexpected.
    return IsEnvironmentFailure(error) || !Connection::MissingTable(error).isEmpty();
}

// True when the refusal check refused the delete (and said so).
bool Refused(const DeleteRefusalCheck& refusal)
{
    // No check given counts as no objection, like a check that returns no lines. An error thrown
    // by the check goes through to the caller.
    const QStringList lines = refusal ? refusal() : QStringList();
    if (lines.isEmpty())
        return false;
    QApplication::beep();
    ShowMessage(lines.join(vbCrLf), vbOKOnly | vbExclamation);
    return true;
}

// Refused and Failed both mean that the user has already been told, so the caller adds no message.
enum class DeleteOutcome { Deleted, Refused, Failed };

// The refusal check and the delete in one transaction: both see the rows as
// they are when the delete is written, and nothing is deleted unless both pass.
DeleteOutcome DeleteInTransaction(Recordset& rs, const DeleteRefusalCheck& refusal)
{
    Connection* connection = rs.ActiveConnection();
    if (!connection)
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    // Taken before the delete, because the set no longer stands on this row once it is removed.
    const long position = rs.AbsolutePosition();
    // Tells a failed commit from a failure before the delete; only after the delete can the set
    // lack a row the database still has.
    bool removed = false;
    connection->BeginTrans();
    try {
        // rtnDeleteRecord already ran this check before its question; rows may have changed at
        // another workstation while the question stood open.
        if (Refused(refusal)) {
            connection->RollbackTrans();
            return DeleteOutcome::Refused;
        }
        rs.Delete();
        removed = true;
        connection->CommitTrans();
        return DeleteOutcome::Deleted;
    } catch (const DataError& e) {
        // The failure may have ended the transaction already, so it is rolled back only while one
        // is open.
        if (connection->InTransaction())
            connection->RollbackTrans();
        if (!DeleteFailureToTell(e))
            throw;
        if (removed) {
            // The set dropped the row, the database kept it: read it back.
            rs.Requery();
            // The set may have become shorter meanwhile: a row that was seventh is not looked for
            // among five, and the set stays where the reading left it.
            if (position > 0 && position <= rs.RecordCount())
                rs.SetAbsolutePosition(position);
        }
        WriteLog(QStringLiteral("rtnDeleteRecord: delete refused, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
        QApplication::beep();
        ShowMessage(DeleteFailedMessage(e), vbOKOnly | vbExclamation);
        return DeleteOutcome::Failed;
    }
}

} // namespace

bool rtnDeleteRecord(Recordset& rs, int tab, const QString& prompt, const DeleteRefusalCheck& refusal)
{
    return rtnDeleteRecord(nullptr, rs, tab, prompt, refusal);
}

// Returns true only when the row is gone from the database. The order is check, question, check
// and delete together, then a move to a neighbouring row and the stored numbers renewed. On false
// the tab's stored state is unchanged.
bool rtnDeleteRecord(const QObject* form, Recordset& rs, int tab, const QString& prompt, const DeleteRefusalCheck& refusal)
{
    CheckTab(tab, "rtnDeleteRecord");
    try {
        // Checked before the question, so the user is not asked to confirm a delete that would be
        // refused anyway.
        if (Refused(refusal))
            return false;
    } catch (const DataError& e) {
        if (!DeleteFailureToTell(e))
            UnexpectedError(QStringLiteral("rtnDeleteRecord"), e);
        WriteLog(QStringLiteral("rtnDeleteRecord: delete refused, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
        QApplication::beep();
        ShowMessage(DeleteFailedMessage(e), vbOKOnly | vbExclamation);
        return false;
    }
    if (ShowMessage(prompt.isEmpty() ? QStringLiteral("Are you sure you want to delete this record?") : prompt, vbYesNo | vbQuestion)
        != vbYes)
        return false;
    FormRecordState& state = RecordStateOf(form);
    try {
        try {
            if (DeleteInTransaction(rs, refusal) != DeleteOutcome::Deleted)
                return false;
            // Leaves the deleted row for the next one, or for the one before when there is no
            // next. With rows A, B and C, deleting B ends on C, and deleting C ends on B.
            if (rs.Eof())
                rs.MovePrevious();
            else
                rs.MoveNext();
            if (rs.Eof())
                rs.MovePrevious();
            state.bookmark[tab] = rs.Bookmark();
        } catch (const DataError& e) {
            // After a successful delete this error means that no neighbour is left to stand on;
            // other errors go to the outer handler.
            if (e.Number() != err::NoCurrentRecord)
                throw;
            state.mode[tab] = ModeNoRecord;  // the only row is gone
            state.bookmark[tab] = QVariant();
        }
        // The count and position follow the deletion, so "Record n of m" stays true.
        state.count[tab] = rs.RecordCount();
        // Position 0 is kept for the empty set, so while rows remain an unknown or lower position
        // is raised to 1.
        state.position[tab] = rs.RecordCount() == 0 ? 0 : std::max(1L, rs.AbsolutePosition());
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("rtnDeleteRecord"), e);
    }
    platform::Pause(800);
    return true;
}

QVariant ColumnValue(platform::Recordset& rs, const QString& column)
{
    // A column the set lacks and a null value both come back as an empty QVariant, so a caller
    // cannot tell them apart. Other errors are thrown on.
    try {
        return rs.Value(column);
    } catch (const platform::DataError& e) {
        if (e.Number() != platform::err::ItemNotFound && e.Number() != platform::err::InvalidUseOfNull)
            throw;
        return {};
    }
}

void SetColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value)
{
    // A column the set lacks is skipped without a word, so the same call serves tables with and
    // without it. A value refused for another reason still reaches the caller as an error.
    try {
        rs.SetValue(column, value);
    } catch (const platform::DataError& e) {
        if (e.Number() != 381 && e.Number() != platform::err::ItemNotFound)
            throw;
    }
}
