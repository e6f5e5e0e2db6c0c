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

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using namespace platform;

std::function<int(const QString& formName)> gShowReportMenu;

namespace {

// The form whose field rules the shared rule arrays hold.
QPointer<QWidget> s_rulesOwner;

const TabData kNoTab;

} // namespace

RecordForm::RecordForm(const QString& formName, const QString& title, QWidget* parent)
    : QMainWindow(parent), m_formName(formName), m_title(title)
{
    setObjectName(formName);
    RegisterFormState(this, &m_state);
    auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    connect(toolbar, &QToolBar::actionTriggered, this, &RecordForm::OnToolbarAction);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
    m_commands = new CommandBar(this, [this](Command command, int index) { RunCommand(command, index); });
}

RecordForm::~RecordForm() { UnregisterFormState(this); }

bool RecordForm::ValidTab(int tab) { return tab >= 0 && tab < static_cast<int>(gRecordBookmark.size()); }

// ---------------------------------------------------------------- the form's own state

bool RecordForm::IsActiveForm() const { return ActiveFormState() == this; }

void RecordForm::MakeActive() { MakeFormStateActive(this); }

qint16 RecordForm::RecordModeOf(int tab) const
{
    if (tab < 0 || tab >= static_cast<int>(gRecordMode.size()))
        return ModeBrowse;
    return IsActiveForm() ? gRecordMode[tab] : m_state.mode[tab];
}

long RecordForm::RecordPositionOf(int tab) const
{
    if (!ValidTab(tab))
        return 0;
    return IsActiveForm() ? gRecordPosition[tab] : m_state.position[tab];
}

long RecordForm::RecordCountOf(int tab) const
{
    if (!ValidTab(tab))
        return 0;
    return IsActiveForm() ? gRecordCount[tab] : m_state.count[tab];
}

QVariant RecordForm::RecordBookmarkOf(int tab) const
{
    if (!ValidTab(tab))
        return {};
    return IsActiveForm() ? gRecordBookmark[tab] : m_state.bookmark[tab];
}

bool RecordForm::DataChangedOf() const { return IsActiveForm() ? gDataChanged : m_state.changed; }

// ---------------------------------------------------------------- what a form gives

QAction* RecordForm::Menu(const QString& name) const { return m_commands->Menu(name); }

void RecordForm::SetReturnCaption(const QString& caption) { m_commands->SetCaption(QStringLiteral("mnuReturn"), caption); }

void RecordForm::SetFindCaption(const QString& caption) { m_commands->SetCaption(QStringLiteral("mnuFind"), caption); }

void RecordForm::Bind(int tab, const QString& control, const QString& column, FieldKind kind)
{
    m_tabData[tab].Bind({control, column, kind});
}

void RecordForm::SetQuery(int tab, const QString& sql, const QVariantList& parameters)
{
    m_tabData[tab].SetQuery(sql, parameters);
}

void RecordForm::SetGeneratedKey(int tab, const QString& table, const QString& column)
{
    m_tabData[tab].SetGeneratedKey(table, column);
}

void RecordForm::SetDuplicateKeyMessage(int tab, const QString& message, const QString& focus)
{
    m_duplicateKeys[tab] = {message, focus};
}

void RecordForm::AddSearchOption(const QString& caption, const QString& column, const QString& comparison,
                                 SearchColumnType type)
{
    m_find.AddOption(caption, column, comparison, type);
}

const TabData& RecordForm::TabOf(int tab) const
{
    const auto it = m_tabData.find(tab);
    return it == m_tabData.end() ? kNoTab : it->second;
}

Recordset& RecordForm::RecordsetOf(int tab)
{
    auto& slot = m_recordsets[tab];
    if (!slot)
        slot = std::make_unique<Recordset>();
    return *slot;
}

// ---------------------------------------------------------------- commands

bool RecordForm::CommandOffered(Command command) const
{
    // The toolbar mask is what the signed-in user's type is offered; a
    // command outside it is refused from its menu item and shortcut as well,
    // and so is a command whose item the form's design hides.
    if (CommandHiddenByDesign(command))
        return false;
    switch (command) {
    case Command::New: return (m_mask & tbNew) != 0;
    case Command::Modify: return (m_mask & tbModify) != 0;
    case Command::Save: return (m_mask & tbSave) != 0;
    case Command::Cancel: return (m_mask & tbCancel) != 0;  // offered with the changing commands only
    case Command::Delete: return (m_mask & tbDelete) != 0;
    case Command::Find:
    case Command::FindNext: return m_find.Offered();  // only the forms that search
    default: return true;
    }
}

