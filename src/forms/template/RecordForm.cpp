#include "forms/template/RecordForm.h"
#include "forms/template/RecordFormSources.h"

#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldValidation.h"
#include "forms/statements/FormsData.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ErrorReport.h"
#include "services/Pictures.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using namespace platform;

std::function<int(const QString& formName, const ReportRequest& request)> gShowReportMenu;

RecordForm::RecordForm(Session& session, const QString& formName, const QString& title, QWidget* parent)
    : DataForm(session, formName, title, parent)
{
    auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    connect(toolbar, &QToolBar::actionTriggered, this, &RecordForm::OnToolbarAction);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
    m_commands = new CommandBar(this, [this](Command command, int index) { RunCommand(command, index); });
    // The toolbar's New, Modify and Delete follow what the record shown
    // allows while no record is entered: off, never out of sight.
    SetRecordCondition(this, [this](int group, int tab) {
        const Command command = group == tbNew ? Command::New : group == tbModify ? Command::Modify : Command::Delete;
        return RecordAllows(command, tab);
    });
    SetPrintWithoutRecordCondition(this, [this](int tab) {
        return tab == m_declaration.printsPlanOnTab && PlanKey() > 0 && CommandOffered(Command::Print);
    });
    m_client.SetShowFollowedClient([this] {
        LoadFieldsIntake();
        LoadFields();
    });
}

void RecordForm::Declare(ScreenDeclaration declaration)
{
    m_declaration = std::move(declaration);
    m_sources.clear();
    for (int tab = 0; tab < m_declaration.rows.size(); ++tab)
        if (platform::Recordset* held = m_declaration.rows[tab].HeldRecordset())
            HoldRecordset(tab, *held);
    SetSaveStep(m_declaration.savingInTransaction);
    m_mask = m_declaration.offered(CurrentSession().SignedInUserType());
    DeclareScreenDesign(this, m_declaration.design);
    BuildScreenMenus();
}

// ---------------------------------------------------------------- what a form gives

QAction* RecordForm::Menu(const QString& name) const { return m_commands->Menu(name); }

void RecordForm::SetReturnCaption(const QString& caption) { m_commands->SetCaption(QStringLiteral("mnuReturn"), caption); }

void RecordForm::SetFindCaption(const QString& caption) { m_commands->SetCaption(QStringLiteral("mnuFind"), caption); }

// ---------------------------------------------------------------- commands

namespace {

// The toolbar bit of an editing command (New, Modify, Save, Cancel, Delete);
// 0 for any other command.
int EditingBit(RecordCommand command)
{
    switch (command) {
    case RecordCommand::New: return tbNew;
    case RecordCommand::Modify: return tbModify;
    case RecordCommand::Save: return tbSave;
    case RecordCommand::Cancel: return tbCancel;
    case RecordCommand::Delete: return tbDelete;
    default: return 0;
    }
}

} // namespace

bool RecordForm::CommandOffered(Command command) const
{
    // The toolbar mask is what the signed-in user's type is offered; a
    // command outside it is refused from its menu item and shortcut as well,
    // and so is a command the screen never runs or whose item it does not have.
    if (m_declaration.notOffered.contains(command) || m_commands->HiddenByDesign(command))
        return false;
    // Cancel is offered with the changing commands only.
    if (const int bit = EditingBit(command))
        return (m_mask & bit) != 0;
    switch (command) {
    case Command::Print: return m_printOffered;
    case Command::Find:
    case Command::FindNext: return m_find.Offered();  // only the forms that search
    default: return true;
    }
}

void RecordForm::RefuseCommand(Command) { MenuNotAvailable(this); }

bool RecordForm::UserStillMay(Command command) const
{
    // Cancel changes nothing: it is never refused for the row's type.
    return command == Command::Cancel || UserStillOffered(CurrentSession(), m_declaration.offered, EditingBit(command));
}

bool RecordForm::RecordAllows(Command command, int tab) const
{
    if (command != Command::New)
        return true;
    if (!m_declaration.newOnTabs.isEmpty() && !m_declaration.newOnTabs.contains(tab))
        return false;
    if (!m_declaration.oneRowPerPlan)
        return true;
    return PlanKey() > 0 && RecordCountOf(tab) < 1;
}

void RecordForm::ShowNewForTab(int tab)
{
    if (m_declaration.newOnTabs.isEmpty())
        return;
    const bool shown = m_declaration.newOnTabs.contains(tab) && CommandOffered(Command::New);
    if (QAction* item = Menu(QStringLiteral("mnuNew")))
        item->setVisible(shown);
    if (QAction* button = ToolbarButton(this, QStringLiteral("new")))
        button->setVisible(shown);
}

