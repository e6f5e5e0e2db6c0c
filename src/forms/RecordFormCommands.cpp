// The File menu, the moves and the search of the record-form template.

#include "forms/RecordForm.h"

#include "forms/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/FieldRules.h"
#include "forms/FieldValidation.h"
#include "forms/FormSetup.h"
#include "forms/FormsData.h"
#include "state/FormState.h"
#include "forms/Help.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "forms/SearchScreen.h"
#include "forms/SetToolBar.h"
#include "state/SignedInUser.h"
#include "databases/UserOptions.h"
#include "forms/SelectionLists.h"
#include "forms/DataControls.h"
#include "rules/Formatting.h"
#include "rules/TableKeys.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/TableSchema.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"


#include <algorithm>

using namespace platform;

// ---------------------------------------------------------------- File menu

QString RecordForm::FocusField(Command) const { return m_firstField; }

// Uses the control FocusField names for the command, or else the first binding of the current tab
// that is visible, enabled and not locked. Callers enable the fields first, because the checks
// here look at the state the boxes have at that moment.
void RecordForm::FocusFirstField(Command command)
{
    const QString name = FocusField(command);
    QWidget* first = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
    // The search through the bindings runs only when the name is empty or no control has it. A
    // named control that exists but is hidden or disabled gets no replacement, and the focus stays
    // where it was.
    if (!first) {
        for (const FieldBinding& b : TabOf(m_currentTab).Bindings()) {
            auto* w = findChild<QWidget*>(b.control);
            if (w && w->isVisible() && w->isEnabled() && !IsLocked(w)) {
                first = w;
                break;
            }
        }
    }
    if (first && first->isVisible() && first->isEnabled())
        first->setFocus();
}

void RecordForm::mnuNew()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    try {
        // An empty or closed record set has no bookmark to keep, which must not stop New. Any
        // other error goes on to the outer handler.
        try {
            gRecordBookmark[tab] = RecordsetOf(tab).Bookmark();
        } catch (const DataError& e) {
            if (e.Number() != err::NoCurrentRecord && e.Number() != err::RecordsetClosed)
                throw;
        }
        ClearFormFields(this, tab);
        {
            // Filling the boxes fires FieldChange, which ignores changes in browse mode, so blanks
            // and defaults do not pass for typing. The block ends before ModeNew is set, so the
            // end of the hold cannot touch the new mode.
            BrowseModeHold hold(tab);
            for (const FieldBinding& b : TabOf(tab).Bindings())
                if (auto* w = findChild<QWidget*>(b.control))
                    ShowControlValue(w, b, QVariant());
            NewRecordDefaults();
        }
        gRecordMode[tab] = ModeNew;
        EnableDisableFormFields(this, true, tab, m_keepTabStops);
        FocusFirstField(Command::New);
        // Runs after the hold and in ModeNew, so on a visible form a value changed here counts as
        // an edit and enables Save, unlike one set in NewRecordDefaults.
        NewRecordEdits();
    } catch (const DataError& e) {
        // New adds no row: a record set without a current row changes nothing here.
        if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(m_formName + QStringLiteral(":mnNew"), e);
    }
}

void RecordForm::mnuModify()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    try {
        // The edit starts from the row as it is stored now, not as it was
        // read: another workstation may have saved it since.
        if (!RereadCurrentRow(tab))
            return;
        // UpdateFields returns to this bookmark once the changed row is stored. It is read before
        // the mode changes, so an error here leaves the tab out of modify mode.
        gRecordBookmark[tab] = RecordsetOf(tab).Bookmark();
        gRecordMode[tab] = ModeModify;
        EnableDisableFormFields(this, true, tab, m_keepTabStops);
        FocusFirstField(Command::Modify);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": mnuModify"), e);
    }
}

// Each check can stop the save, and UpdateFields runs only when all three pass. It then adds or
// changes a row according to the tab's mode.
void RecordForm::mnuSave()
{
    if (!FormChecks())
        return;
    if (!TypedBoxesValid(m_currentTab))
        return;
    if (ValidFields(this, m_currentTab))
        UpdateFields();
}

// Each step catches its own DataError, so a failed one still lets the later steps and the final
// display run.
void RecordForm::mnuCancel()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    Recordset& rs = RecordsetOf(tab);
    try {
        // Only a cancelled New goes back to a bookmark: begun on row 5, it shows row 5 again.
        if (gRecordMode[tab] == ModeNew && gRecordBookmark[tab].isValid())
            rs.SetBookmark(gRecordBookmark[tab]);
    } catch (const DataError&) {
    }
    try {
        // SaveConflict sets this mark. RefreshStaleRows clears it and replaces the count, position
        // and bookmark, so it has to follow the return to the old bookmark above.
        if (m_staleRows.value(tab))
            RefreshStaleRows(tab);  // show the row as the other workstation left it
    } catch (const DataError&) {
    }
    try {
        if (!rs.IsOpen() || rs.RecordCount() == 0)
            gRecordMode[tab] = ModeNoRecord;
    } catch (const DataError&) {
        gRecordMode[tab] = ModeNoRecord;
    }
    DisplayFields();
}

