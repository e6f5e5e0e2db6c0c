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
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

using namespace platform;

std::function<int(const QString& formName)> gShowReportMenu;

namespace {

// Commands of every data form share one depth: a command never starts inside another.
int gCommandDepth = 0;

// On a menu item of the template: the command it runs.
const char* const kCommandProperty = "recordFormCommand";

// The form whose field rules the shared rule arrays hold.
QPointer<QWidget> s_rulesOwner;

struct CommandScope {
    CommandScope() { ++gCommandDepth; }
    ~CommandScope() { --gCommandDepth; }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

// While the modal report menu runs from Print, the calling form takes no
// input, so its command no longer guards anything; the forms opened from the
// menu (the contract goals before a contract report) must take theirs.
struct CommandPause {
    CommandPause() : m_depth(gCommandDepth) { gCommandDepth = 0; }
    ~CommandPause() { gCommandDepth = m_depth; }
    CommandPause(const CommandPause&) = delete;
    CommandPause& operator=(const CommandPause&) = delete;

private:
    int m_depth;
};

// A line break typed into a box of several lines that takes typing.
bool InsertLineBreak(QWidget* w)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly()) {
        p->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly()) {
        t->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    return false;
}

bool IsTextControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w);
}

bool ValidTab(int tab) { return tab >= 0 && tab < static_cast<int>(gRecordBookmark.size()); }

// Why the field that is being left lost the focus: a message box or a menu
// taking it for a moment is no leaving, and a date box is not checked then.
Qt::FocusReason s_lostFocusReason = Qt::OtherFocusReason;
// A box check's message is up; the focus moves it causes check nothing.
bool s_checkingBox = false;

const QString kConflictMessage = QStringLiteral("This record was changed at another workstation after you began editing it.")
    + vbCrLf + QStringLiteral("Your changes have not been saved. Cancel them to see the record as it is now.");

} // namespace

bool IsCommandRunning() { return gCommandDepth > 0; }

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
    BuildMenus();
}

RecordForm::~RecordForm() { UnregisterFormState(this); }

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

// ---------------------------------------------------------------- menus

void RecordForm::BuildMenus()
{
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key, Command command,
                       int index = 0) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setProperty(kCommandProperty, static_cast<int>(command));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, command, index] { RunCommand(command, index); });
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, QStringLiteral("mnuNew"), QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), Command::New);
    item(file, QStringLiteral("mnuModify"), QStringLiteral("&Modify"), QKeySequence(Qt::CTRL | Qt::Key_M), Command::Modify);
    item(file, QStringLiteral("mnuSave"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), Command::Save);
    item(file, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel"), QKeySequence(Qt::CTRL | Qt::Key_Z), Command::Cancel);
    item(file, QStringLiteral("mnuDelete"), QStringLiteral("Delete"), {}, Command::Delete)->setVisible(false);
    file->addSeparator();
    item(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), Command::Print)
        ->setEnabled(false);
    file->addSeparator();
    item(file, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"), QKeySequence(Qt::CTRL | Qt::Key_R),
         Command::Return);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    auto clip = [this, edit](const QString& name, const QString& caption, std::function<void(QLineEdit*)> op) {
        QAction* a = edit->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [op] {
            if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                op(e);
        });
        return a;
    };
    clip(QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), [](QLineEdit* e) { e->cut(); });
    clip(QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), [](QLineEdit* e) { e->copy(); });
    clip(QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), [](QLineEdit* e) { e->paste(); })->setVisible(false);
    item(edit, QStringLiteral("mnuFind"), QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), Command::Find);
    item(edit, QStringLiteral("mnuFindNext"), QStringLiteral("Find N&ext"), QKeySequence(Qt::Key_F3), Command::FindNext);
    edit->menuAction()->setVisible(false);  // shown on the forms that search

    QMenu* navigation = menuBar()->addMenu(QStringLiteral("&Navigation"));
    navigation->setObjectName(QStringLiteral("mnuNavigation"));
    const QStringList moves{QStringLiteral("&First Record"), QStringLiteral("&Prior Record"),
                            QStringLiteral("&Next Record"), QStringLiteral("&Last Record")};
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int i = 1; i <= 4; ++i)
        item(navigation, QStringLiteral("mnuNavigateRecord_%1").arg(i), moves[i - 1],
             QKeySequence(Qt::CTRL | keys[i - 1]), Command::Navigate, i);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"), QKeySequence(Qt::Key_F1), Command::Help);
    item(help, QStringLiteral("mnuIndex"), QStringLiteral("&Index..."), {}, Command::Help)->setVisible(false);
    item(help, QStringLiteral("mnuSearchHelp"), QStringLiteral("&Search..."), {}, Command::Help)->setVisible(false);
    help->addSeparator();
    item(help, QStringLiteral("mnuWeb1"), QStringLiteral("Web1"), {}, Command::Web1)->setVisible(false);
    item(help, QStringLiteral("mnuWeb2"), QStringLiteral("Web2"), {}, Command::Web2)->setVisible(false);
    help->addSeparator();
    item(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"), {}, Command::About);
}

