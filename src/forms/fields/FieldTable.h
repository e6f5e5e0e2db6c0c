#pragma once

// A screen's fields, each declared once: its control's name, the caption of
// its row, the column it shows and stores, how, and its status-bar prompt.
// From one table a screen builds its captioned rows (AddFieldRows) and the
// template binds and prompts the fields (DeclareFields); a screen
// with a layout of its own makes each control from the table (MakeField) and
// places it itself.

#include "forms/fields/FieldBinding.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <span>

class QFormLayout;
class QLabel;
class QWidget;

// What a field may add to its declaration.
enum FieldFlag : unsigned {
    CountField = 1u << 0,    // a number box of a count: nothing below 0 is saved
    KeyField = 1u << 1,      // its column is a key of the tab: written with a new row only
    LinesField = 1u << 2,    // a text of several lines (a scrolling box)
    CaptionOnBox = 1u << 3,  // a check box that carries its caption itself
    BesideField = 1u << 4,   // on the row of the field before it, to its right
    WeekHoursField = 1u << 5,   // a count of the hours of a week: 0 to 168
    MonthHoursField = 1u << 6,  // a count of the hours of a month: 0 to 744
};

struct FieldSpec {
    const char* name;               // the control's object name, as the field rules know it
    const char* caption = "";       // with its access key; empty: the screen shows none
    const char* column = nullptr;   // none: the screen shows (and writes) the field itself
    FieldKind kind = FieldKind::Text;
    const char* prompt = nullptr;   // none: the field has no prompt of its own
    unsigned flags = 0;             // FieldFlag

    bool Has(FieldFlag flag) const { return (flags & flag) != 0; }
};

// The fields of one tab (or of a screen without tabs), in the order the
// screen makes them, which is the order Tab moves through them.
class FieldTable {
public:
    template <std::size_t N>
    constexpr FieldTable(const FieldSpec (&fields)[N]) : m_fields(fields)
    {
    }
    constexpr explicit FieldTable(std::span<const FieldSpec> fields) : m_fields(fields) {}

    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }
    std::size_t size() const { return m_fields.size(); }
    // The field of that name; a name the table lacks is a fault of the screen.
    const FieldSpec& operator[](const char* name) const;

private:
    std::span<const FieldSpec> m_fields;
};

// The control of a field, named, on parent: a list (choosing only) for a
// combo, a check box, a scrolling box of several lines or a one-line box.
QWidget* MakeField(QWidget* parent, const FieldSpec& field);
// The field's caption, the control its buddy (so the access key focuses it).
QLabel* MakeFieldCaption(QWidget* parent, const FieldSpec& field, QWidget* control);

// The controls a table made, by name.
class FieldControls {
public:
    void Add(QWidget* control);
    template <typename W>
    W* Get(const char* name) const
    {
        return qobject_cast<W*>(m_controls.value(QString::fromLatin1(name)));
    }

private:
    QHash<QString, QWidget*> m_controls;
};

// Makes the table's fields on parent, in the table's order: a field with a
// caption is a row of the form under its caption, the fields marked beside
// follow it on its row; a check box carrying its caption fills a row by
// itself; a field without a caption is made for the screen to place.
FieldControls AddFieldRows(QFormLayout* layout, QWidget* parent, const FieldTable& fields);