void RecordForm::RefuseCommand(Command) { MenuNotAvailable(); }

bool RecordForm::CommandHiddenByDesign(Command command) const { return m_commands->HiddenByDesign(command); }

void RecordForm::RefuseHiddenItem(QAction* item)
{
    // The shortcut of an item out of sight: refused as its command would be.
    if (IsCommandRunning())
        return;
    CommandScope scope;
    MakeActive();
    if (const std::optional<Command> command = CommandBar::CommandOf(item))
        RefuseCommand(*command);
    else
        MenuNotAvailable();
}

void RecordForm::RunCommand(Command command, int index)
{
    if (IsCommandRunning())
        return;  // reached through events pumped by a running command: ignored
    CommandScope scope;
    MakeActive();
    if (!CommandOffered(command)) {
        RefuseCommand(command);
        return;
    }
    const QPointer<RecordForm> self(this);
    Dispatch(command, index);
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
    m_client.TakeCurrent();
    gScreenTitle = m_title;
    try {
        LoadFieldsDisabled(this);
        s_rulesOwner = this;
        LoadPrompts();
        InitializeForm(this, 1);
        if (!m_caption.isEmpty())
            setWindowTitle(m_caption);
        SetToolbars([](int index) { return PictureStoreImage(index); }, this, m_mask, 32);
        m_commands->HideCommandsNotOffered([this](Command command) { return CommandOffered(command); });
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
        if (QAction* tabStop = Menu(QStringLiteral("mnuTabStop"))) {
            m_keepTabStops = rtnLoadOption(tabStop, QStringLiteral("Opt0"));
            EnableDisableFormFields(this, gRecordMode[m_currentTab] == ModeModify || gRecordMode[m_currentTab] == ModeNew,
                                    m_currentTab, m_keepTabStops);
        }
        FormLoaded();
        ApplyScreenDesign(this, [this](QAction* item) { RefuseHiddenItem(item); });
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(":Form_Load"), e);
    }
    RestoreMousePointer();
    if (!m_caller.isEmpty() && ScreenRegistry::IsFormLoaded(m_caller))
        ScreenRegistry::Hide(m_caller);
}

void RecordForm::LoadPrompts()
{
    m_ruleDescriptions.clear();
    if (!gControlDB)
        return;
    try {
        for (const auto& [name, description] : ReadFieldDescriptions(m_formName)) {
            if (!description.isEmpty() && !m_ruleDescriptions.contains(name))
                m_ruleDescriptions.insert(name, description);
        }
    } catch (const DataError&) {
        // Prompts are a help only; a rules table without descriptions leaves the default hint.
    }
}

void RecordForm::LoadFieldsIntake()
{
    try {
        m_client.ShowHeader(this, m_currentTab);
    } catch (const DataError& e) {
        if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(m_formName + QStringLiteral(":LoadFieldsIntake"), e);
    }
}

void RecordForm::LoadFields()
{
    try {
        for (int tab = 0; tab < m_tabCount; ++tab) {
            if (!TabOf(tab).HasQuery() || !ValidTab(tab))
                continue;
            Recordset& rs = RecordsetOf(tab);
            TabOf(tab).Open(rs, *gDataConnection);
            m_staleRows.remove(tab);
            const QString text = DataControl(CountRecords, rs, tab);
            if (tab == m_currentTab)
                ShowStatusMessage(this, text);
        }
        DisplayFields();
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(m_formName + QStringLiteral(":LoadFields"), e);
    }
}

QStringList RecordForm::BindingProblems()
{
    QStringList problems;
    for (const auto& [tab, data] : m_tabData) {
        Recordset* rs = nullptr;
        try {
            Recordset& set = RecordsetOf(tab);
            if (set.IsOpen())
                rs = &set;
        } catch (const DataError&) {
        }
        for (const FieldBinding& b : data.Bindings()) {
            const QString where = QStringLiteral("Form %1, tab %2: ").arg(m_formName).arg(tab);
            if (!findChild<QWidget*>(b.control))
                problems << where + QStringLiteral("control %1 bound to column %2 is not on the form").arg(b.control, b.column);
            if (rs && rs->FieldIndex(b.column) < 0)
                problems << where
                        + QStringLiteral("column %1 bound to control %2 is not in the record set").arg(b.column, b.control);
        }
    }
    return problems;
}

// ---------------------------------------------------------------- display