QAction* RecordForm::Menu(const QString& name) const { return MenuItem(const_cast<RecordForm*>(this), name); }

void RecordForm::SetReturnCaption(const QString& caption)
{
    if (QAction* a = Menu(QStringLiteral("mnuReturn")))
        a->setText(caption);
}

void RecordForm::SetFindCaption(const QString& caption)
{
    if (QAction* a = Menu(QStringLiteral("mnuFind")))
        a->setText(caption);
}

void RecordForm::Bind(int tab, const QString& control, const QString& column, FieldKind kind)
{
    m_bindings[tab].append({control, column, kind});
}

void RecordForm::SetQuery(int tab, const QString& sql, const QVariantList& parameters) { m_queries[tab] = {sql, parameters}; }

void RecordForm::SetGeneratedKey(int tab, const QString& table, const QString& column, const QString& scopeColumn)
{
    m_keys[tab] = {table, column, scopeColumn};
}

void RecordForm::AddSearchOption(const QString& caption, const QString& column, const QString& comparison,
                                 SearchColumnType type)
{
    if (m_searchOptions.size() < 3)
        m_searchOptions.append({caption, column, comparison, type});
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
    case Command::FindNext: return !m_searchOptions.isEmpty();  // only the forms that search
    default: return true;
    }
}

void RecordForm::RefuseCommand(Command) { MenuNotAvailable(); }

bool RecordForm::CommandHiddenByDesign(Command command) const
{
    for (const QAction* item : findChildren<QAction*>()) {
        const QVariant runs = item->property(kCommandProperty);
        if (runs.isValid() && runs.toInt() == static_cast<int>(command) && HiddenByDesign(this, item))
            return true;
    }
    return false;
}

void RecordForm::RefuseHiddenItem(QAction* item)
{
    // The shortcut of an item out of sight: refused as its command would be.
    if (gCommandDepth > 0)
        return;
    CommandScope scope;
    MakeActive();
    const QVariant command = item->property(kCommandProperty);
    if (command.isValid())
        RefuseCommand(static_cast<Command>(command.toInt()));
    else
        MenuNotAvailable();
}

void RecordForm::ApplyCommandMask()
{
    const std::pair<Command, const char*> items[] = {
        {Command::New, "mnuNew"},       {Command::Modify, "mnuModify"}, {Command::Save, "mnuSave"},
        {Command::Cancel, "mnuCancel"}, {Command::Delete, "mnuDelete"}};
    for (const auto& [command, name] : items)
        if (!CommandOffered(command))
            if (QAction* a = Menu(QString::fromLatin1(name)))
                a->setVisible(false);  // a hidden item's shortcut does not fire either
}

void RecordForm::RunCommand(Command command, int index)
{
    if (gCommandDepth > 0)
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
    static const QHash<QString, std::pair<Command, int>> keys = {
        {QStringLiteral("new"), {Command::New, 0}},
        {QStringLiteral("modify"), {Command::Modify, 0}},
        {QStringLiteral("save"), {Command::Save, 0}},
        {QStringLiteral("delete"), {Command::Delete, 0}},
        {QStringLiteral("cancel"), {Command::Cancel, 0}},
        {QStringLiteral("movefirst"), {Command::Navigate, MoveFirstRecord}},
        {QStringLiteral("moveprior"), {Command::Navigate, MovePriorRecord}},
        {QStringLiteral("movenext"), {Command::Navigate, MoveNextRecord}},
        {QStringLiteral("movelast"), {Command::Navigate, MoveLastRecord}},
        {QStringLiteral("search"), {Command::Find, 0}},
        {QStringLiteral("findnext"), {Command::FindNext, 0}},
        {QStringLiteral("print"), {Command::Print, 0}},
        {QStringLiteral("return"), {Command::Return, 0}},
        {QStringLiteral("help"), {Command::Help, 0}},
    };
    const auto it = keys.constFind(action->property("key").toString());
    if (it != keys.constEnd())  // any other key ("open", "exit", ...) does nothing
        RunCommand(it->first, it->second);
}

// ---------------------------------------------------------------- loading

