#pragma once

// The box of several lines every screen uses. It takes the clipboard's plain
// text only: Qt's own paste ends the program when the clipboard offers no
// format at all (nothing copied since the desktop started), and would turn a
// markdown offer into other text than was copied. An offer without text, or
// with only characters a box cannot show, leaves the box as it was.

#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    // The text a paste inserts: line ends as '\n', tabs kept, other
    // control characters left out.
    static QString PastedText(const QMimeData* source);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
