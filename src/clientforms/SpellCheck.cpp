/*
 * Takes the text out of a text box, runs it through the spelling dialog and writes the result back
 * if it changed. TextOf and SetTextOf hide which kind of box it is, and the SpellingSession holds
 * the working text, so this code leaves the box alone until the dialog has returned. The session
 * is built on the Speller, whose dictionary must therefore be open first.
 */
#include "clientforms/SpellCheck.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "state/MessageState.h"
#include "services/SpellingSession.h"
#include "clientforms/frmSpellCheck.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QString TextOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->toPlainText();
    // Any other widget is read through its text property; without one the result is an empty
    // string. SetTextOf writes by the same order of kinds.
    return box->property("text").toString();
}

void SetTextOf(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setPlainText(text);
    else
        box->setProperty("text", text);
}

} // namespace

bool SpellCheck(QWidget* textBox, bool quiet)
{
    if (!textBox)
        UnexpectedError(QStringLiteral("SpellCheck"), platform::err::ObjectNotSet,
                        QStringLiteral("Object variable not set"));
    QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow() : textBox->window();
    ShowStatusMessage(window, QStringLiteral("Preparing to do Spell Check...."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers the making of the Speller. Qt keeps override cursors on a stack, so
    // each one set needs its own restore.
    const Speller speller;
    QApplication::restoreOverrideCursor();
    if (!speller.IsOpen()) {
        WriteLog(QStringLiteral("Spell Check: no dictionary at ") + speller.DictionaryPath());
        const QString text = QStringLiteral("Spell Check is not available: the spelling dictionary ") + speller.DictionaryPath()
            + QStringLiteral(" could not be opened.") + vbCrLf + QStringLiteral("The text has not been changed.");
        ShowMessage(text, vbOKOnly | vbExclamation, textBox);
        return false;
    }
    SpellingSession session(speller, TextOf(textBox));
    // Stopping the check keeps the corrections made up to then.
    const bool completed = frmSpellCheck::Run(session, textBox->window());
    // Written only after a change, because setting the text of an edit box also resets its undo
    // history.
    if (session.Changed())
        SetTextOf(textBox, session.Text());
    if (completed && !quiet)
        ShowMessage(QStringLiteral("Spell Check is complete"), vbOKOnly, textBox);
    // False here means the user stopped the check, although corrections may already be in the box.
    return completed;
}
