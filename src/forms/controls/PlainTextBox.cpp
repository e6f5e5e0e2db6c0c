/*
 * Reduces whatever is pasted or dropped to plain text; the test for acceptance and the insertion
 * both go through PastedText, so they agree on what is empty.
 */
#include "forms/controls/PlainTextBox.h"

#include <QMimeData>

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

QString PlainTextBox::PastedText(const QMimeData* source)
{
    if (!source || !source->hasText())
        return {};
    QString text = source->text();
    // Pairs go first: otherwise "a\r\nb" would end up with two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) {
        return (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t');
    });
    return text;
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const { return !PastedText(source).isEmpty(); }

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    const QString text = PastedText(source);
    if (!text.isEmpty())
        insertPlainText(text);
}
