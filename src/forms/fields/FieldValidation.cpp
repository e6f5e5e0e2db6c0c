/*
 * Checks what the user typed before it is stored, reports what is refused, and empties a tab's
 * controls. The text checks return a message, empty when the text passes, which RefuseBox turns
 * into a beep, a message box and focus. While a BoxRefusals object lives, s_refusals points to it
 * and RefuseBox keeps the message there instead, until ShowFirstInTabOrder picks one. ValidFields
 * applies the form's rule rows through ErrorField to the matching controls, and ClearFormFields
 * uses the rules to find which controls belong to the tab.
 */
#include "forms/fields/FieldValidation.h"

#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/fields/FieldRules.h"
#include "forms/fields/FormControlIndex.h"
#include "forms/statements/FormsData.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "rules/BoxLimits.h"
#include "rules/Formatting.h"
#include "rules/MoneyBox.h"
#include "rules/StoredText.h"
#include "rules/PhoneText.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/Money.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/TableSchema.h"
#include "state/DataAccessState.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace platform;

namespace {

// Code 2 requires the field in a new record, code 1 in a modified one, and 0 and 8 in both; in
// another mode nothing is required.
bool RequiredIn(int mode, int code)
{
    if (mode == ModeNew)
        return code == 0 || code == 2 || code == 8;
    if (mode == ModeModify)
        return code == 0 || code == 1 || code == 8;
    return false;
}

QString Article(const QString& description)
{
    const QChar first = description.isEmpty() ? QChar() : description.front().toUpper();
    return QStringLiteral("AEIOU").contains(first) && !first.isNull() ? QStringLiteral("an ") : QStringLiteral("a ");
}

// The typed text as a refusal quotes it: a long one cut, so that the
// message stays a few lines whatever was pasted into the box.
QString Quoted(const QString& text)
{
    constexpr int kQuoted = 40;
    const QString trimmed = text.trimmed();
    return u'\'' + (trimmed.size() > kQuoted ? trimmed.left(kQuoted) + QStringLiteral("...") : trimmed) + u'\'';
}

// The largest amount a column holds: the file database's currency and whole
// number ranges (a server's DECIMAL(19,4) holds the currency range too).
bool ColumnRange(const ColumnInfo& column, double* low, double* high)
{
    switch (column.kind) {
    case ColumnKind::Byte: *low = 0; *high = 255; return true;
    case ColumnKind::Integer: *low = -32768; *high = 32767; return true;
    case ColumnKind::Long: *low = -2147483648.0; *high = 2147483647.0; return true;
    case ColumnKind::Currency: *low = -922337203685477.5807; *high = 922337203685477.5807; return true;
    case ColumnKind::Single: *low = -3.402823e38; *high = 3.402823e38; return true;
    // Here low and high keep what the caller put in them, which is why NumberBoxError sets its own
    // bounds before the call.
    default: return false;
    }
}

// Writes in US English whatever the system's locale: 32767 gives 32,767 when whole, 1234.5 gives
// 1,234.50 when not. A whole n is cast to a 64-bit integer, so it must be finite.
QString Grouped(double n, bool whole)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return whole ? english.toString(static_cast<qlonglong>(n)) : english.toString(n, 'f', 2);
}

} // namespace

QString DateBoxError(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QDate date = ParseUsDate(text);
    if (!date.isValid())
        return Quoted(text) + QStringLiteral(" is not a valid date.") + vbCrLf
            + QStringLiteral("Please enter the date as MM/DD/YYYY.");
    if (date >= EarliestBoxDate() && date <= LatestBoxDate())
        return {};
    return Quoted(text) + QStringLiteral(" is outside the dates this program keeps.") + vbCrLf
        + QStringLiteral("Please enter a date from ") + UsDateText(EarliestBoxDate()) + QStringLiteral(" to ")
        + UsDateText(LatestBoxDate()) + u'.';
}

// Today is handed in by the caller and itself passes; tomorrow is the first date refused.
QString BirthDateError(const QString& text, const QDate& today, const QString& description)
{
    const QDate date = ParseUsDate(text);
    if (!date.isValid() || date <= today)
        return {};
    return Quoted(text) + QStringLiteral(" is a date in the future.") + vbCrLf + QStringLiteral("Please enter a ")
        + description + QStringLiteral(" no later than today, ") + UsDateText(today) + u'.';
}

