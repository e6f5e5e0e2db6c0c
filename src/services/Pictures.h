#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture store of every toolbar and of the report menu. Each picture is
// found by its button key ("new", "open", "modify", "save", "cancel",
// "delete", "cut", "copy", "paste", "print", "preview", "movefirst",
// "moveprior", "movenext", "movelast", "search", "findnext", "return",
// "exit", "help", and "pdf" and "text" for the report menu's file outputs).
// A picture comes from the desktop's icon theme when the theme has one for
// the command, otherwise from the program's own small pictures (SVG files in
// the program's resources, services/pictures/).

// The button keys the store holds a picture for, in store order.
QStringList ToolbarPictureKeys();

// The picture of a key; a null icon for a key the store does not know.
QIcon ToolbarPicture(const QString& key);

// The program's own picture of a key, size x size pixels; a null pixmap for
// an unknown key. Needs the GUI application object.
QPixmap DrawnPicture(const QString& key, int size);

// The main menu's picture store by index, as the toolbar builder and the
// report menu address it: 0 new, 1 open, 2 save, 3 delete, 4 print,
// 5 preview, 6 first, 7 prior, 8 next, 9 last, 10 search, 11 find next,
// 12 return, 13 exit, 14 help, 15 cancel, 17 cut, 18 copy, 19 paste,
// 21 modify, 22 PDF file, 23 text file; 16 and 20 hold no picture.
QString PictureStoreKey(int index);
QIcon PictureStoreImage(int index);
