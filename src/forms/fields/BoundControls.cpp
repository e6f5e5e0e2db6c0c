#include "forms/fields/BoundControls.h"

#include "forms/controls/CharacterLimit.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldValidation.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/TableSchema.h"
#include "rules/Formatting.h"
#include "rules/MoneyBox.h"
#include "rules/StoredText.h"
#include "state/MessageState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace platform;

void ShowBoundValue(QWidget* control, const FieldBinding& binding, const QVariant& value)
{
    switch (binding.kind) {
    case FieldKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (value.isNull())
                combo->setCurrentIndex(-1);
            else
                SetComboElement(combo, value, 0);
        }
        return;
    case FieldKind::Check:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(!value.isNull() && value.toInt() != 0);  // any non-zero (yes) ticks the box
        return;
    case FieldKind::Date: SetControlText(control, FormatDateValue(value)); return;
    case FieldKind::Phone: SetControlText(control, PhoneBoxText(value)); return;
    case FieldKind::SSN: SetControlText(control, value.isNull() ? QString() : FormatSSN(value.toString())); return;
    case FieldKind::Zip: SetControlText(control, value.isNull() ? QString() : FormatZIP(value.toString())); return;
    case FieldKind::Money: SetControlText(control, FormatMoney(value)); return;
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Upper: SetControlText(control, value.isNull() ? QString() : value.toString()); return;
    }
}

QVariant BoundValue(const QWidget* control, const FieldBinding& binding)
{
    switch (binding.kind) {
    case FieldKind::Combo:
        if (auto* combo = qobject_cast<const QComboBox*>(control))
            return GetComboValue(combo);
        return {};
    case FieldKind::Check:
        if (auto* box = qobject_cast<const QCheckBox*>(control))
            return IsChecked(box);
        return false;
    case FieldKind::Date: {
        const QDate date = ParseUsDate(ControlText(control));
        return date.isValid() ? QVariant(date) : QVariant();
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
    case FieldKind::Money: {
        // What the box's check accepted; what it refused keeps the old
        // reduction, as a number box does.
        const QString text = ControlText(control);
        const TypedAmount typed = ReadMoneyBox(text);
        if (typed.kind == MoneyTyped::Amount)
            return MoneyStorageText(typed.amount);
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

QString TypedBoxError(const QWidget* control, const FieldBinding& binding, const ColumnInfo* column,
                      const QString& description, NumberBox box)
{
    const QString text = ControlText(control);
    switch (binding.kind) {
    case FieldKind::Date: return DateBoxError(text);
    case FieldKind::Phone: return PhoneBoxError(text, description);
    case FieldKind::Zip: return ZipBoxError(text, description);
    case FieldKind::Text:
        // A plain box of a number column (a count typed as text) is a number box too.
        if (!column || !IsNumericKind(column->kind))
            return {};
        [[fallthrough]];
    case FieldKind::Number:
        return NumberBoxError(text, column, description, box);
    case FieldKind::Money: return MoneyBoxError(text, description);
    default: return {};
    }
}

QString TooLongError(const QWidget* control, const FieldBinding& binding, const ColumnInfo* column,
                     const QString& description)
{
    if (!column || column->kind != ColumnKind::Text || column->size <= 0 || binding.kind == FieldKind::Date)
        return {};
    // The value as the save writes it: a phone's digits, a ZIP as formatted.
    const QString value = BoundValue(control, binding).toString();
    if (StoredLength(value) <= column->size)
        return {};
    return description + QStringLiteral(" must be ") + QString::number(column->size) + QStringLiteral(" characters or less");
}

namespace {

// The characters a number box of COLUMN takes: its column's lowest value
// written with thousands' groups and two blanks around; 0 for no limit.
int NumberBoxLength(const ColumnInfo& column)
{
    switch (column.kind) {
    case ColumnKind::Byte: return 3 + 2;                // 255
    case ColumnKind::Integer: return 7 + 2;             // -32,768
    case ColumnKind::Long: return 14 + 2;               // -2,147,483,648
    case ColumnKind::Currency: return 27 + 2;           // -$922,337,203,685,477.5808
    case ColumnKind::Single:
    case ColumnKind::Double: return 32;                 // a whole number of its range, or decimals
    default: return 0;
    }
}

} // namespace

void LimitBoxToColumn(QWidget* control, const FieldBinding& binding, const ColumnInfo* column)
{
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box || !column)
        return;
    if (binding.kind != FieldKind::Text && binding.kind != FieldKind::Upper && binding.kind != FieldKind::Number
        && binding.kind != FieldKind::Money)
        return;
    // A box over a number column is a number box: beyond its length no
    // number the column holds is typed. Text is counted in characters.
    const int most = column->kind == ColumnKind::Text ? column->size : NumberBoxLength(*column);
    if (most > 0 && CharactersHeld(box) > most)
        LimitInCharacters(box, most);
}

void FormatLeftBox(QWidget* control, const FieldBinding& binding)
{
    const QString text = ControlText(control);
    switch (binding.kind) {
    case FieldKind::Date: SetControlText(control, FormatDateValue(text)); break;
    case FieldKind::Phone:
        // Shown through the phone format, what is no phone number would turn
        // into another text or none.
        if (PhoneBoxError(text).isEmpty())
            SetControlText(control, FormatPhoneNumber(text, 0));
        break;
    case FieldKind::SSN: SetControlText(control, FormatSSN(text)); break;
    case FieldKind::Zip: SetControlText(control, FormatZIP(text)); break;
    case FieldKind::Upper: SetControlText(control, text.toUpper()); break;
    case FieldKind::Money:
        // The box shows what it stores: "-25" shows "$25.00".
        if (const TypedAmount typed = ReadMoneyBox(text); typed.kind == MoneyTyped::Amount)
            SetControlText(control, MoneyDisplayText(typed.amount));
        break;
    default: break;
    }
}

bool IsTextControl(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
        || qobject_cast<const QTextEdit*>(control);
}

bool InsertLineBreak(QWidget* control)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(control); p && !p->isReadOnly()) {
        p->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(control); t && !t->isReadOnly()) {
        t->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    return false;
}