void RecordForm::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    MakeActive();
    m_clientKey = gCurrentSocSecNo;
    m_planKey = gServiceID;
    gScreenTitle = m_title;
    try {
        LoadFieldsDisabled(this);
        s_rulesOwner = this;
        LoadPrompts();
        InitializeForm(this, 1);
        if (!m_caption.isEmpty())
            setWindowTitle(m_caption);
        SetToolbars([](int index) { return PictureStoreImage(index); }, this, m_mask, 32);
        ApplyCommandMask();
        if (QAction* edit = Menu(QStringLiteral("mnuEdit")))
            edit->setVisible(!m_searchOptions.isEmpty());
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
        if (m_clientForm)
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
        const std::optional<ClientHeader> client = ReadClientHeader(m_clientKey);
        if (!client)
            return;  // no such client: the header stays as it was
        auto set = [this](const char* name, const QString& text) {
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
                SetControlText(w, text);
        };
        BrowseModeHold hold(m_currentTab);
        set("txtLastName", client->lastName);
        set("txtFirstName", client->firstName);
        set("txtSSN", FormatSSN(client->socSecNo));
        set("txtHomePhone", FormatPhoneNumber(client->homePhone, 0));
    } catch (const DataError& e) {
        if (e.Number() != err::NoCurrentRecord)
            UnexpectedError(m_formName + QStringLiteral(":LoadFieldsIntake"), e);
    }
}

