#include "forms/controls/ControlKinds.h"
#include "forms/controls/WholeValueWidth.h"
#include "forms/controls/CharacterLimit.h"

#include "rules/Formatting.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <optional>

long gLockedColor = 0xE6D8C1;
std::array<long, 1> gEditColor{0xFFFFFF};
long gOptionalColor = 0xC0FFFF;

namespace {

// What the field rules last gave a control (locked, colour, required), kept
// beside it rather than as properties of its own: every control of a form is
// set at each record shown, and a property is found by its name among the
// class's own first.
struct ControlMarks {
    std::optional<bool> locked;
    long backColor = -1;
    bool required = false;
};

QHash<const QObject*, ControlMarks>& AllMarks()
{
    static QHash<const QObject*, ControlMarks> marks;
    return marks;
}

const ControlMarks* MarksOf(const QObject* control)
{
    const auto& marks = AllMarks();
    const auto it = marks.constFind(control);
    return it == marks.constEnd() ? nullptr : &*it;
}

ControlMarks& MarksFor(const QObject* control)
{
    auto& marks = AllMarks();
    auto it = marks.find(control);
    if (it == marks.end()) {
        // Gone with the control: another one made at the same place starts unmarked.
        QObject::connect(control, &QObject::destroyed, [control] { AllMarks().remove(control); });
        it = marks.insert(control, {});
    }
    return *it;
}

bool MarkedLocked(const QObject* control)
{
    const ControlMarks* marks = MarksOf(control);
    return marks && marks->locked.value_or(false);
}

// Keeps a locked list or combo box from changing: its choice stays visible,
// unlike a disabled one, but clicks, wheel turns and keys are swallowed.
class LockFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!MarkedLocked(watched))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
                // Tab and focus movement still work on a locked field.
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                    return false;
            }
            return true;
        default:
            return false;
        }
    }
};

LockFilter* Filter()
{
    static auto* filter = new LockFilter;
    return filter;
}

void KeepNumberWhole(QLineEdit* e);

// Fits the number of a box again whenever the layout gives the box another width.
class NumberFitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && !m_fitting)
            if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                const QScopedValueRollback fitting(m_fitting, true);
                KeepNumberWhole(e);
            }
        return false;
    }

private:
    bool m_fitting = false;
};

// A number is never shown cut, and never widens its box or its window: a
// one-line box too narrow for the number it is given (an amount, a total)
// shows it in a smaller type, down to three fifths of the box's own but
// never below 7 points, and its whole text as a tip; a text scrolls as usual.
void KeepNumberWhole(QLineEdit* e)
{
    constexpr char kOwnFont[] = "intakeOwnFont";
    constexpr char kOwnTip[] = "intakeOwnTip";
    const QVariant kept = e->property(kOwnFont);
    const QFont own = kept.isValid() ? kept.value<QFont>() : e->font();
    const QString text = e->text();
    const bool number = !text.isEmpty() && NumberBoxText(text).has_value();
    const int room = e->width();
    if (!number || WidthToShow(e, QFontMetrics(own), e->text()) <= room) {
        if (kept.isValid()) {
            e->setFont(own);
            e->setToolTip(e->property(kOwnTip).toString());
            e->setProperty(kOwnFont, QVariant());
        }
        return;
    }
    if (!kept.isValid()) {
        // The box keeps the width its own type gives it, whatever type it shows.
        e->setMinimumWidth(std::max(e->minimumWidth(), e->minimumSizeHint().width()));
        e->setProperty(kOwnFont, own);
        e->setProperty(kOwnTip, e->toolTip());
        static auto* filter = new NumberFitFilter;
        e->removeEventFilter(filter);
        e->installEventFilter(filter);
    }
    QFont smaller = own;
    const bool points = own.pointSizeF() > 0;
    const qreal full = points ? own.pointSizeF() : own.pixelSize();
    // The smallest type still read at a glance: 7 points.
    const qreal readable = points ? 7.0 : 7.0 * e->logicalDpiY() / 72.0;
    const qreal smallest = std::min(full, std::max(full * 0.6, readable));
    for (qreal size = full; size >= smallest; size -= full / 20) {
        if (points)
            smaller.setPointSizeF(size);
        else
            smaller.setPixelSize(qRound(size));
        if (WidthToShow(e, QFontMetrics(smaller), e->text()) <= room)
            break;
    }
    e->setFont(smaller);
    e->setToolTip(text);
}

} // namespace

ControlKind KindOf(const QWidget* c)
{
    if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c)
        || qobject_cast<const QAbstractSpinBox*>(c))
        return ControlKind::TextBox;
    if (qobject_cast<const QComboBox*>(c))
        return ControlKind::ComboBox;
    if (qobject_cast<const QAbstractItemView*>(c))
        return ControlKind::ListBox;
    if (qobject_cast<const QCheckBox*>(c))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(c))
        return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(c))
        return ControlKind::CommandButton;
    if (qobject_cast<const QGroupBox*>(c))
        return ControlKind::Frame;
    if (qobject_cast<const QTabWidget*>(c))
        return ControlKind::TabControl;
    return ControlKind::Other;
}