void RecordForm::DisplayFields()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    try {
        ClearFormFields(this, tab);
        {
            BrowseModeHold hold(tab);
            for (const FieldBinding& b : TabOf(tab).Bindings())
                if (auto* w = findChild<QWidget*>(b.control))
                    ShowControlValue(w, b, QVariant());
        }
        if (gRecordMode[tab] != ModeNoRecord) {
            Recordset& rs = RecordsetOf(tab);
            try {
                if (!rs.IsOpen())
                    throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
                LimitBoxesToColumns(tab);
                gRecordBookmark[tab] = rs.Bookmark();
                gRecordMode[tab] = ModeBrowse;  // before the values: filling them is no edit
                for (const FieldBinding& b : TabOf(tab).Bindings()) {
                    auto* w = findChild<QWidget*>(b.control);
                    if (w)
                        ShowControlValue(w, b, ColumnValue(rs, b.column));  // a missing column stays empty
                }
                DisplayExtra(tab, rs);
            } catch (const DataError& e) {
                if (e.Number() != err::NoCurrentRecord)
                    throw;
                gRecordMode[tab] = ModeNoRecord;
            }
        }
        EnableDisableFormFields(this, false, tab, m_keepTabStops);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(":DisplayFields"), e);
    }
}

void RecordForm::DisplayExtra(int, Recordset&) {}

// ---------------------------------------------------------------- tabs

void RecordForm::SSTab1_Click(int previousTab)
{
    if (!m_tabs)
        return;
    const int now = m_tabs->currentIndex();
    const QString text = m_tabs->tabText(now).remove(u'&') + QStringLiteral(" Tab");
    ShowStatusMessage(this, text);
    m_tabs->setToolTip(text);
    const QAction* cancel = Menu(QStringLiteral("mnuCancel"));
    if (gDataChanged || (cancel && cancel->isEnabled())) {
        for (int t = 0; t < m_tabCount && ValidTab(t); ++t) {
            if (gRecordMode[t] != ModeModify && gRecordMode[t] != ModeNew)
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
            return;
        }
    }
    m_currentTab = now;
    DisplayFields();
    UpdateToolBar(this, false, m_currentTab);
    TabChanged(m_currentTab);
}

void RecordForm::TabChanged(int) {}

// ---------------------------------------------------------------- window

void RecordForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_loaded)
        Form_Load();
}

void RecordForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded && !m_returned) {
        MakeActive();
        Form_Activate();
    }
}

void RecordForm::Form_Activate()
{
    if (s_rulesOwner != this) {
        LoadFieldsDisabled(this);
        s_rulesOwner = this;
    }
    FollowCurrentClient();
}

void RecordForm::FollowCurrentClient()
{
    // A client form keeps its client while another window makes another
    // client current; it follows when it becomes active again. Unsaved typing
    // is given up only when the user says so: kept, the form keeps its client
    // and does not ask again about that client while the edit goes on.
    if (!m_loaded || m_returned || !isVisible() || IsCommandRunning())
        return;
    const QString current = m_client.ClientToFollow(gCurrentSocSecNo, gDataChanged);
    if (current.isEmpty())
        return;
    CommandScope scope;
    if (gDataChanged && !ConfirmAbandonChanges(this, m_currentTab, FollowQuestion(current), m_title)) {
        m_client.KeepTypingOver(current);
        return;
    }
    m_client.Follow(current);
    ShowFollowedClient();
}

QString RecordForm::FollowQuestion(const QString& client) const { return ClientContext::FollowQuestion(client); }

void RecordForm::ShowFollowedClient()
{
    LoadFieldsIntake();
    LoadFields();
}

void RecordForm::AddTabStopItem(QMenu* menu)
{
    QAction* item = menu->addAction(QStringLiteral("&Enable Tab Stop on Disabled Fields"));
    item->setObjectName(QStringLiteral("mnuTabStop"));
    connect(item, &QAction::triggered, this, [this, item] {
        if (IsCommandRunning())
            return;
        CommandScope scope;
        MakeActive();
        m_keepTabStops = rtnSetOption(item, QStringLiteral("Opt0"));
        const int tab = m_currentTab;
        const bool changed = gDataChanged;
        EnableDisableFormFields(this, gRecordMode[tab] == ModeModify || gRecordMode[tab] == ModeNew, tab, m_keepTabStops);
        if (changed)
            UpdateToolBar(this, true, tab);  // switching the option keeps the pending edit pending
    });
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
