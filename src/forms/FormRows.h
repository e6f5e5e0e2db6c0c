#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>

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