QString PhoneBoxError(const QString& text, const QString& description)
{
    const QString wrong = Quoted(text) + QStringLiteral(" is not a phone number.") + vbCrLf + QStringLiteral("Please enter the ")
        + description;
    switch (CheckPhoneText(text)) {
    case PhoneText::Empty:
    case PhoneText::Number: return {};
    case PhoneText::Extension: return wrong + QStringLiteral(" without an extension, such as (555) 123-4567.");
    case PhoneText::WrongLength:
        return wrong + QStringLiteral(" as 10 digits, such as (555) 123-4567, or as 7 digits without the area code.");
    case PhoneText::NoNumber: break;
    }
    return wrong + QStringLiteral(" in digits, such as (555) 123-4567.");
}

QString MoneyBoxError(const QString& text, const QString& description)
{
    switch (ReadMoneyBox(text).kind) {
    case MoneyTyped::Empty:
    case MoneyTyped::Amount: return {};
    case MoneyTyped::NoNumber: return NotANumberMessage(text, description);
    case MoneyTyped::BelowCent:
        return Quoted(text) + QStringLiteral(" is not an amount in dollars and cents.") + vbCrLf
            + QStringLiteral("Please enter the ") + description + QStringLiteral(" to the cent, such as $12.35.");
    case MoneyTyped::TooLarge: break;
    }
    return Quoted(text) + QStringLiteral(" is too large for the ") + description + vbCrLf
        + QStringLiteral("Please enter an amount from $0.00 to ") + MoneyDisplayText(kLargestMoney) + u'.';
}

// The order matters: the text must read as a number before its value is tested, and a currency
// column goes to MoneyBoxError, where the kind of box plays no part.
QString NumberBoxError(const QString& text, const ColumnInfo* column, const QString& description, NumberBox box)
{
    const std::optional<QString> number = NumberBoxText(text);
    if (!number)
        return Quoted(text) + QStringLiteral(" is not a number") + vbCrLf + QStringLiteral("Please enter a number for the ")
            + description;
    if (number->isEmpty())
        return {};
    if (column && column->kind == ColumnKind::Currency)
        return MoneyBoxError(text, description);
    const double n = QLocale::c().toDouble(*number);
    const bool whole = column
        && (column->kind == ColumnKind::Byte || column->kind == ColumnKind::Integer || column->kind == ColumnKind::Long);
    // Compares values, not spelling: 12.0 passes for a whole-number column and 12.5 is refused.
    if (whole && n != std::trunc(n))
        return Quoted(text) + QStringLiteral(" is not a whole number") + vbCrLf
            + QStringLiteral("Please enter a whole number for the ") + description;
    // The bounds start wide and are narrowed in turn: by the column, to 0 for the kinds other than
    // Signed, then by the hours. For WeekHours in a Byte column, 0 to 255 becomes 0 to 168, so 200
    // is too large; for MonthHours the column's 255 stays, being below 744.
    double low = box == NumberBox::Signed ? -HUGE_VAL : 0;
    double high = HUGE_VAL;
    if (column)
        ColumnRange(*column, &low, &high);
    if (box != NumberBox::Signed)
        low = std::max(low, 0.0);
    if (box == NumberBox::WeekHours)
        high = std::min(high, double(kHoursInWeek));
    if (box == NumberBox::MonthHours)
        high = std::min(high, double(kHoursInMonth));
    const bool tooLarge = n > high;
    if (n >= low && !tooLarge)
        return {};
    // High is still infinite when neither a column range nor an hours limit lowered it, and then
    // no upper figure can be told: a Count of -3 with no column is answered with "from 0.00 up".
    const bool bounded = std::isfinite(high);
    QString message = Quoted(text) + (tooLarge ? QStringLiteral(" is too large for the ") : QStringLiteral(" is too small for the "))
        + description + vbCrLf;
    if (!bounded)
        return message + QStringLiteral("Please enter a number from ") + Grouped(low, whole) + QStringLiteral(" up");
    // A column's range is told in whole units.
    const double shownHigh = whole ? high : std::floor(high);
    return message + QStringLiteral("Please enter a number from ") + Grouped(whole ? low : std::ceil(low), whole)
        + QStringLiteral(" to ") + Grouped(shownHigh, whole);
}

