#pragma once

// Small helpers the intake tabs share to lay out their frames and to reach
// their controls by name.

#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldGrid.h"
#include "forms/fields/FieldTable.h"
#include "forms/fields/FieldValidation.h"
#include "intake/frmIntake.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QVBoxLayout>

#include <initializer_list>

namespace intake {

// A frame with its heading, laid out as a grid of captioned fields.
inline QGridLayout* AddFrame(QWidget* page, QVBoxLayout* column, const char* name, const QString& heading)
{
    auto* frame = new QGroupBox(heading, page);
    frame->setObjectName(QString::fromLatin1(name));
    column->addWidget(frame);
    return new QGridLayout(frame);
}

// Places the fields of the tab's table on a frame's grid row by row, a
// field's caption (when it has one) in the grid column to the left of it.
struct GridPlacer {
    QGridLayout* grid;
    QWidget* frame;
    FieldTable fields;
    int row = 0;

    QWidget* Field(const char* name, int col, int span = 1) const
    {
        const FieldSpec& field = fields[name];
        QWidget* control = MakeField(frame, field);
        grid->addWidget(control, row, col, 1, span);
        if (*field.caption != '\0' && !field.Has(CaptionOnBox)) {
            QLabel* label = MakeFieldCaption(frame, field, control);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, row, col - 1);
        }
        return control;
    }
};

inline QLineEdit* RightAligned(QWidget* control)
{
    auto* box = qobject_cast<QLineEdit*>(control);
    box->setAlignment(Qt::AlignRight);
    return box;
}

inline QWidget* Control(frmIntake& form, const QString& name) { return form.findChild<QWidget*>(name); }

// A box's text (a line or several); a missing box is passed over.
inline void SetBoxText(frmIntake& form, const QString& name, const QString& text)
{
    SetControlText(Control(form, name), text);
}

inline QString BoxText(frmIntake& form, const QString& name) { return ControlText(Control(form, name)); }

// Phone boxes that keep their typed text when left are checked before a
// save: a text that is no phone number is told and focused, not stored.
template <std::size_t N>
bool PhoneBoxesValid(frmIntake& form, const char* const (&names)[N])
{
    for (const char* name : names) {
        QWidget* box = Control(form, QString::fromLatin1(name));
        if (!box || IsLocked(box))
            continue;
        const QString description = form.RuleDescription(box);
        if (RefuseBox(box, description.isEmpty() ? PhoneBoxError(ControlText(box))
                                                 : PhoneBoxError(ControlText(box), description)))
            return false;
    }
    return true;
}

// The one-line boxes of those names on the page are shown in capitals once
// left (an initial, a state code); the row takes what the box holds when it is saved.
inline void CapitalsOnceLeft(frmIntake& form, QWidget* page, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        form.OnField(QString::fromLatin1(name), {.left = [page, name] {
                         auto* box = page->findChild<QLineEdit*>(QString::fromLatin1(name));
                         if (box && !IsLocked(box) && box->text() != box->text().toUpper())
                             box->setText(box->text().toUpper());
                     }});
}

} // namespace intake
