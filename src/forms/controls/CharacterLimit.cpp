#include "forms/controls/CharacterLimit.h"

#include "rules/StoredText.h"

#include <QLineEdit>

namespace {

constexpr char kLimitSet[] = "intakeLimitSet";      // the limit set here last, in units of the text
constexpr char kCharacters[] = "intakeCharacters";  // the characters the box holds
constexpr int kNoLimit = 32767;                     // a box's own limit when none was set

int SurrogatePairs(const QString& text) { return int(text.size()) - StoredLength(text); }

void SetLimitFor(QLineEdit* box, const QString& text)
{
    const int characters = CharactersHeld(box);
    box->setProperty(kCharacters, characters);
    if (characters >= kNoLimit)
        return;
    const int counted = characters + SurrogatePairs(text);
    box->setProperty(kLimitSet, counted);
    if (counted == box->maxLength())
        return;
    // A new limit sets the text anew: the selection and the caret stay.
    const int start = box->selectionStart();
    const int selected = int(box->selectedText().size());
    const int caret = box->cursorPosition();
    box->setMaxLength(counted);
    if (start < 0)
        box->setCursorPosition(caret);
    else if (caret == start)
        box->setSelection(start + selected, -selected);
    else
        box->setSelection(start, selected);
}

} // namespace

int CharactersHeld(const QLineEdit* box)
{
    // A limit set elsewhere since (a field rule, the column) is in characters.
    const QVariant characters = box->property(kCharacters);
    if (characters.isValid() && box->maxLength() == box->property(kLimitSet).toInt())
        return characters.toInt();
    return box->maxLength();
}

void LimitInCharacters(QLineEdit* box, int characters)
{
    box->setProperty(kCharacters, characters);
    box->setProperty(kLimitSet, box->maxLength());  // counted as this box's own from now on
    SetLimitFor(box, box->text());
}

void CountLimitInCharacters(QLineEdit* box)
{
    if (!box->property(kCharacters).isValid())
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) { SetLimitFor(box, text); });
    SetLimitFor(box, box->text());
}

void MakeRoomInCharacters(QLineEdit* box, const QString& text)
{
    if (SurrogatePairs(text) > SurrogatePairs(box->text()))
        SetLimitFor(box, text);
}
