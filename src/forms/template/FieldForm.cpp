#include "forms/template/FieldForm.h"

#include "databases/DeclaredColumns.h"
#include "forms/fields/BoundControls.h"
#include "forms/controls/CharacterLimit.h"
#include "forms/controls/ControlKinds.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FieldTable.h"
#include "forms/fields/FieldValidation.h"
#include "forms/window/FormSetup.h"
#include "forms/statements/FormsData.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/TableSchema.h"
#include "platform/ui/ScreenTitle.h"
#include "rules/Formatting.h"
#include "rules/StoredText.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextEdit>

using namespace platform;

namespace {

// Why the field that is being left lost the focus: a message box or a menu
// taking it for a moment is no leaving, and a date box is not checked then.
Qt::FocusReason s_lostFocusReason = Qt::OtherFocusReason;
// A box check's message is up; the focus moves it causes check nothing.
bool s_checkingBox = false;

const TabData kNoTab;

} // namespace

FieldForm::FieldForm(const QString& formName, const QString& title, QWidget* parent)
    : QMainWindow(parent), m_formName(formName), m_title(title)
{
    setObjectName(formName);
    platform::SetScreenTitle(this, title);  // the title of the form's message boxes
    RegisterFormState(this, &m_state);
}

FieldForm::~FieldForm() { UnregisterFormState(this); }

bool FieldForm::IsActiveForm() const { return ActiveFormState() == this; }

qint16 FieldForm::RecordModeOf(int tab) const
{
    if (tab < 0 || tab >= static_cast<int>(m_state.mode.size()))
        return ModeBrowse;
    return m_state.mode[tab];
}

long FieldForm::RecordPositionOf(int tab) const
{
    if (!ValidTab(tab))
        return 0;
    return m_state.position[tab];
}

long FieldForm::RecordCountOf(int tab) const
{
    if (!ValidTab(tab))
        return 0;
    return m_state.count[tab];
}

QVariant FieldForm::RecordBookmarkOf(int tab) const
{
    if (!ValidTab(tab))
        return {};
    return m_state.bookmark[tab];
}

bool FieldForm::DataChangedOf() const { return m_state.changed; }

void FieldForm::Bind(int tab, const QString& control, const QString& column, FieldKind kind)
{
    m_tabData[tab].Bind({control, column, kind});
}

void FieldForm::SetQuery(int tab, const QString& sql, const QVariantList& parameters)
{
    m_tabData[tab].SetQuery(sql, parameters);
}

void FieldForm::SetGeneratedKey(int tab, const QString& table, const QString& column, const QString& scopeColumn)
{
    m_tabData[tab].SetGeneratedKey(table, column, scopeColumn);
}

const TabData& FieldForm::TabOf(int tab) const
{
    const auto it = m_tabData.find(tab);
    return it == m_tabData.end() ? kNoTab : it->second;
}

Recordset& FieldForm::RecordsetOf(int tab)
{
    if (const auto held = m_heldRecordsets.find(tab); held != m_heldRecordsets.end())
        return *held->second;
    auto& slot = m_recordsets[tab];
    if (!slot)
        slot = std::make_unique<Recordset>();
    return *slot;
}

void FieldForm::LoadPrompts()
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

