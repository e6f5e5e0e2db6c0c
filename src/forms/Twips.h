#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Window measures are designed in twips; 15 twips make a pixel at 96 dots per inch.
inline QRect Twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A control of kind W on PARENT, named as the system names it, at a place in pixels.
template <typename W>
W* Place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}
