#pragma once

// Small helpers the intake tabs share to lay out their frames and to reach
// their controls by name.

#include "forms/ControlKinds.h"
#include "forms/DataControls.h"
#include "forms/FieldValidation.h"
#include "intake/frmIntake.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QVBoxLayout>

#include <type_traits>

namespace intake {

// A frame with its heading, laid out as a grid of captioned fields.
inline QGridLayout* AddFrame(QWidget* page, QVBoxLayout* column, const char* name, const QString& heading)
{
    auto* frame = new QGroupBox(heading, page);
    frame->setObjectName(QString::fromLatin1(name));
    column->addWidget(frame);
    return new QGridLayout(frame);
}

// A control with its caption to its left, at (row, pair) of the frame's grid;
// span is the number of grid columns the control takes.
template <class Control>
Control* AddField(QGridLayout* grid, int row, int pair, const char* name, const QString& caption, int span = 1)
{
    QWidget* frame = grid->parentWidget();
    auto* control = new Control(frame);
    control->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(control);
    grid->addWidget(label, row, pair * 2);
    grid->addWidget(control, row, pair * 2 + 1, 1, span);
    if constexpr (std::is_same_v<Control, QComboBox>)
        control->setEditable(false);
    if constexpr (std::is_same_v<Control, QPlainTextEdit>) {
        control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control->setTabChangesFocus(true);
    }
    return control;
}

// Places controls on a frame's grid row by row, each named as the field rules
// name it, a caption to the left of its control.
struct GridPlacer {
    QGridLayout* grid;
    QWidget* frame;
    int row = 0;

    void Label(const QString& caption, int col, QWidget* buddy) const
    {
        auto* l = new QLabel(caption, frame);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(buddy);
        grid->addWidget(l, row, col);
    }
    template <class Control>
    Control* Add(const char* name, int col, int span = 1) const
    {
        auto* control = new Control(frame);
        control->setObjectName(QString::fromLatin1(name));
        if constexpr (std::is_same_v<Control, QComboBox>)
            control->setEditable(false);
        grid->addWidget(control, row, col, 1, span);
        return control;
    }
    QLineEdit* Box(const char* name, int col, int span = 1) const { return Add<QLineEdit>(name, col, span); }
    QComboBox* List(const char* name, int col, int span = 1) const { return Add<QComboBox>(name, col, span); }
    QCheckBox* Check(const char* name, int col) const { return Add<QCheckBox>(name, col); }
};

inline QLineEdit* RightAligned(QLineEdit* box)
{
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
        if (box && !IsLocked(box) && RefuseBox(box, PhoneBoxError(ControlText(box))))
            return false;
    }
    return true;
}

} // namespace intake
