// The field events of the record-form template: a field changed, entered or
// left, a key typed into it, and the checks of typed boxes before Save.

#include "forms/RecordForm.h"

#include "forms/BoundControls.h"
#include "forms/ControlKinds.h"
#include "forms/FieldRules.h"
#include "forms/FieldValidation.h"
#include "forms/FormSetup.h"
#include "forms/SelectionLists.h"
#include "forms/SetToolBar.h"
#include "platform/data/TableSchema.h"
#include "rules/Formatting.h"
#include "state/FormState.h"

#include <QCheckBox>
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

} // namespace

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

const RecordForm::FieldBinding* RecordForm::BindingOf(const QWidget* control) const
{
    const QString name = control->objectName();
    for (const auto& [tab, data] : m_tabData)
        if (const FieldBinding* b = data.BindingOf(name))
            return b;
    return nullptr;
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

QString RecordForm::BoxDescription(const QWidget* control, const FieldBinding& binding) const
{
    const QString description = m_ruleDescriptions.value(RuleName(control));
    return description.isEmpty() ? binding.column : description;
}

QString RecordForm::TypedBoxError(QWidget* control, const FieldBinding& binding)
{
    const bool count = m_countBoxes.contains(binding.control) || TabOf(m_currentTab).IsCountColumn(binding.column);
    return ::TypedBoxError(control, binding, BoundColumn(m_currentTab, binding), BoxDescription(control, binding), count);
}

void RecordForm::LimitBoxesToColumns(int tab)
{
    for (const FieldBinding& b : TabOf(tab).Bindings())
        if (auto* box = findChild<QLineEdit*>(b.control))
            LimitBoxToColumn(box, b, BoundColumn(tab, b));
}

bool RecordForm::TypedBoxesValid(int tab)
{
    // A box can still hold what it refused when Save comes from a key or the
    // toolbar without the box being left: every typed box is checked again.
    for (const FieldBinding& b : TabOf(tab).Bindings()) {
        auto* w = findChild<QWidget*>(b.control);
        if (!w || !IsTextControl(w) || IsLocked(w))
            continue;
        QString message = TypedBoxError(w, b);
        if (message.isEmpty())
            message = TooLongError(w, b, BoundColumn(tab, b), BoxDescription(w, b));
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
    FormatLeftBox(control, *b);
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
