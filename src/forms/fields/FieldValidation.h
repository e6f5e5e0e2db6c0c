#pragma once

#include <QDate>
#include <QString>

#include <vector>

class QWidget;
namespace platform { struct ColumnInfo; }

// Checks the current tab's required fields and text lengths before Save: the
// first field in error gets a message and the focus, and the answer is false.
bool ValidFields(QWidget* form, int tab);
bool ErrorField(QWidget* form, QWidget* control, bool required, const QString& description, int largestLength);

// Empties the governed controls of one tab (rows for every tab are left alone).
void ClearFormFields(QWidget* form, int tab);

// The checks of a typed box before its value is stored; each gives the
// message to show, or an empty text when the box may be stored. An empty box
// passes: whether it must be filled is the required-field check's business.
// A date box must hold a date ("'13/01/2024' is not a valid date.") from
// EarliestBoxDate to LatestBoxDate; the message of a date outside them says
// which dates the box takes.
QString DateBoxError(const QString& text);
// A birth date is no later than today; the message names the box by its
// description. A box that holds no date passes (DateBoxError tells it).
QString BirthDateError(const QString& text, const QDate& today, const QString& description);
// A phone or fax box must hold a phone number of 10 digits, or 7 without the
// area code (see CheckPhoneText): the box keeps digits only, so an extension
// or a digit too many would be stored as another number. The message names
// the box by its description.
QString PhoneBoxError(const QString& text, const QString& description = QStringLiteral("phone number"));
// A number box must hold a number that its column can hold (no column: any
// number); a whole-number column takes no fraction; a currency column is a
// money box. A count (contacts, units, dependents, goals) takes nothing
// below 0, the hours of a week nothing beyond the week's 168 and the hours
// of a month nothing beyond the longest month's 744. The field is named by
// its description.
enum class NumberBox { Signed, Count, WeekHours, MonthHours };
QString NumberBoxError(const QString& text, const platform::ColumnInfo* column, const QString& description,
    NumberBox box = NumberBox::Signed);
// A money box (an income, a job's pay) holds an amount to the cent within
// kLargestAmount, a negative one standing for its absolute value (see
// rules/MoneyBox); the message names the box by its description.
QString MoneyBoxError(const QString& text, const QString& description);
// A ZIP box holds a ZIP code of 5 digits, or of 9 with or without the dash.
QString ZipBoxError(const QString& text, const QString& description);
// A text pasted into a one-line box that holds fewer characters was cut to
// what the box holds: the message tells the user so, naming the box.
QString PastedTextCutMessage(const QString& description, int kept);

// Shows a box check's message and puts the focus on the box (unless
// moveFocus is false: the message alone); true when there was a message
// (the box is refused).
bool RefuseBox(QWidget* box, const QString& message, bool moveFocus = true);

// While one lives, the refusals of boxes (RefuseBox, and ValidFields and
// TypedBoxesValid checking every box) are kept instead of shown, so that
// Save tells the one the user meets first: the box first in the window's
// tab order (a screen's own checks may stop at their first refusal).
class BoxRefusals {
public:
    BoxRefusals();
    ~BoxRefusals();
    BoxRefusals(const BoxRefusals&) = delete;
    BoxRefusals& operator=(const BoxRefusals&) = delete;

    static bool Collecting();
    bool Empty() const { return m_refused.empty(); }
    // Shows the refusal of the box first in WINDOW's tab order and puts the
    // focus on it; false when no box was refused.
    bool ShowFirstInTabOrder(QWidget* window);

private:
    friend void KeepRefusal(QWidget*, const QString&, bool);
    struct Refusal {
        QWidget* box;
        QString message;
        bool moveFocus;
    };
    std::vector<Refusal> m_refused;
    BoxRefusals* m_outer;
};