QString ZipBoxError(const QString& text, const QString& description)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Five digits, or nine (with dashes or blanks between, as the box shows
    // and stores them once left: 12345 or 12345-6789).
    static const QRegularExpression zip(QStringLiteral("^\\d{5}(?:-\\d{4})?$"));
    if (zip.match(FormatZIP(t)).hasMatch())
        return {};
    return Quoted(text) + QStringLiteral(" is not a ZIP code.") + vbCrLf + QStringLiteral("Please enter the ") + description
        + QStringLiteral(" as 5 digits, such as 95814, or as 9 digits, such as 95814-1234.");
}

QString PastedTextCutMessage(const QString& description, int kept)
{
    return QStringLiteral("The pasted text is longer than the ") + description + QStringLiteral(" holds.") + vbCrLf
        + QStringLiteral("It was cut to ") + QString::number(kept) + QStringLiteral(" characters: please check its end.");
}

namespace {
BoxRefusals* s_refusals = nullptr;
}

// Needs a live collector, since s_refusals is used here without a test; RefuseBox makes that test
// before calling.
void KeepRefusal(QWidget* box, const QString& message, bool moveFocus)
{
    s_refusals->m_refused.push_back({box, message, moveFocus});
}

// Collectors nest like a stack: each remembers the one before it and puts it back when destroyed.
// They must end in the reverse order of their making, as local variables do, or s_refusals would
// point to a dead one.
BoxRefusals::BoxRefusals() : m_outer(s_refusals) { s_refusals = this; }
BoxRefusals::~BoxRefusals() { s_refusals = m_outer; }
bool BoxRefusals::Collecting() { return s_refusals != nullptr; }

// Walks the focus chain once round from window, numbering the widgets from 0, and takes the
// refused box with the lowest number. If the chain holds none of the boxes, the refusal kept first
// is taken.
bool BoxRefusals::ShowFirstInTabOrder(QWidget* window)
{
    if (m_refused.empty())
        return false;
    // Each refused box's place in the window's tab order (the focus chain).
    const Refusal* first = &m_refused.front();
    int firstPlace = INT_MAX;
    int place = 0;
    QWidget* w = window;
    do {
        // A box refused more than once is told with its earliest message, as this loop stops at
        // the first match.
        for (const Refusal& r : m_refused)
            if (r.box == w && place < firstPlace) {
                first = &r;
                firstPlace = place;
                break;
            }
        w = w->nextInFocusChain();
        ++place;
    } while (w && w != window);
    // Copied because first points into m_refused, which the next line empties.
    const Refusal chosen = *first;
    m_refused.clear();
    // If this collector is nested in another, RefuseBox hands the message on to that one instead
    // of showing it.
    s_refusals = m_outer;  // shown now, not kept
    RefuseBox(chosen.box, chosen.message, chosen.moveFocus);
    s_refusals = this;
    return true;
}

// The result of a text check can be passed straight in, an empty message meaning nothing was
// refused. The answer is true for a kept message too, so callers treat the box as refused in both
// cases.
bool RefuseBox(QWidget* box, const QString& message, bool moveFocus)
{
    if (message.isEmpty())
        return false;
    if (s_refusals) {
        KeepRefusal(box, message, moveFocus);
        return true;
    }
    QApplication::beep();
    ShowMessage(message, vbOKOnly | vbExclamation, box);
    // A null, hidden or disabled box gets the message without the focus.
    if (moveFocus && box && box->isVisible() && box->isEnabled())
        box->setFocus();
    return true;
}

// True means the control was refused, the opposite of ValidFields. Text boxes are checked for
// emptiness first and then for length, lists for a selection; check and option buttons pass.
bool ErrorField(QWidget* form, QWidget* control, bool required, const QString& description, int largestLength)
{
    Q_UNUSED(form);
    QString message;
    switch (KindOf(control)) {
    case ControlKind::TextBox: {
        // Trimmed, so blanks alone do not fill a required field, and blanks at the ends do not
        // count towards the length.
        const QString text = ControlText(control).trimmed();
        if (required && text.isEmpty())
            message = description + QStringLiteral(" is a required field");
        else if (largestLength > 0 && StoredLength(text) > largestLength)  // a size of 0 sets no limit
            message = description + QStringLiteral(" must be") + u' ' + QString::number(largestLength)
                + QStringLiteral(" characters or less");
        break;
    }
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        if (required && ListIndex(control) == -1)
            message = QStringLiteral("Please select ") + Article(description) + description;
        break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        break;
    default:
        // Shown at once even while refusals are being collected, and the control counts as having
        // passed.
        ShowMessage(QStringLiteral("Unable to Validate Data for ") + control->objectName(), vbOKOnly | vbInformation);
        return false;
    }
    return RefuseBox(control, message);
}