QString RuleName(const QWidget* control)
{
    static const QRegularExpression element(QStringLiteral("_\\d+$"));
    QString name = control->objectName();
    name.remove(element);
    return name;
}

QColor ColorFromBgr(long bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

bool rtnCtlBackColor(const QWidget* control) { return rtnCtlBackColor(KindOf(control)); }
bool rtnCtlIsButton(const QWidget* control) { return rtnCtlIsButton(KindOf(control)); }
bool rtnCtlLockable(const QWidget* control) { return rtnCtlLockable(KindOf(control)); }

bool rtnCtlBackColor(ControlKind kind) { return kind != ControlKind::Other; }

bool rtnCtlIsButton(ControlKind kind)
{
    switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::Frame:
        return true;
    default:
        return false;
    }
}

bool rtnCtlLockable(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
        return true;
    default:
        return false;
    }
}

void SetLocked(QWidget* control, bool locked)
{
    // Set at each record shown: the property is read once, and a control
    // that is locked as asked already is left as it is.
    std::optional<bool>& was = MarksFor(control).locked;
    if (was == locked)
        return;
    was = locked;
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setReadOnly(locked);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        if (p->isReadOnly() != locked)  // set again, the box would be told and repainted at each record shown
            p->setReadOnly(locked);
    } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
        if (t->isReadOnly() != locked)
            t->setReadOnly(locked);
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
        s->setReadOnly(locked);
    else if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control)) {
        control->installEventFilter(Filter());
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->setReadOnly(locked);
        if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            view->viewport()->installEventFilter(Filter());
            MarksFor(view->viewport()).locked = locked;
        }
    }
}

bool IsLocked(const QWidget* control) { return MarkedLocked(control); }

namespace {
// Whether WIDGET was given COLOUR as its own Base (and, for a drop-down list, Button).
bool HasOwnColour(const QWidget* widget, const QColor& colour, bool button)
{
    if (!widget->testAttribute(Qt::WA_SetPalette))
        return false;
    const QPalette& palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (palette.color(group, QPalette::Base) != colour || (button && palette.color(group, QPalette::Button) != colour))
            return false;
    }
    return true;
}
} // namespace

void SetBackColor(QWidget* control, long bgr)
{
    const QColor colour = ColorFromBgr(bgr);
    const bool combo = qobject_cast<QComboBox*>(control) != nullptr;
    auto* area = combo ? nullptr : qobject_cast<QAbstractScrollArea*>(control);
    // Every control's colour is set at each record shown: one that has it
    // already is left alone (its palette is not resolved again).
    if (BackColor(control) == bgr && HasOwnColour(control, colour, combo)
        && (!area || HasOwnColour(area->viewport(), colour, false)))
        return;
    MarksFor(control).backColor = bgr;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    if (combo)
        palette.setColor(QPalette::Button, colour);  // a drop-down list paints its face with Button
    control->setPalette(palette);
    // A box of lines paints through its viewport, which a style sheet of an
    // enclosing frame gives a palette of its own.
    if (area)
        area->viewport()->setPalette(palette);
}

long BackColor(const QWidget* control)
{
    const ControlMarks* marks = MarksOf(control);
    return marks ? marks->backColor : -1;
}

void SetTabStop(QWidget* control, bool tabStop)
{
    if (control->focusPolicy() == Qt::NoFocus && KindOf(control) == ControlKind::Other)
        return;  // a control that never takes the focus has no tab stop to set
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TabStop(const QWidget* control) { return (control->focusPolicy() & Qt::TabFocus) != 0; }

void SetRequired(QWidget* control, bool required)
{
    MarksFor(control).required = required;
}

bool IsRequired(const QWidget* control)
{
    const ControlMarks* marks = MarksOf(control);
    return marks && marks->required;
}

QString OneLine(const QString& text)
{
    const auto breaking = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.cbegin(), text.cend(), breaking))
        return text;  // typed blanks stay as typed
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (breaking(c))
            c = u' ';
    // A pasted line usually ends with its line break: no blank is kept for it.
    return line.trimmed();
}

QString ControlText(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return OneLine(e->text());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(control))
        return s->text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    return {};
}

void SetControlText(QWidget* control, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(control); e ? e->text() == text : ControlText(control) == text)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        MakeRoomInCharacters(e, text);  // an emoji the column holds is never cut by the box
        e->setText(text);
        e->setCursorPosition(0);  // a text longer than the box shows its start
        KeepNumberWhole(e);
    }
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
}

int ListIndex(const QWidget* control)
{
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentIndex();
    if (auto* v = qobject_cast<const QAbstractItemView*>(control))
        return v->currentIndex().isValid() && v->selectionModel() && v->selectionModel()->hasSelection()
            ? v->currentIndex().row()
            : -1;
    return -1;
}
