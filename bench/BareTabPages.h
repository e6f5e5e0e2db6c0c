#pragma once

// The bare side of a tab or a client chosen on a form: a plain window of the
// form's size holding a row of as many plain boxes as the form's client
// header, above a plain tab widget whose pages hold, for each control the
// form's page shows, a plain box for each box, list, check box or button and
// a plain label with the same caption for each label or frame, in a grid of
// four columns. A client chosen fills the header's boxes and then the page's
// in order with its values, as a plain program shows what it read.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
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
            QList<QLineEdit*> boxes;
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
                    boxes << new QLineEdit(page);
                    plain = boxes.last();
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

    // The header's boxes, then tab TAB's, take VALUES in order; a box past
    // them is emptied.
    void Fill(int tab, const QStringList& values)
    {
        int at = 0;
        for (QLineEdit* box : m_header)
            box->setText(values.value(at++));
        for (QLineEdit* box : m_boxes.value(tab))
            box->setText(values.value(at++));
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
    QList<QLineEdit*> m_header;
    QList<QList<QLineEdit*>> m_boxes;
    int m_boxCount = 0;
    int m_labels = 0;
};