bool ValidFields(QWidget* form, int tab)
{
    try {
        if (tab < 0 || tab >= static_cast<int>(gRecordMode.size()))
            throw DataError(9, QStringLiteral("Subscript out of range"));
        const int m = RecordStateOf(form).mode[tab];  // the state of the form given
        const QList<FieldCheckRow> rows = ReadFieldChecks(form->objectName(), tab);
        const QList<QWidget*> controls = FormControls(form);
        bool valid = true;  // collecting refusals, every field is checked
        for (const FieldCheckRow& row : rows) {
            const QVariant size = row.fieldSize;
            // A row without a size is passed over entirely, its required rule included; a size of
            // 0 still has that rule checked.
            if (size.isNull())
                continue;
            bool required = RequiredIn(m, row.disableOn);
            const QString& name = row.fieldName;
            const QString& description = row.description;
            // The walk goes on after a match, because the elements of a control array share one
            // rule name.
            for (QWidget* control : controls) {
                if (RuleName(control) != name)
                    continue;
                // A hidden control may be empty, but any text in it is still measured.
                if (!control->isVisible())
                    required = false;
                // A field the rules or the form locked or made optional is not
                // required; check and option buttons keep the row's rule.
                if (required && rtnCtlLockable(control) && BackColor(control) != -1)
                    required = IsRequired(control);
                if (ErrorField(form, control, required, description, size.toInt()))
                    valid = false;
                // Without a collector the user has just been shown a message, so one refusal ends
                // the check; with one, the remaining fields are checked too.
                if (!valid && !BoxRefusals::Collecting())
                    return false;
            }
        }
        return valid;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("ValidFields"), e);
    }
}

void ClearFormFields(QWidget* form, int tab)
{
    if (tab < 0 || tab >= static_cast<int>(gRecordMode.size()))
        UnexpectedError(QStringLiteral("ClearFormFields"), 9, QStringLiteral("Subscript out of range"));
    // The form's change handlers, raised by the clearing, see its tab in browse mode.
    BrowseModeHold hold(RecordStateOf(form), tab);
    const FieldRuleSet& rules = RulesOf(form);
    const QList<FormControl> controls = IndexedFormControls(form);
    for (const FormControl& indexed : controls) {
        QWidget* control = indexed.control;
        const int row = RuleRowOf(indexed, rules);
        // Row 0 stands for no rule. As tab is at least 0 here, rows with a negative tab number,
        // which belong to every tab, do not match.
        if (row == 0 || rules.tabNumber[row] != tab || rules.tabNumber[row] < 0)
            continue;
        // What emptying means depends on the widget's class; a control of a class not listed here,
        // such as a label, keeps what it shows.
        if (auto* e = qobject_cast<QLineEdit*>(control))
            e->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
            p->clear();
        else if (auto* t = qobject_cast<QTextEdit*>(control))
            t->clear();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
            s->clear();
        else if (auto* c = qobject_cast<QComboBox*>(control))
            c->setCurrentIndex(-1);
        else if (auto* v = qobject_cast<QAbstractItemView*>(control)) {
            // Clearing the selection leaves the current item in place, so that is reset
            // separately.
            v->clearSelection();
            v->setCurrentIndex(QModelIndex());
        } else if (auto* b = qobject_cast<QCheckBox*>(control))
            b->setCheckState(Qt::Unchecked);
        else if (auto* r = qobject_cast<QRadioButton*>(control)) {
            const bool exclusive = r->autoExclusive();
            r->setAutoExclusive(false);  // an exclusive radio button cannot be unchecked by itself
            r->setChecked(false);
            r->setAutoExclusive(exclusive);
        }
    }
}