void FieldForm::HookFields()
{
    for (QWidget* w : FormControls(this)) {
        if (w == statusBar() || statusBar()->isAncestorOf(w))
            continue;
        auto changed = [this, w] { FieldChange(w); };
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            connect(e, &QLineEdit::textChanged, this, changed);
            CountLimitInCharacters(e);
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

const FieldForm::FieldBinding* FieldForm::BindingOf(const QWidget* control) const
{
    const QString name = control->objectName();
    for (const auto& [tab, data] : m_tabData)
        if (const FieldBinding* b = data.BindingOf(name))
            return b;
    return nullptr;
}

void FieldForm::FieldChange(QWidget*)
{
    const int tab = m_currentTab;
    if (!ValidTab(tab) || m_state.mode[tab] == ModeBrowse || m_state.mode[tab] == ModeNoRecord || !isVisible())
        return;
    if (!m_state.changed)  // the first edit enables Save; later ones change nothing more
        UpdateToolBar(this, true, tab);
}

QString FieldForm::FieldPrompt(QWidget* control) const
{
    const QString own = m_prompts.value(control->objectName());
    if (!own.isEmpty())
        return own;
    return m_ruleDescriptions.value(RuleName(control));
}

void FieldForm::FieldGotFocus(QWidget* control)
{
    // A one-line box is typed over as a whole; in a box of lines (a note)
    // one key must not replace the text, so its caret only goes in.
    if (qobject_cast<QLineEdit*>(control) && !IsLocked(control))
        SelectFieldText();
    ShowStatusMessage(this, FieldPrompt(control));
}

const platform::ColumnInfo* FieldForm::ColumnOf(int tab, const QString& column)
{
    Recordset& rs = RecordsetOf(tab);
    const int field = rs.IsOpen() ? rs.FieldIndex(column) : -1;
    if (field < 0)
        return nullptr;
    const ColumnInfo& read = rs.FieldInfo(field);
    const QString table = rs.FieldBaseTable(field);
    const ColumnInfo* declared = table.isEmpty() ? nullptr : DeclaredColumn(table, read.name);
    return declared ? declared : &read;
}

QString FieldForm::RuleDescription(const QWidget* control) const { return m_ruleDescriptions.value(RuleName(control)); }

QString FieldForm::BoxDescription(const QWidget* control, const FieldBinding& binding) const
{
    const QString description = m_ruleDescriptions.value(RuleName(control));
    return description.isEmpty() ? binding.column : description;
}

QString FieldForm::TypedBoxError(QWidget* control, const FieldBinding& binding)
{
    NumberBox box = m_numberBoxes.value(binding.control, NumberBox::Signed);
    if (box == NumberBox::Signed && TabOf(m_currentTab).IsCountColumn(binding.column))
        box = NumberBox::Count;
    return ::TypedBoxError(control, binding, BoundColumn(m_currentTab, binding), BoxDescription(control, binding), box);
}

void FieldForm::PasteInto(QLineEdit* box)
{
    const QString pasted = QApplication::clipboard()->text();
    // Counted in characters, as the column holds them.
    const int room = CharactersHeld(box) - (StoredLength(box->text()) - StoredLength(box->selectedText()));
    // What fits, never half a character nor a letter without its accent.
    const bool fits = StoredLength(pasted) <= room;
    const QString kept = fits ? pasted : CutToStoredLength(pasted, room);
    QString whole = box->text();
    whole.replace(box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(), box->selectedText().size(), kept);
    MakeRoomInCharacters(box, whole);
    if (fits || box->isReadOnly()) {
        box->paste();
        return;
    }
    box->insert(kept);
    const FieldBinding* b = BindingOf(box);
    QString description = b ? BoxDescription(box, *b) : RuleDescription(box);
    if (description.isEmpty())
        description = FieldPrompt(box).remove(QStringLiteral("Please enter the "));
    if (description.isEmpty())
        description = QStringLiteral("box");
    const QScopedValueRollback checking(s_checkingBox, true);
    RefuseBox(box, PastedTextCutMessage(description, StoredLength(box->text())));
}

QWidget* FieldForm::BoundControl(const QString& name) const
{
    QPointer<QWidget>& kept = m_boundControls[name];
    if (!kept || kept->objectName() != name)
        kept = findChild<QWidget*>(name);
    return kept;
}

void FieldForm::LimitBoxesToColumns(int tab)
{
    for (const FieldBinding& b : TabOf(tab).Bindings())
        if (auto* box = qobject_cast<QLineEdit*>(BoundControl(b.control)))
            LimitBoxToColumn(box, b, BoundColumn(tab, b));
}

bool FieldForm::TypedBoxesValid(int tab)
{
    // A box can still hold what it refused when Save comes from a key or the
    // toolbar without the box being left: every typed box is checked again.
    bool valid = true;  // collecting refusals, every box is checked
    for (const FieldBinding& b : TabOf(tab).Bindings()) {
        auto* w = BoundControl(b.control);
        if (!w || !IsTextControl(w) || IsLocked(w))
            continue;
        QString message = TypedBoxError(w, b);
        if (message.isEmpty())
            message = TooLongError(w, b, BoundColumn(tab, b), BoxDescription(w, b));
        if (message.isEmpty())
            continue;
        const QScopedValueRollback checking(s_checkingBox, true);
        RefuseBox(w, message);
        valid = false;
        if (!BoxRefusals::Collecting())
            return false;
    }
    return valid;
}

bool FieldForm::DateBoxRefusedOnLeaving(QWidget* control)
{
    const QString text = ControlText(control);
    if (IsLocked(control) || DateBoxError(text).isEmpty())
        return false;
    // A mistyped date, or one outside the dates a box takes, stays as typed,
    // is told and keeps the focus; a focus lent to a message box or menu is
    // no leaving.
    if (s_checkingBox || s_lostFocusReason == Qt::ActiveWindowFocusReason || s_lostFocusReason == Qt::PopupFocusReason)
        return true;
    const QScopedValueRollback checking(s_checkingBox, true);
    RefuseBox(control, DateBoxError(text));
    return true;
}

void FieldForm::FieldLostFocus(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control); line && !line->isReadOnly() && line->text() != OneLine(line->text()))
        line->setText(OneLine(line->text()));  // a pasted line break or tab
    const FieldBinding* b = BindingOf(control);
    if (!b || !IsTextControl(control) || IsLocked(control))
        return;
    if (b->kind == FieldKind::Date && DateBoxRefusedOnLeaving(control))
        return;
    FormatLeftBox(control, *b);
}