namespace {

// The commands that work on the rows of the record set (not on the row
// shown alone, nor beside it).
bool WorksOnRows(RecordForm::Command command)
{
    using Command = RecordForm::Command;
    return command == Command::Navigate || command == Command::Find || command == Command::FindNext
        || command == Command::New || command == Command::Modify || command == Command::Delete;
}

} // namespace

void RecordForm::RunCommand(Command command, int index)
{
    const QPointer<RecordForm> self(this);
    // The screen's own items show what the command left, run or not (a
    // view's check mark the click turned stays with the view shown).
    const auto ownItems = qScopeGuard([this, self] {
        if (self && !m_returned)
            UpdateScreenCommands();
    });
    if (IsCommandRunning())
        return;  // reached through events pumped by a running command: ignored
    CommandScope scope;
    MakeActive();
    // A screen without its table runs nothing on it: Return, Help and About only.
    if (IsScreenTableMissing(this) && command != Command::Return && command != Command::Help && command != Command::About)
        return;
    if (!CommandOffered(command) || !RecordAllows(command, m_currentTab)
        || (command == Command::Screen && !ScreenCommandEnabled(index))) {
        RefuseCommand(command);
        return;
    }
    if (!UserStillMay(command)) {
        MenuNotAvailable(this);
        return;
    }
    if (m_rowsWait && WorksOnRows(command)) {
        const auto wait = m_rowsWait;  // it may put an empty one in its place
        wait(command, index);
        if (!self)
            return;
    }
    Dispatch(command, index);
    // After Save, Cancel or Print no field is being typed in: a field's prompt left
    // in the status bar gives way to the tab's record position, or to the
    // default hint on a tab that shows no record of its own. A save refused
    // (the tab still edited) keeps the prompt of the field to correct.
    const auto leaveFieldPrompt = [this] {
        const int tab = m_currentTab;
        if (!ValidTab(tab) || RecordState().mode[tab] == ModeModify || RecordState().mode[tab] == ModeNew)
            return;
        // The field the focus is in, or goes back to as the form is active again.
        QWidget* focused = focusWidget();
        if (!focused || !isAncestorOf(focused))
            return;
        const QString prompt = FoldStatusText(FieldPrompt(focused));
        if (prompt.isEmpty() || StatusPanelText(this, 1) != prompt)
            return;
        if (RecordState().mode[tab] == ModeBrowse && RecordState().count[tab] > 0)
            ShowRecordPosition(this, tab);
        else
            ShowStatusMessage(this, gDefaultStatusText);
    };
    // Print too: the report menu it opened is closed again.
    if (self && (command == Command::Save || command == Command::Cancel || command == Command::Print))
        leaveFieldPrompt();
    // A form the command opened and closed again (a modal one) leaves this
    // form active again; one left open stays active until this one is.
    if (self && !m_returned && !IsActiveForm()) {
        const auto* other = qobject_cast<const QWidget*>(ActiveFormState());
        if (!other || !other->isVisible())
            MakeActive();
    }
}

void RecordForm::Dispatch(Command command, int index)
{
    switch (command) {
    case Command::New: mnuNew(); break;
    case Command::Modify: mnuModify(); break;
    case Command::Save: mnuSave(); break;
    case Command::Cancel: mnuCancel(); break;
    case Command::Delete: mnuDelete(); break;
    case Command::Print: mnuPrint(); break;
    case Command::Return: mnuReturn(); break;
    case Command::Navigate: RecordData(index); break;
    case Command::Find: FindRecord(); break;
    case Command::FindNext: FindNextRecord(); break;
    case Command::Help: mnuContents(); break;
    case Command::Web1: mnuWeb(1); break;
    case Command::Web2: mnuWeb(2); break;
    case Command::About: mnuAbout(); break;
    case Command::Screen: RunScreenCommand(index); break;
    }
}

void RecordForm::OnToolbarAction(QAction* action)
{
    // Any other key ("open", "exit", ...) does nothing.
    if (const auto command = CommandBar::ToolbarCommand(action->property("key").toString()))
        RunCommand(command->first, command->second);
}

// ---------------------------------------------------------------- loading

