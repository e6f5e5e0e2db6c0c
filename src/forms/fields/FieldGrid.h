#pragma once

#include "forms/fields/FieldTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <initializer_list>

// Fields of a table laid out on a frame's grid: each control with its
// caption in the grid column to its left.

// A field of a field table with its caption to its left, at (row, pair) of
// the frame's grid; span is the number of grid columns the control takes.
inline QWidget* AddField(QGridLayout* grid, int row, int pair, const FieldSpec& field, int span = 1)
{
    QWidget* frame = grid->parentWidget();
    QWidget* control = MakeField(frame, field);
    QLabel* label = MakeFieldCaption(frame, field, control);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, pair * 2);
    grid->addWidget(control, row, pair * 2 + 1, 1, span);
    return control;
}

// Where a field of a field table stands on its frame's grid (as AddField).
struct GridPlace {
    const char* name;
    int row, pair, span = 1;
};
inline FieldControls PlaceFields(QGridLayout* grid, const FieldTable& fields, std::initializer_list<GridPlace> places)
{
    FieldControls made;
    for (const GridPlace& place : places)
        made.Add(AddField(grid, place.row, place.pair, fields[place.name], place.span));
    return made;
}