void FieldForm::FieldKeyPress(QWidget* control, int& keyAscii)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        ComboKeyPress(combo, keyAscii);  // type-ahead selection; Enter moves on
        return;
    }
    if (IsTextControl(control))
        HandleKeyPress(keyAscii, control);  // Enter moves on; Backspace as the caret or selection says
}

bool FieldForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            MakeActive();
            // The field the focus comes back to with its window keeps the
            // status bar as it is: the prompt shows when the user moves to
            // a field, not after each message box or report menu.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool back = control == m_focusLent
                && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
            m_focusLent = nullptr;
            if (!back)
                FieldGotFocus(control);
            break;
        }
        case QEvent::FocusOut:
            s_lostFocusReason = static_cast<QFocusEvent*>(event)->reason();
            m_focusLent = s_lostFocusReason == Qt::ActiveWindowFocusReason || s_lostFocusReason == Qt::PopupFocusReason
                ? control
                : nullptr;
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
        case QEvent::ContextMenu:
            if (auto* line = qobject_cast<QLineEdit*>(control); line && !line->isReadOnly()) {
                // The box's own menu, with its Paste going through the form's.
                std::unique_ptr<QMenu> menu(line->createStandardContextMenu());
                if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                    paste->disconnect();
                    connect(paste, &QAction::triggered, this, [this, line] { PasteInto(line); });
                }
                menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (auto* line = qobject_cast<QLineEdit*>(control); line && key->matches(QKeySequence::Paste)) {
                PasteInto(line);
                return true;
            }
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && InsertLineBreak(control))
                return true;  // Ctrl+Enter: a new line in a box of several lines
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;  // menu shortcuts
            int keyAscii = 0;
            if (enter)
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

void FieldForm::DeclareFields(int tab, const FieldTable& fields)
{
    for (const FieldSpec& field : fields) {
        const QString name = QString::fromLatin1(field.name);
        if (field.column) {
            const QString column = QString::fromLatin1(field.column);
            Bind(tab, name, column, field.kind);
            if (field.Has(KeyField))
                SetKeyColumn(tab, column);
        }
        if (field.prompt)
            SetPrompt(name, QString::fromUtf8(field.prompt));
        if (field.Has(WeekHoursField))
            m_numberBoxes.insert(name, NumberBox::WeekHours);
        else if (field.Has(MonthHoursField))
            m_numberBoxes.insert(name, NumberBox::MonthHours);
        else if (field.Has(CountField))
            m_numberBoxes.insert(name, NumberBox::Count);  // nothing below 0
    }
}
