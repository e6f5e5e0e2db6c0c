#pragma once

// The bare side of a tab or a client chosen on a form: a plain window of the
// form's size holding a row of as many plain boxes as the form's client
// header and a plain list (the client list), above a plain tab widget whose
// pages hold, for each control the form's page shows, a plain control of the
// same kind (a drop-down list, a check box, a box of several lines, a box for
// any other) and a plain label with the same caption for each label or
// frame, in a grid of four columns. A client chosen fills the header and
// then the page's controls in order with its values, as a plain program
// shows what it read.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

class BareTabPages {
public:
    BareTabPages(const QTabWidget& formTabs, int headerBoxes, QSize size)
    {
        auto* column = new QVBoxLayout(&m_window);
        auto* header = new QHBoxLayout;
        column->addLayout(header);
        m_list = new QComboBox(&m_window);
        m_list->addItem(QString());
        header->addWidget(m_list);
        for (int i = 0; i < headerBoxes; ++i) {
            m_header << new QLineEdit(&m_window);
            header->addWidget(m_header.last());
        }
        m_tabs = new QTabWidget(&m_window);
        column->addWidget(m_tabs);
        for (int t = 0; t < formTabs.count(); ++t) {
            QWidget* formPage = formTabs.widget(t);
            auto* page = new QWidget;
            auto* grid = new QGridLayout(page);
            QList<QWidget*> boxes;
            int at = 0;
            for (const QWidget* w : formPage->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(formPage) || InsideInput(w, formPage))
                    continue;
                QWidget* plain = nullptr;
                if (auto* label = qobject_cast<const QLabel*>(w)) {
                    plain = new QLabel(label->text(), page);
                    ++m_labels;
                } else if (auto* frame = qobject_cast<const QGroupBox*>(w)) {
                    plain = new QLabel(frame->title(), page);
                    ++m_labels;
                } else if (IsInput(w)) {
                    if (qobject_cast<const QComboBox*>(w)) {
                        auto* list = new QComboBox(page);
                        list->addItem(QString());
                        plain = list;
                    } else if (qobject_cast<const QCheckBox*>(w)) {
                        plain = new QCheckBox(page);
                    } else if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) {
                        plain = new QPlainTextEdit(page);
                    } else {
                        plain = new QLineEdit(page);
                    }
                    boxes << plain;
                } else {
                    continue;  // a container the plain page does without
                }
                grid->addWidget(plain, at / 4, at % 4);
                ++at;
            }
            m_boxCount += static_cast<int>(boxes.size());
            m_boxes << boxes;
            m_tabs->addTab(page, formTabs.tabText(t));
        }
        m_window.resize(size);
        m_window.show();
    }

    QTabWidget* Tabs() const { return m_tabs; }
    int Boxes() const { return m_boxCount; }
    int Labels() const { return m_labels; }

    // The list shows NAME; the header's boxes, then tab TAB's controls,
    // take VALUES in order; a control past them is emptied.
    void Fill(int tab, const QString& name, const QStringList& values)
    {
        m_list->setItemText(0, name);
        int at = 0;
        for (QLineEdit* box : m_header)
            box->setText(values.value(at++));
        for (QWidget* control : m_boxes.value(tab)) {
            const QString value = values.value(at++);
            if (auto* box = qobject_cast<QLineEdit*>(control))
                box->setText(value);
            else if (auto* list = qobject_cast<QComboBox*>(control))
                list->setItemText(0, value);
            else if (auto* check = qobject_cast<QCheckBox*>(control))
                check->setChecked(!value.isEmpty() && value != QLatin1String("0"));
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(control))
                lines->setPlainText(value);
        }
    }

private:
    static bool IsInput(const QWidget* w)
    {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QPlainTextEdit*>(w)
            || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QAbstractItemView*>(w);
    }
    // A part of a list's or box's own making (its line, its scroll bars).
    static bool InsideInput(const QWidget* w, const QWidget* page)
    {
        for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            if (IsInput(p))
                return true;
        return false;
    }

    QWidget m_window;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_list = nullptr;
    QList<QLineEdit*> m_header;
    QList<QList<QWidget*>> m_boxes;
    int m_boxCount = 0;
    int m_labels = 0;
};