void RecordForm::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    MakeActive();
    m_client.TakeCurrent(CurrentSession());
    try {
        LoadFieldsDisabled(this);
        LoadPrompts();
        InitializeForm(this, 1, m_title);
        if (!m_caption.isEmpty())
            setWindowTitle(m_caption);
        // The commands are those of the user signed in when the form loads.
        m_mask = m_declaration.offered(CurrentSession().SignedInUserType());
        // Print opens the report menu of the reports the form declares:
        // offered only where the catalogue has one of them for the user's
        // type, and never to a type offered no toolbar at all.
        if (m_mask == 0 || !FormHasReports(m_formName, CurrentSession().gUserAccess[0], m_declaration.reports)) {
            m_printOffered = false;
            m_mask &= ~tbPrint;
        }
        SetToolbars([](int index) { return PictureStoreImage(index); }, this, m_mask, 32);
        // Out of sight is only what the user is never offered here; what the
        // record shown refuses for the moment is switched off by the mode.
        m_commands->HideCommandsNotOffered([this](Command command) { return CommandOffered(command); });
        for (const QString& menu : m_declaration.menusHidden)
            if (QAction* item = Menu(menu))
                item->setVisible(false);
        if (QAction* edit = Menu(QStringLiteral("mnuEdit")))
            edit->setVisible(m_find.Offered());
        SetProgramDisplay(this);
        m_tabs = findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        if (m_tabs) {
            m_currentTab = std::max(0, m_tabs->currentIndex());
            connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
                if (!m_revertingTab)
                    SSTab1_Click(m_currentTab);
            });
        }
        HookFields();
        if (!m_loadPrompt.isEmpty())
            ShowStatusMessage(this, m_loadPrompt);
        if (m_client.IsClientForm())
            LoadFieldsIntake();
        LoadComboBoxes();
        LoadFields();
        // A binding naming a control or a column that is not there is a fault
        // of the form: told now, not left to show nothing or fail at Save.
        if (const QStringList problems = BindingProblems(); !problems.isEmpty())
            throw DataError(err::ItemNotFound, problems.join(u'\n'));
        // A screen without its table has no records to finish loading with.
        if (!IsScreenTableMissing(this)) {
            m_client.tabStops.Load(this, m_currentTab);
            FormLoaded();
            ShowNewForTab(m_currentTab);
        }
        ApplyScreenDesign(this);
        UpdateScreenCommands();
    } catch (const DataError& e) {
        // A table the loading reads is gone: named, and the screen offers Return.
        if (!ScreenTableMissing(this, e))
            UnexpectedError(m_formName + QStringLiteral(":Form_Load"), e);
    }
    // The steps after the records may have offered commands again.
    if (IsScreenTableMissing(this))
        LockScreenButReturn(this);
    RestoreMousePointer();
    // The caller is hidden while the form is open; one that stays behind it
    // is not, and the main menu is hidden instead.
    const QString hidden = m_declaration.callerStaysBehind ? QStringLiteral("MainMenu") : m_declaration.caller;
    if (!hidden.isEmpty() && ScreenRegistry::IsFormLoaded(hidden))
        ScreenRegistry::Hide(hidden);
}

void RecordForm::SetDeclaredQueries()
{
    for (int tab = 0; tab < m_declaration.rows.size(); ++tab)
        if (const std::function<TabRows()>& rows = m_declaration.rows[tab].Rows()) {
            const TabRows statement = rows();
            SetQuery(tab, statement.sql, statement.parameters);
        }
}

void RecordForm::LoadFields()
{
    SetDeclaredQueries();
    // A tab keeping its own data reads it first; one not read is told and
    // shows none.
    for (int tab = 0; tab < m_tabCount; ++tab)
        SourceOf(tab).Load();
    QScopedValueRollback<bool> loaded(m_rowsJustLoaded, true);
    if (!m_declaration.opensOnLastRow) {
        DataForm::LoadFields();
        return;
    }
    {
        QScopedValueRollback<bool> passing(m_passingToLastRow, true);
        DataForm::LoadFields();
    }
    const int tab = m_currentTab;
    try {
        Recordset& rs = RecordsetOf(tab);
        if (rs.IsOpen() && RecordCountOf(tab) > 0) {
            const QString text = DataControl(this, MoveLastRecord, rs, tab);
            DisplayFields();
            ShowStatusMessage(this, text);
        }
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(":LoadFields"), e);
    }
}

// ---------------------------------------------------------------- File menu

void RecordForm::RunOnTab(Command command, const std::function<void(int)>& steps)
{
    // The tab's declared steps may stop the command first, and have their own
    // after it on every way back (not through an exception: that goes on as it was).
    const int tab = m_currentTab;
    const CommandSteps* own = StepsOf(tab).Of(command);
    if (own && own->before && !own->before())
        return;
    const int before = RecordState().mode[tab];
    steps(tab);
    if (own && own->after)
        own->after(before);
}

void RecordForm::mnuNew()
{
    RunOnTab(Command::New, [this](int tab) { NewRow(tab); });
}

