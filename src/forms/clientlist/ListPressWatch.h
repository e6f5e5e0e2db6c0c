#pragma once

#include <QComboBox>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Watches the presses on a client list while it holds the chosen client
// alone (the whole list still being read): PRESSED answers each press and
// says whether it is held back (the list then drops down once it is read).
// Goes with the list, or sooner when deleted.
class ListPressWatch : public QObject {
public:
    ListPressWatch(QComboBox* list, std::function<bool()> pressed) : QObject(list), m_pressed(std::move(pressed))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return m_pressed();
        return false;
    }

private:
    std::function<bool()> m_pressed;
};
