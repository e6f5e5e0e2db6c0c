/*
 * Turns a screen's field declarations into Qt widgets and lays them out in a form. MakeField
 * chooses the widget class by kind and flags and names the widget after its field; AddFieldRows
 * walks the table in order, calls it for every entry and places the results, keeping one
 * horizontal row open while the next field is marked to sit beside. The widgets come back in a
 * FieldControls, keyed by the object name MakeField gave them, so naming has to come before Add.
 */
#include "forms/fields/FieldTable.h"

#include "forms/controls/PlainTextBox.h"
#include "forms/controls/WholeValueWidth.h"
#include "rules/MoneyBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <stdexcept>
#include <string>

// Walks the table from the start and compares text, so of two fields with the same name the first
// is found.
const FieldSpec& FieldTable::operator[](const char* name) const
{
    for (const FieldSpec& field : m_fields)
        if (std::strcmp(field.name, name) == 0)
            return field;
    throw std::logic_error(std::string("no field ") + name + " in the screen's table");
}

QWidget* MakeField(QWidget* parent, const FieldSpec& field)
{
    QWidget* control = nullptr;
    if (field.kind == FieldKind::Combo) {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        control = list;
    } else if (field.kind == FieldKind::Check) {
        auto* check = new QCheckBox(parent);
        // Without the flag the box itself stays blank and its caption becomes the row's label
        // instead.
        if (field.Has(CaptionOnBox))
            check->setText(QString::fromUtf8(field.caption));
        control = check;
    } else if (field.Has(LinesField)) {
        auto* lines = new PlainTextBox(parent);
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lines->setTabChangesFocus(true);  // Tab leaves the box, as in every other field
        control = lines;
    } else {
        auto* box = new QLineEdit(parent);
        switch (field.kind) {
        case FieldKind::Date: KeepRoomFor(box, QStringLiteral("00/00/0000")); break;
        case FieldKind::Phone: KeepRoomFor(box, QStringLiteral("(000) 000-0000")); break;
        case FieldKind::SSN: KeepRoomFor(box, QStringLiteral("000-00-0000")); break;
        case FieldKind::Zip: KeepRoomFor(box, QStringLiteral("00000-0000")); break;
        case FieldKind::Money: KeepRoomFor(box, WidestMoneyText()); break;
        default: break;
        }
        control = box;
    }
    control->setObjectName(QString::fromLatin1(field.name));
    return control;
}

QLabel* MakeFieldCaption(QWidget* parent, const FieldSpec& field, QWidget* control)
{
    auto* label = new QLabel(QString::fromUtf8(field.caption), parent);
    label->setBuddy(control);
    return label;
}

void FieldControls::Add(QWidget* control) { m_controls.insert(control->objectName(), control); }

namespace {

bool HasRowCaption(const FieldSpec& field) { return *field.caption != '\0' && !field.Has(CaptionOnBox); }

} // namespace

FieldControls AddFieldRows(QFormLayout* layout, QWidget* parent, const FieldTable& fields)
{
    FieldControls made;
    QHBoxLayout* row = nullptr;  // the row of a captioned field with fields beside it
    auto field = fields.begin();
    while (field != fields.end()) {
        QWidget* control = MakeField(parent, *field);
        made.Add(control);
        const auto next = field + 1;
        // With A captioned and B and C marked beside, A opens the row, B joins it and C, with
        // nothing joined after it, closes it.
        const bool joined = next != fields.end() && next->Has(BesideField);
        // A beside field with no row open, say after a field without a caption, falls through and
        // is placed by its own caption.
        if (field->Has(BesideField) && row) {
            row->addWidget(control);
        } else if (HasRowCaption(*field) && joined) {
            row = new QHBoxLayout;
            row->addWidget(control);
            layout->addRow(MakeFieldCaption(parent, *field, control), row);
        } else if (HasRowCaption(*field)) {
            layout->addRow(MakeFieldCaption(parent, *field, control), control);
        } else if (field->Has(CaptionOnBox)) {
            layout->addRow(QString(), control);
        }
        // The stretch takes up the spare width, so the joined controls stay together at the row's
        // start.
        if (row && !joined) {
            row->addStretch(1);
            row = nullptr;
        }
        field = next;
    }
    return made;
}