void RecordForm::NewRow(int tab)
{
    if (!ConfirmAbandonChanges(this, tab))
        return;
    // The tab's part gives a new row's defaults before the mode changes (not
    // an edit); its steps fill in as typed what counts as an edit once the
    // focus is set (Save is offered).
    try {
        try {
            RecordState().bookmark[tab] = RecordsetOf(tab).Bookmark();
        } catch (const DataError& e) {
            if (e.Number() != err::NoCurrentRecord && e.Number() != err::RecordsetClosed)
                throw;
        }
        ClearFormFields(this, tab);
        {
            BrowseModeHold hold(RecordState(), tab);
            for (const FieldBinding& b : TabOf(tab).Bindings())
                if (auto* w = findChild<QWidget*>(b.control))
                    ShowControlValue(w, b, QVariant());
            if (TabPart* part = PartOf(tab))
                part->NewDefaults();
        }
        RecordState().mode[tab] = ModeNew;
        EnableDisableFormFields(this, true, tab, m_client.tabStops.Keep());
        EditBegun(Command::New);
    } catch (const DataError& e) {
        // New adds no row: a record set without a current row changes nothing here.
        if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(m_formName + QStringLiteral(":mnNew"), e);
    }
}

void RecordForm::mnuModify()
{
    RunOnTab(Command::Modify, [this](int tab) { SourceOf(tab).Modify(*this); });
}

void RecordForm::mnuSave() { SourceOf(m_currentTab).SaveChosen(*this, PartOf(m_currentTab)); }

void RecordForm::mnuCancel()
{
    RunOnTab(Command::Cancel, [this](int tab) { SourceOf(tab).Cancel(*this); });
}

void RecordForm::mnuDelete()
{
    // A screen that never deletes refuses a call as it refuses the key.
    if (m_declaration.notOffered.contains(Command::Delete)) {
        RefuseCommand(Command::Delete);
        return;
    }
    RunOnTab(Command::Delete, [this](int tab) {
        rtnDeleteRecord(this, RecordsetOf(tab), tab, {}, [this, tab] { return DeleteRefusal(tab); });
        DisplayFields();
        ShowRecordPosition(this, tab);
    });
}

void RecordForm::mnuPrint()
{
    if (gShowReportMenu) {
        CommandPause pause;
        gShowReportMenu(m_formName, ReportContext());
    } else
        MenuNotAvailable(this);
}

ReportRequest RecordForm::ReportContext() const
{
    ReportRequest request = SignedInUserReportRequest(CurrentSession().gUserID);
    if (m_client.IsClientForm() || m_declaration.printsShownClient)
        request.socSecNo = ClientKey();
    return request;
}

void RecordForm::mnuReturn()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;  // the form stays open, unchanged
    if (m_declaration.returning)
        m_declaration.returning();
    try {
        UpdateToolBar(this, false, tab);
        if (!m_declaration.returnKeepsReportMenu)
            UnloadReportMenu();
        if (!m_declaration.callerStaysBehind)
            ShowCaller();
    } catch (const DataError&) {
    }
    m_returned = true;
    UnloadForm();
}

void RecordForm::ShowCaller()
{
    // A caller hidden by the form is made again when it was unloaded since;
    // one that stayed behind is only brought forward.
    const QString& caller = m_declaration.caller;
    const bool made = !m_declaration.callerStaysBehind && ScreenRegistry::IsRegistered(caller);
    if (!caller.isEmpty() && (ScreenRegistry::IsFormLoaded(caller) || made))
        ScreenRegistry::Show(caller);
}

void RecordForm::UnloadForm()
{
    // A caller left open behind the form comes to the front again.
    if (m_declaration.callerStaysBehind)
        ShowCaller();
    m_closingFromCode = true;
    hide();
    // Forgotten at once, so the screen shown again right after (a report
    // waiting for it, a second report) is a new one; deleted once the
    // running handler has returned, as it still runs on this form.
    if (ScreenRegistry::Find(m_formName) == this)
        ScreenRegistry::UnloadFromHandler(this);
    m_closingFromCode = false;
}

void RecordForm::mnuContents() { rtnHelpContents(QString()); }

void RecordForm::mnuAbout()
{
    if (ScreenRegistry::IsRegistered(QStringLiteral("frmAbout")))
        ScreenRegistry::ShowModal(QStringLiteral("frmAbout"));
}

void RecordForm::mnuWeb(int which) { OpenWithShell(which == 1 ? gWeb1URL : gWeb2URL, this); }

// ---------------------------------------------------------------- moves and search

