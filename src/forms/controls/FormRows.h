#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <algorithm>

// A captioned row of a form laid out in code: the control named as the system
// names it, its caption the label's buddy (so the caption's access key focuses it).
inline QLineEdit* AddBox(QFormLayout* layout, QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    layout->addRow(label, box);
    return box;
}

// A drop-down list row: choosing only, no typing.
inline QComboBox* AddList(QFormLayout* layout, QWidget* parent, const char* name, const QString& caption)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(list);
    layout->addRow(label, list);
    return list;
}

// A control of kind W on PARENT, named as the system names it; its place
// comes from the layout it is added to.
template <typename W>
W* Named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The size of a window laid out in code: the designed size, grown to what
// its layout needs at the current font (wrapped captions included).
inline QSize LayoutSize(QWidget* window, const QSize& designed)
{
    QSize size = designed;
    if (QLayout* layout = window->layout()) {
        // Children shown or hidden since the last pass count now, also while
        // the window is not shown (when inner layouts do not update themselves).
        for (QWidget* inner : window->findChildren<QWidget*>())
            if (inner->layout())
                inner->updateGeometry();
        layout->invalidate();
        layout->activate();
        size = size.expandedTo(layout->totalMinimumSize());
        // Rows whose height follows the width (wrapped captions); a layout
        // without them answers with no more than its margins.
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    }
    return size;
}

// A window of fixed size, as designed or as large as its layout needs.
inline void FixToLayout(QWidget* window, const QSize& designed) { window->setFixedSize(LayoutSize(window, designed)); }