void RecordForm::LoadFields()
{
    try {
        for (int tab = 0; tab < m_tabCount; ++tab) {
            if (!m_queries.contains(tab) || !ValidTab(tab))
                continue;
            Recordset& rs = RecordsetOf(tab);
            if (rs.IsOpen())
                rs.Close();
            rs.Open(m_queries[tab].sql, *gDataConnection, adOpenKeyset, adLockOptimistic, m_queries[tab].parameters);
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
    QList<int> tabs = m_bindings.keys();
    std::sort(tabs.begin(), tabs.end());
    for (int tab : tabs) {
        Recordset* rs = nullptr;
        try {
            Recordset& set = RecordsetOf(tab);
            if (set.IsOpen())
                rs = &set;
        } catch (const DataError&) {
        }
        for (const FieldBinding& b : m_bindings.value(tab)) {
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

const RecordForm::FieldBinding* RecordForm::BindingOf(const QWidget* control) const
{
    const QString name = control->objectName();
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        for (const FieldBinding& b : it.value())
            if (b.control == name)
                return &b;
    return nullptr;
}

void RecordForm::ShowControlValue(QWidget* control, const FieldBinding& binding, const QVariant& value)
{
    switch (binding.kind) {
    case FieldKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (value.isNull())
                combo->setCurrentIndex(-1);
            else
                gLastAnswer = SetComboElement(combo, value, 0);
        }
        return;
    case FieldKind::Check:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(!value.isNull() && value.toInt() != 0);  // -1 (yes) ticks the box
        return;
    case FieldKind::Date: SetControlText(control, FormatDateValue(value)); return;
    case FieldKind::Phone: SetControlText(control, FormatPhoneNumber(value, 0)); return;
    case FieldKind::SSN: SetControlText(control, value.isNull() ? QString() : FormatSSN(value.toString())); return;
    case FieldKind::Zip: SetControlText(control, value.isNull() ? QString() : FormatZIP(value.toString())); return;
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Upper: SetControlText(control, value.isNull() ? QString() : value.toString()); return;
    }
}

void RecordForm::DisplayFields()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    try {
        ClearFormFields(this, tab);
        {
            BrowseModeHold hold(tab);
            for (const FieldBinding& b : m_bindings.value(tab))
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
                for (const FieldBinding& b : m_bindings.value(tab)) {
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

// ---------------------------------------------------------------- saving

QVariant RecordForm::ControlValue(QWidget* control, const FieldBinding& binding) const
{
    switch (binding.kind) {
    case FieldKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return GetComboValue(combo);
        return {};
    case FieldKind::Check:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            return IsChecked(box);
        return false;
    case FieldKind::Date: {
        const QString text = FormatDateValue(ControlText(control));
        if (text.isEmpty())
            return QVariant();
        return QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    }
    case FieldKind::Phone: return PhoneNumberText(ControlText(control));
    case FieldKind::Number: {
        // A number as the box's check read it; what is no number keeps the
        // old reduction (the check refuses it before a save).
        const QString text = ControlText(control);
        const std::optional<QString> number = NumberBoxText(text);
        if (number && !number->isEmpty())
            return *number;
        return NumericText(text, 0);
    }
    case FieldKind::SSN: {
        QString digits;
        for (QChar c : ControlText(control))
            if (c.isDigit())
                digits += c;
        return digits;
    }
    case FieldKind::Zip: return FormatZIP(ControlText(control));
    case FieldKind::Upper: return ControlText(control).toUpper();
    case FieldKind::Text: return ControlText(control);
    }
    return {};
}

void RecordForm::WriteExtraColumns(int, Recordset&) {}

void RecordForm::WriteBoundColumns(int tab, Recordset& rs, bool adding)
{
    const auto listed = [](const QStringList& columns, const QString& column) {
        return columns.contains(column, Qt::CaseInsensitive);
    };
    const bool numbered = m_keys.contains(tab);
    for (const FieldBinding& b : m_bindings.value(tab)) {
        // A key the program numbers is given on insert and never changes.
        if (numbered && b.column.compare(m_keys[tab].column, Qt::CaseInsensitive) == 0)
            continue;
        if (listed(m_ownColumns.value(tab), b.column) || (!adding && listed(m_keyColumns.value(tab), b.column)))
            continue;
        // A client form's rows belong to its client: the key is stamped, never typed.
        if (m_clientForm && b.column.compare(QLatin1String("SocSecNo"), Qt::CaseInsensitive) == 0)
            continue;
        if (m_planForm && b.column.compare(QLatin1String("ServiceID"), Qt::CaseInsensitive) == 0)
            continue;
        auto* w = findChild<QWidget*>(b.control);
        if (!w)
            continue;
        QVariant value = ControlValue(w, b);
        // An empty box of a number column stores no value: neither an empty
        // text nor a zero the user never typed.
        const bool emptyNumber = b.kind == FieldKind::Number && !m_zeroNumberTabs.contains(tab);
        if ((b.kind == FieldKind::Text || emptyNumber) && ControlText(w).trimmed().isEmpty())
            if (const int field = rs.FieldIndex(b.column); field >= 0 && IsNumericKind(rs.FieldInfo(field).kind))
                value = QVariant();
        SetColumnIfPresent(rs, b.column, value);
    }
}

void RecordForm::StampRow(int tab, Recordset& rs, bool adding)
{
    if (adding && m_clientForm)
        SetColumnIfPresent(rs, QStringLiteral("SocSecNo"), m_clientKey);
    if (adding && m_planForm)
        SetColumnIfPresent(rs, QStringLiteral("ServiceID"), m_planKey);
    if (m_clientForm || m_stampTabs.contains(tab))
        StampColumnIfPresent(rs, QStringLiteral("EnteredBy"), static_cast<qlonglong>(gUserID));
}

void RecordForm::StoreRow(int tab, Recordset& rs, bool adding)
{
    if (adding && m_keys.contains(tab)) {
        // Key and insert in one transaction; a scoped key is numbered among
        // the rows that share the new row's value of its scope column.
        const KeyColumn& key = m_keys[tab];
        const KeyScope scope{key.scopeColumn, key.scopeColumn.isEmpty() ? QVariant() : rs.Value(key.scopeColumn)};
        UpdateWithGeneratedID(rs, *gDataConnection, key.table, key.column, 1, scope);
        return;
    }
    // Only the columns that changed are written and checked: another
    // workstation's save of other columns of the row stands. The tab's
    // checked columns go with any change, so the row is written only while
    // they still hold what was read.
    if (!adding && rs.KeepOnlyChanges() > 0)
        for (const QString& column : m_checkedColumns.value(tab))
            if (rs.FieldIndex(column) >= 0)
                rs.SetValue(column, rs.Value(column));
    rs.Update();
}

void RecordForm::UpdateFields()
{
    const int tab = m_currentTab;
    if (!ValidTab(tab))
        return;
    Recordset& rs = RecordsetOf(tab);
    const bool adding = gRecordMode[tab] == ModeNew;
    try {
        if (adding)
            rs.AddNew();
        WriteBoundColumns(tab, rs, adding);
        StampRow(tab, rs, adding);
        WriteExtraColumns(tab, rs);
        StoreRow(tab, rs, adding);
        if (adding) {
            // The saved row is the one shown; the count and position follow it.
            gRecordCount[tab] = rs.RecordCount();
            gRecordPosition[tab] = std::max(1L, rs.AbsolutePosition());
        } else if (gRecordBookmark[tab].isValid()) {
            rs.SetBookmark(gRecordBookmark[tab]);
        }
        gRecordBookmark[tab] = rs.Bookmark();
        ReadSavedRow(rs);
        DisplayFields();
        ShowRecordPosition(this, tab);
    } catch (const DataError& e) {
        SaveRefused(rs, e, m_formName + QStringLiteral(":UpdateFields"));
    }
}

void RecordForm::ReadSavedRow(Recordset& rs)
{
    // A save writes only the columns that changed: the others may hold what
    // another workstation saved meanwhile, and the form shows the row as it
    // is stored now. The save itself stands whatever this read meets.
    try {
        if (rs.IsOpen() && !rs.Eof() && !rs.Bof())
            rs.Resync();
    } catch (const DataError& e) {
        WriteLog(m_formName + QStringLiteral(": saved row not read again, error ") + QString::number(e.Number())
                 + QStringLiteral(": ") + e.Description());
    }
}

void RecordForm::StampColumnIfPresent(Recordset& rs, const QString& column, const QVariant& value)
{
    if (rs.FieldIndex(column) >= 0)
        rs.SetStamp(column, value);
}

QString RecordForm::SaveFailedMessage(const DataError& error)
{
    return QStringLiteral("Your changes could not be saved.") + vbCrLf + CauseInPlainWords(CauseOf(error)) + vbCrLf
        + QStringLiteral("Press Save to try again or Cancel to show the stored values.");
}

void RecordForm::SaveRefused(Recordset& rs, const DataError& error, const QString& tag)
{
    // In every case but a fault of the program, the form keeps its mode and
    // the typed values, the record set drops the pending change, and the
    // user may save again or cancel.
    if (error.Number() == err::DuplicateKey || error.Number() == err::MultipleStepErrors) {
        ShowDuplicateRecordError(rs, error);
        FocusKeyBoxOfNewRow();
        return;
    }
    if (error.Number() == err::RowChangedByOther) {
        SaveConflict(rs, error);
        return;
    }
    if (!IsEnvironmentFailure(error))
        UnexpectedError(tag, error);
    try {
        if (rs.IsOpen() && rs.GetEditMode() != adEditNone)
            rs.CancelUpdate();
    } catch (const DataError&) {
    }
    WriteLog(tag + QStringLiteral(": save refused, error ") + QString::number(error.Number()) + QStringLiteral(": ")
             + error.Description());
    RestoreMousePointer();
    QApplication::beep();
    ShowMessage(SaveFailedMessage(error), vbOKOnly | vbExclamation);
}

void RecordForm::FocusKeyBoxOfNewRow()
{
    // A new row whose key is stored already: the key is what to correct.
    const int tab = m_currentTab;
    if (gRecordMode[tab] != ModeNew)
        return;
    for (const FieldBinding& b : m_bindings.value(tab)) {
        if (!m_keyColumns.value(tab).contains(b.column, Qt::CaseInsensitive))
            continue;
        if (auto* box = findChild<QLineEdit*>(b.control)) {
            box->setFocus();
            box->selectAll();
        }
        return;
    }
}

void RecordForm::SaveConflict(Recordset& rs, const DataError& error)
{
    // Another workstation changed or deleted the row since it was read. Its
    // change stands; the typed values stay on screen in modify mode, and
    // Cancel reads the row again.
    try {
        rs.CancelUpdate();
    } catch (const DataError&) {
    }
    m_staleRows[m_currentTab] = true;
    WriteLog(m_formName + QStringLiteral(": save refused, ") + error.Description());
    QApplication::beep();
    ShowMessage(kConflictMessage, vbOKOnly | vbExclamation);
}

void RecordForm::RefreshStaleRows(int tab)
{
    Recordset& rs = RecordsetOf(tab);
    const long position = rs.AbsolutePosition();
    rs.Requery();
    m_staleRows.remove(tab);
    const long count = rs.RecordCount();
    gRecordCount[tab] = count;
    if (count < 1) {
        gRecordPosition[tab] = 0;
        gRecordBookmark[tab] = QVariant();
        gRecordMode[tab] = ModeNoRecord;
        return;
    }
    const long at = std::clamp(position, 1L, count);
    rs.SetAbsolutePosition(at);
    gRecordPosition[tab] = at;
    gRecordBookmark[tab] = rs.Bookmark();
}

// ---------------------------------------------------------------- File menu

QString RecordForm::FocusField(Command) const { return m_firstField; }

void RecordForm::FocusFirstField(Command command)
{
    const QString name = FocusField(command);
    QWidget* first = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
    if (!first) {
        for (const FieldBinding& b : m_bindings.value(m_currentTab)) {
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
        try {
            gRecordBookmark[tab] = RecordsetOf(tab).Bookmark();
        } catch (const DataError& e) {
            if (e.Number() != err::NoCurrentRecord && e.Number() != err::RecordsetClosed)
                throw;
        }
        ClearFormFields(this, tab);
        {
            BrowseModeHold hold(tab);
            for (const FieldBinding& b : m_bindings.value(tab))
                if (auto* w = findChild<QWidget*>(b.control))
                    ShowControlValue(w, b, QVariant());
            NewRecordDefaults();
        }
        gRecordMode[tab] = ModeNew;
        EnableDisableFormFields(this, true, tab, m_keepTabStops);
        FocusFirstField(Command::New);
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
        gRecordBookmark[tab] = RecordsetOf(tab).Bookmark();
        gRecordMode[tab] = ModeModify;
        EnableDisableFormFields(this, true, tab, m_keepTabStops);
        FocusFirstField(Command::Modify);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": mnuModify"), e);
    }
}

bool RecordForm::RereadCurrentRow(int tab)
{
    Recordset& rs = RecordsetOf(tab);
    if (!rs.IsOpen() || rs.Eof() || rs.Bof())
        return true;  // no row: Modify goes on as before
    bool found = true;
    try {
        found = rs.Resync();
    } catch (const DataError& e) {
        if (!IsEnvironmentFailure(e))
            throw;
        WriteLog(m_formName + QStringLiteral(": row not read again, error ") + QString::number(e.Number()) + QStringLiteral(": ")
                 + e.Description());
        QApplication::beep();
        ShowMessage(QStringLiteral("The record could not be read from the database.") + vbCrLf + CauseInPlainWords(CauseOf(e)),
                    vbOKOnly | vbExclamation);
        return false;
    }
    if (!found) {
        // Deleted at another workstation: the rows are read again.
        RefreshStaleRows(tab);
        DisplayFields();
        ShowRecordPosition(this, tab);
        QApplication::beep();
        ShowMessage(QStringLiteral("This record was deleted at another workstation."), vbOKOnly | vbExclamation);
        return false;
    }
    DisplayFields();
    return true;
}

void RecordForm::mnuSave()
{
    if (!FormChecks())
        return;
    if (!TypedBoxesValid(m_currentTab))
        return;
    if (ValidFields(this, m_currentTab))
        UpdateFields();
}

void RecordForm::mnuCancel()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    Recordset& rs = RecordsetOf(tab);
    try {
        if (gRecordMode[tab] == ModeNew && gRecordBookmark[tab].isValid())
            rs.SetBookmark(gRecordBookmark[tab]);
    } catch (const DataError&) {
    }
    try {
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
    rtnDeleteRecord(RecordsetOf(tab), tab, {}, [this, tab] { return DeleteRefusal(tab); });
    DisplayFields();
    ShowRecordPosition(this, tab);
}

void RecordForm::mnuPrint()
{
    if (gShowReportMenu) {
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
        const QString text = DataControl(action, RecordsetOf(tab), tab);
        if (!text.isEmpty())
            DisplayFields();
        ShowStatusMessage(this, text);
    } catch (const DataError& e) {
        UnexpectedError(m_formName + QStringLiteral(": RecordData"), e);
    }
}

namespace {
// After a search found nothing: back to the row shown before, or the first row.
void ReturnToRow(Recordset& rs, const QVariant& bookmark)
{
    if (bookmark.isValid())
        rs.SetBookmark(bookmark);
    else
        rs.MoveFirst();
}
} // namespace

void RecordForm::FindRecord()
{
    const int tab = m_currentTab;
    if (!ConfirmAbandonChanges(this, tab))
        return;
    QStringList captions;
    for (const SearchOption& option : m_searchOptions)
        captions << option.caption;
    ShowSearchScreen(captions);
    ShowStatusMessage(this, QStringLiteral("Searching..."));
    Recordset& rs = RecordsetOf(tab);
    try {
        if (!gSearchText.isEmpty() && gSearchOption >= 0 && gSearchOption < m_searchOptions.size() && rs.IsOpen()
            && rs.RecordCount() > 0) {
            const SearchOption& option = m_searchOptions[gSearchOption];
            QString criteria;
            // The typed text is quoted (O'Brien) or checked as a number or date.
            if (BuildFindCriteria(option.column, option.comparison, option.type, gSearchText, &criteria)) {
                m_findCriteria = criteria;
                rs.MoveFirst();
                rs.Find(m_findCriteria, 0, adSearchForward);
                if (rs.Eof()) {
                    QApplication::beep();
                    ShowMessage(QStringLiteral("No information found for '") + gSearchText + QStringLiteral("'")
                                    + vbCrLf + QStringLiteral("Be sure the correct key and search function were specified"),
                                vbOKOnly | vbExclamation);
                    ReturnToRow(rs, gRecordBookmark[tab]);
                }
                gRecordPosition[tab] = std::max(1L, rs.AbsolutePosition());
            }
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
    if (m_findCriteria.isEmpty()) {
        FindRecord();  // no search on this form yet: ask for one
        return;
    }
    const int tab = m_currentTab;
    Recordset& rs = RecordsetOf(tab);
    try {
        if (!rs.IsOpen() || rs.RecordCount() == 0)
            return;
        const QVariant saved = rs.Eof() ? QVariant() : rs.Bookmark();
        gRecordBookmark[tab] = saved;
        if (rs.Eof())
            rs.MoveFirst();
        else
            rs.MoveNext();
        if (!rs.Eof())
            rs.Find(m_findCriteria, 0, adSearchForward);
        if (rs.Eof()) {
            QApplication::beep();
            ReturnToRow(rs, saved);
        }
        gRecordPosition[tab] = std::max(1L, rs.AbsolutePosition());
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

// ---------------------------------------------------------------- fields

void RecordForm::HookFields()
{
    for (QWidget* w : FormControls(this)) {
        if (w == statusBar() || statusBar()->isAncestorOf(w))
            continue;
        auto changed = [this, w] { FieldChange(w); };
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            connect(e, &QLineEdit::textChanged, this, changed);
            // A text put in by the program (a display, a lookup) shows its
            // start, not its end; typing and pasting leave the caret alone.
            connect(e, &QLineEdit::textChanged, e, [e] {
                if (!e->isModified())
                    e->setCursorPosition(0);
            });
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            connect(p, &QPlainTextEdit::textChanged, this, changed);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            connect(t, &QTextEdit::textChanged, this, changed);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::currentIndexChanged, this, changed);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            connect(b, &QCheckBox::toggled, this, changed);
        } else {
            continue;
        }
        w->installEventFilter(this);
    }
}

void RecordForm::FieldChange(QWidget*)
{
    const int tab = m_currentTab;
    if (!ValidTab(tab) || gRecordMode[tab] == ModeBrowse || gRecordMode[tab] == ModeNoRecord || !isVisible())
        return;
    if (!gDataChanged)  // the first edit enables Save; later ones change nothing more
        UpdateToolBar(this, true, tab);
}

QString RecordForm::FieldPrompt(QWidget* control) const
{
    const QString own = m_prompts.value(control->objectName());
    if (!own.isEmpty())
        return own;
    return m_ruleDescriptions.value(RuleName(control));
}

void RecordForm::FieldGotFocus(QWidget* control)
{
    // A one-line box is typed over as a whole; in a box of lines (a note)
    // one key must not replace the text, so its caret only goes in.
    if (qobject_cast<QLineEdit*>(control) && !IsLocked(control))
        SelectFieldText();
    ShowStatusMessage(this, FieldPrompt(control));
}

const platform::ColumnInfo* RecordForm::BoundColumn(int tab, const FieldBinding& binding)
{
    Recordset& rs = RecordsetOf(tab);
    const int field = rs.IsOpen() ? rs.FieldIndex(binding.column) : -1;
    return field >= 0 ? &rs.FieldInfo(field) : nullptr;
}

bool RecordForm::IsCountBox(int tab, const FieldBinding& binding) const
{
    if (m_countBoxes.contains(binding.control))
        return true;
    // A key numbers rows from 1: a negative key is a typing mistake.
    return m_keyColumns.value(tab).contains(binding.column, Qt::CaseInsensitive)
        || (m_keys.contains(tab) && m_keys[tab].column.compare(binding.column, Qt::CaseInsensitive) == 0);
}

QString RecordForm::TypedBoxError(QWidget* control, const FieldBinding& binding)
{
    const QString text = ControlText(control);
    const platform::ColumnInfo* column = BoundColumn(m_currentTab, binding);
    switch (binding.kind) {
    case FieldKind::Date: return DateBoxError(text);
    case FieldKind::Phone: return PhoneBoxError(text);
    case FieldKind::Text:
        // A plain box of a number column (a count typed as text) is a number box too.
        if (!column || !IsNumericKind(column->kind))
            return {};
        [[fallthrough]];
    case FieldKind::Number: {
        QString description = m_ruleDescriptions.value(RuleName(control));
        if (description.isEmpty())
            description = binding.column;
        return NumberBoxError(text, column, description,
                              IsCountBox(m_currentTab, binding) ? NumberBox::Count : NumberBox::Signed);
    }
    default: return {};
    }
}

QString RecordForm::TooLongError(QWidget* control, const FieldBinding& binding)
{
    const platform::ColumnInfo* column = BoundColumn(m_currentTab, binding);
    if (!column || column->kind != ColumnKind::Text || column->size <= 0 || binding.kind == FieldKind::Date)
        return {};
    // The value as the save writes it: a phone's digits, a ZIP as formatted.
    const QString value = ControlValue(control, binding).toString();
    if (value.size() <= column->size)
        return {};
    QString description = m_ruleDescriptions.value(RuleName(control));
    if (description.isEmpty())
        description = binding.column;
    return description + QStringLiteral(" must be ") + QString::number(column->size) + QStringLiteral(" characters or less");
}

void RecordForm::LimitBoxesToColumns(int tab)
{
    for (const FieldBinding& b : m_bindings.value(tab)) {
        // A box shown formatted (a phone, a date) holds more than it stores:
        // Save measures what it stores instead.
        if (b.kind != FieldKind::Text && b.kind != FieldKind::Upper)
            continue;
        auto* box = findChild<QLineEdit*>(b.control);
        const platform::ColumnInfo* column = box ? BoundColumn(tab, b) : nullptr;
        if (column && column->kind == ColumnKind::Text && column->size > 0 && box->maxLength() > column->size)
            box->setMaxLength(column->size);
    }
}

bool RecordForm::TypedBoxesValid(int tab)
{
    // A box can still hold what it refused when Save comes from a key or the
    // toolbar without the box being left: every typed box is checked again.
    for (const FieldBinding& b : m_bindings.value(tab)) {
        auto* w = findChild<QWidget*>(b.control);
        if (!w || !IsTextControl(w) || IsLocked(w))
            continue;
        QString message = TypedBoxError(w, b);
        if (message.isEmpty())
            message = TooLongError(w, b);
        if (message.isEmpty())
            continue;
        const QScopedValueRollback checking(s_checkingBox, true);
        RefuseBox(w, message);
        return false;
    }
    return true;
}

void RecordForm::FieldLostFocus(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control); line && !line->isReadOnly() && line->text() != OneLine(line->text()))
        line->setText(OneLine(line->text()));  // a pasted line break or tab
    const FieldBinding* b = BindingOf(control);
    if (!b || !IsTextControl(control) || IsLocked(control))
        return;
    const QString text = ControlText(control);
    if (b->kind == FieldKind::Date && !text.trimmed().isEmpty() && FormatDateValue(text).isEmpty()) {
        // A mistyped date stays as typed, is told and keeps the focus; a
        // focus lent to a message box or menu is no leaving.
        if (s_checkingBox || s_lostFocusReason == Qt::ActiveWindowFocusReason
            || s_lostFocusReason == Qt::PopupFocusReason)
            return;
        const QScopedValueRollback checking(s_checkingBox, true);
        RefuseBox(control, DateBoxError(text));
        return;
    }
    switch (b->kind) {
    case FieldKind::Date: SetControlText(control, FormatDateValue(text)); break;
    case FieldKind::Phone:
        // What is no phone number stays as typed for Save to refuse; shown
        // through the phone format it would turn into another text or none.
        if (PhoneBoxError(text).isEmpty())
            SetControlText(control, FormatPhoneNumber(text, 0));
        break;
    case FieldKind::SSN: SetControlText(control, FormatSSN(text)); break;
    case FieldKind::Zip: SetControlText(control, FormatZIP(text)); break;
    case FieldKind::Upper: SetControlText(control, text.toUpper()); break;
    default: break;
    }
}

void RecordForm::FieldKeyPress(QWidget* control, int& keyAscii)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        ComboKeyPress(combo, keyAscii);  // type-ahead selection; Enter moves on
        return;
    }
    if (IsTextControl(control))
        HandleKeyPress(keyAscii, control);  // Enter moves on; Backspace as the caret or selection says
}

bool RecordForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control) {
        switch (event->type()) {
        case QEvent::FocusIn:
            MakeActive();
            FieldGotFocus(control);
            break;
        case QEvent::FocusOut:
            s_lostFocusReason = static_cast<QFocusEvent*>(event)->reason();
            FieldLostFocus(control);
            s_lostFocusReason = Qt::OtherFocusReason;
            break;
        case QEvent::ShortcutOverride: {
            // A box claims the keys of its own editing (Ctrl+Z undoes its
            // typing); the form's menu shortcuts win over it.
            auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence typed(key->keyCombination());
            for (QAction* action : findChildren<QAction*>())
                if (action->isEnabled() && action->shortcut() == typed) {
                    event->ignore();
                    return true;
                }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && InsertLineBreak(control))
                return true;  // Ctrl+Enter: a new line in a box of several lines
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;  // menu shortcuts
            int keyAscii = 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                keyAscii = 13;
            else if (key->key() == Qt::Key_Backspace)
                keyAscii = 8;
            else if (!key->text().isEmpty() && key->text().at(0).isPrint())
                keyAscii = key->text().at(0).unicode();
            if (keyAscii == 0)
                break;
            FieldKeyPress(control, keyAscii);
            if (keyAscii == 0)
                return true;
            break;
        }
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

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
    if (!m_clientForm || !m_loaded || m_returned || !isVisible() || IsCommandRunning())
        return;
    const QString current = gCurrentSocSecNo;
    if (current.isEmpty() || current == m_clientKey)
        return;
    CommandScope scope;
    if (gDataChanged) {
        if (current == m_clientKeptOver)
            return;
        if (!ConfirmAbandonChanges(this, m_currentTab, FollowQuestion(current), m_title)) {
            m_clientKeptOver = current;
            return;
        }
    }
    m_clientKeptOver.clear();
    m_clientKey = current;
    ShowFollowedClient();
}

QString RecordForm::FollowQuestion(const QString& client) const
{
    // The question says why it comes: the client changed at another window.
    QString name;
    try {
        if (const std::optional<ClientHeader> header = ReadClientHeader(client))
            name = header->lastName + QStringLiteral(", ") + header->firstName;
    } catch (const DataError&) {
    }
    const QString reason = name.isEmpty() ? QStringLiteral("The current client has changed.")
                                          : QStringLiteral("The current client is now ") + name + u'.';
    return reason + vbCrLf + QStringLiteral("The changes that you are currently working on have not been saved") + vbCrLf
        + QStringLiteral("Do you want to abandon the changes that you have made?");
}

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