void RecordForm::mnuDelete()
{
    const int tab = m_currentTab;
    // The tab is captured by value, so the refusal check asks about the tab the command began on.
    rtnDeleteRecord(RecordsetOf(tab), tab, {}, [this, tab] { return DeleteRefusal(tab); });
    DisplayFields();
    ShowRecordPosition(this, tab);
}

void RecordForm::mnuPrint()
{
    if (gShowReportMenu) {
        // Lives to the end of the block and so spans the whole call of the report menu.
        CommandPause pause;
        gLastAnswer = gShowReportMenu(m_formName);
    } else
        MenuNotAvailable();
}

void RecordForm::mnuReturn()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;  // the form stays open, unchanged
    try {
        UpdateToolBar(this, false, tab);
        if (!m_keepsReportMenu)
            UnloadReportMenu();
        // The caller is shown before this form is unloaded. An error while showing it is dropped,
        // and the form closes all the same.
        if (!m_caller.isEmpty() && (ScreenRegistry::IsFormLoaded(m_caller) || ScreenRegistry::IsRegistered(m_caller)))
            ScreenRegistry::Show(m_caller);
    } catch (const DataError&) {
    }
    m_returned = true;
    UnloadForm();
}

void RecordForm::UnloadForm()
{
    m_closingFromCode = true;
    hide();
    // Forgotten at once, so the screen shown again right after (a report
    // waiting for it, a second report) is a new one; deleted once the
    // running handler has returned, as it still runs on this form.
    if (ScreenRegistry::Find(m_formName) == this)
        ScreenRegistry::UnloadFromHandler(this);
    // Writing to the form here is valid only because its deletion waits until the running handler
    // has returned.
    m_closingFromCode = false;
}

void RecordForm::mnuContents() { rtnHelpContents(QString()); }

void RecordForm::mnuAbout()
{
    if (ScreenRegistry::IsRegistered(QStringLiteral("frmAbout")))
        ScreenRegistry::ShowModal(QStringLiteral("frmAbout"));
}

// 1 opens the first address; any other number, 0 included, opens the second.
void RecordForm::mnuWeb(int which) { OpenWithShell(which == 1 ? gWeb1URL : gWeb2URL, this); }

// ---------------------------------------------------------------- moves and search

void RecordForm::RecordData(int action)
{
    RestoreMousePointer();
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    try {
        const QString text = DataControl(action, RecordsetOf(tab), tab);
        // An empty text leaves the fields as they are but still goes to the status line.
        if (!text.isEmpty())
            DisplayFields();
        ShowStatusMessage(this, text);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": RecordData"), e);
    }
}

void RecordForm::FindRecord()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    ShowSearchScreen(m_find.Captions());
    ShowStatusMessage(this, QStringLiteral("Searching..."));
    // The rows searched may belong to another tab. Position and bookmark are stored under that
    // tab, while the display stays with the current one.
    const int searched = m_find.SearchTab(tab);
    Recordset& rs = RecordsetOf(searched);
    try {
        if (m_find.FindAnswer(rs, gRecordBookmark[searched])) {
            // Positions below 1 are stored as 1: -1 becomes 1, and 7 stays 7.
            gRecordPosition[searched] = std::max(1L, rs.AbsolutePosition());
            gRecordBookmark[searched] = rs.Bookmark();
        }
        DisplayFields();
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        if (e.Number() == err::SearchCriterion)
            return;
        UnexpectedError(QStringLiteral("FindRecord"), e);
    }
    RestoreMousePointer();
}

void RecordForm::FindNextRecord()
{
    const int tab = m_currentTab;
    const int searched = m_find.SearchTab(tab);
    Recordset& rs = RecordsetOf(searched);
    try {
        // A miss returns before anything is stored or redrawn, whereas FindRecord redraws the
        // fields after a miss too.
        if (!m_find.FindNext(rs))
            return;
        gRecordPosition[searched] = std::max(1L, rs.AbsolutePosition());
        gRecordBookmark[searched] = rs.Bookmark();
        DisplayFields();
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        // This error ends the search with no message from here; other data errors are reported.
        if (e.Number() == err::SearchCriterion)
            return;
        UnexpectedError(QStringLiteral("FindNextRecord"), e);
    }
}