void RecordForm::RecordData(int action)
{
    RestoreMousePointer();
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    try {
        const QString text = DataControl(this, action, RecordsetOf(tab), tab);
        if (!text.isEmpty())
            DisplayFields();
        // A row gone at another workstation leaves no record to count.
        ShowStatusMessage(this, RecordState().mode[tab] == ModeNoRecord ? QString() : text);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": RecordData"), e);
    }
}

void RecordForm::KeepFoundRow(int searched, Recordset& rs)
{
    // The searched tab stands on the row found.
    RecordState().position[searched] = std::max(1L, rs.AbsolutePosition());
    RecordState().bookmark[searched] = rs.Bookmark();
}

void RecordForm::FindRecord()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    ShowSearchScreen(m_find.Captions(), this);
    ShowStatusMessage(this, QStringLiteral("Searching..."));
    const int searched = m_find.SearchTab(tab);
    Recordset& rs = RecordsetOf(searched);
    try {
        if (m_find.FindAnswer(rs, RecordState().bookmark[searched]))
            KeepFoundRow(searched, rs);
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
        if (!m_find.FindNext(rs))
            return;
        KeepFoundRow(searched, rs);
        DisplayFields();
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        if (e.Number() == err::SearchCriterion)
            return;
        UnexpectedError(QStringLiteral("FindNextRecord"), e);
    }
}

// ---------------------------------------------------------------- tabs

void RecordForm::SSTab1_Click(int previousTab)
{
    if (!m_tabs)
        return;
    const int now = m_tabs->currentIndex();
    const auto nameTab = [this](int tab) {
        // As the tab shows its caption: "&&" is one "&", a single "&" marks the access key.
        QString caption = m_tabs->tabText(tab);
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        const QString text = caption + QStringLiteral(" Tab");
        ShowStatusMessage(this, text);
        m_tabs->setToolTip(text);
    };
    nameTab(now);
    if (m_declaration.tabChosen)
        m_declaration.tabChosen(m_tabs->toolTip());
    const QAction* cancel = Menu(QStringLiteral("mnuCancel"));
    if (RecordState().changed || (cancel && cancel->isEnabled())) {
        for (int t = 0; t < m_tabCount && ValidTab(t); ++t) {
            if (RecordState().mode[t] != ModeModify && RecordState().mode[t] != ModeNew)
                continue;
            if (t == now) {
                m_currentTab = now;  // back on the tab being edited
                return;
            }
            // A tab being edited cannot be left until its edit ends.
            QApplication::beep();
            m_revertingTab = true;
            m_tabs->setCurrentIndex(previousTab);
            m_revertingTab = false;
            nameTab(previousTab);  // the tab still shown, not the one refused
            return;
        }
    }
    m_currentTab = now;
    QScopedValueRollback<bool> choosing(m_choosingTab, true);
    const ToolbarEventsHeld held;
    {
        // The toolbar is brought up to date once, below, when the tab is in
        // place, not also by the display of its record.
        const ToolbarUpdateDeferred once(this);
        DisplayFields();
        if (const auto& entered = StepsOf(now).entered)
            entered();
    }
    UpdateToolBar(this, false, m_currentTab);
    TabChanged(m_currentTab);
    ShowNewForTab(m_currentTab);
}

void RecordForm::TabChanged(int) {}

// ---------------------------------------------------------------- window

void RecordForm::showEvent(QShowEvent* event)
{
    DataForm::showEvent(event);
    if (m_loaded)
        return;
    const QList<UserType>& openedBy = m_declaration.openedBy;
    if (!openedBy.isEmpty() && !openedBy.contains(CurrentSession().SignedInUserType())) {
        MenuNotAvailable(this);
        if (m_declaration.returning)
            m_declaration.returning();
        // Never loaded: its caller was not hidden.
        ScreenRegistry::UnloadFromHandler(this);
        return;
    }
    Form_Load();
}

void RecordForm::changeEvent(QEvent* event)
{
    DataForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded && !m_returned) {
        MakeActive();
        Form_Activate();
    }
}

void RecordForm::Form_Activate()
{
    MakeFieldRulesActive(this);  // the form keeps its own rules: nothing is read again
    if (m_loaded && !m_returned && !IsScreenTableMissing(this))
        m_client.FollowCurrentClient(CurrentSession(), this, m_currentTab, m_title);
}

void RecordForm::closeEvent(QCloseEvent* event)
{
    // Closed by code (Return, the program's shut-down): straight through.
    if (m_closingFromCode || m_returned) {
        event->accept();
        return;
    }
    // The close box runs Return; kept unsaved edits keep the form open.
    if (IsCommandRunning()) {
        event->ignore();
        return;
    }
    RunCommand(Command::Return);
    if (m_returned)
        event->accept();
    else
        event->ignore();
}
