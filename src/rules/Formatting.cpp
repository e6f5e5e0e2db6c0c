#include "rules/Formatting.h"

#include "platform/data/types/Money.h"
#include "rules/PhoneText.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/Clock.h"
#include "rules/CleanSQL.h"
#include "rules/SharedSettingsRow.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>

using namespace platform;

namespace {

// The mouse pointer back to the normal arrow, however many waits were set.
void DefaultPointer()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

QString DigitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// A phone text without the characters that only separate its groups.
QString PhoneSeparatorsRemoved(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c != u'(' && c != u')' && c != u'-' && c != u'.' && !c.isSpace())
            kept += c;
    return kept;
}

bool IsDateKind(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A value's text as the program shows it (numbers without exponent, dates as
// the data layer writes them).
QString TextOfValue(const QVariant& value) { return vb::CStr(value).toString(); }

} // namespace

QDate ParseUsDate(const QVariant& value)
{
    if (vb::IsNull(value))
        return {};
    QDate date;
    if (IsDateKind(value)) {
        const QVariant d = vb::ToDateValue(value);
        if (d.typeId() == QMetaType::QDate)
            date = d.toDate();
        else if (d.typeId() == QMetaType::QDateTime)
            date = d.toDateTime().date();
    } else if (!platform::vb::IsNumberType(value)) {
        // A number is no date here: only date values and date texts are.
        const QString text = TextOfValue(value).trimmed();
        if (text.isEmpty())
            return {};
        static const QRegularExpression monthDay(QStringLiteral(R"(^(\d{1,2})\s*([/-])\s*(\d{1,2})$)"));
        if (const auto m = monthDay.match(text); m.hasMatch()) {
            date = QDate(platform::Today().year(), m.captured(1).toInt(), m.captured(3).toInt());
        } else {
            const QVariant d = vb::ToDateValue(text);
            if (d.typeId() == QMetaType::QDate)
                date = d.toDate();
            else if (d.typeId() == QMetaType::QDateTime)
                date = d.toDateTime().date();
            // A time of day alone reads as the day count's zero day; in a date
            // box it is no date.
            if (date == QDate(1899, 12, 30) && !text.contains(QLatin1String("1899")))
                date = QDate();
        }
    }
    return date.isValid() ? date : QDate();
}

QString UsDateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

QString UsShortDateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString(); }

QString UsMonthText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/yyyy")) : QString(); }

QString FormatDateValue(const QVariant& value) { return UsDateText(ParseUsDate(value)); }

QString FormatSSN(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 9)
        return t.left(3) + u'-' + t.mid(3, 2) + u'-' + t.right(4);
    if (t == QLatin1String("0"))
        return {};
    return t;
}

QString FormatZIP(const QString& text)
{
    const QString t = text.trimmed();
    const QString d = DigitsOnly(t);
    const bool onlyDigitsAndDashes = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit() || c == u'-' || c == u' '; });
    if (onlyDigitsAndDashes && d.size() == 5)
        return d;
    if (onlyDigitsAndDashes && d.size() == 9)
        return d.left(5) + u'-' + d.right(4);
    return t;
}

QString FormatPhoneNumber(const QVariant& value, int flag)
{
    Q_UNUSED(flag);
    if (vb::IsNull(value))
        return {};
    const QString text = TextOfValue(value);
    if (text.isEmpty())
        return {};
    // Only the separators go: an extension's letter stays where it was typed
    // ("5551234x12" shows as "(555) 123-4x12").
    const QString d = PhoneSeparatorsRemoved(text);
    switch (d.size()) {
    case 7:
        return QStringLiteral("(000) ") + d.left(3) + u'-' + d.right(4);
    case 8:
        return d.left(1) + u'-' + d.mid(1, 3) + u'-' + d.right(4);
    case 10:
        return u'(' + d.left(3) + QStringLiteral(") ") + d.mid(3, 3) + u'-' + d.right(4);
    default:
        break;
    }
    // Anything else is shown as it remains, unless its leading number is zero
    // (the stored form of an empty box, or no number at all).
    bool leadingNumber = false;
    for (const QChar c : d) {
        if (c < u'0' || c > u'9')
            break;
        leadingNumber = leadingNumber || c != u'0';
    }
    return leadingNumber ? d : QString();
}

QString PhoneBoxText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        const PhoneText kind = CheckPhoneText(text);
        if (!digitsOnly && (kind == PhoneText::WrongLength || kind == PhoneText::NoNumber))
            return text;
    }
    return FormatPhoneNumber(value, 0);
}

PhoneText CheckPhoneText(const QString& text)
{
    const QString d = PhoneSeparatorsRemoved(text.trimmed());
    if (d.isEmpty() || d == QLatin1String("0"))
        return PhoneText::Empty;
    static const QRegularExpression digits(QStringLiteral(R"(^[0-9]+$)"));
    if (digits.match(d).hasMatch())
        return d.size() == 10 || d.size() == 7 ? PhoneText::Number : PhoneText::WrongLength;
    // An international number may begin with "+"; it is still a number of
    // the wrong length here.
    static const QRegularExpression international(QStringLiteral(R"(^\+[0-9]+$)"));
    if (international.match(d).hasMatch())
        return PhoneText::WrongLength;
    // Digits, then an extension: letters ("x", "ext") and its digits.
    static const QRegularExpression extension(QStringLiteral(R"(^\+?[0-9]+[A-Za-z]+[0-9]+$)"));
    return extension.match(d).hasMatch() ? PhoneText::Extension : PhoneText::NoNumber;
}

bool IsPhoneText(const QString& text)
{
    const PhoneText kind = CheckPhoneText(text);
    return kind == PhoneText::Empty || kind == PhoneText::Number;
}

std::optional<QString> NumberBoxText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    bool negative = false;
    if (t.size() > 1 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;  // the accounting form of a negative amount
        t = t.mid(1, t.size() - 2).trimmed();
    }
    auto sign = [&] {
        if (t.startsWith(u'-') || t.startsWith(u'+')) {
            if (negative)
                return false;  // two signs
            negative = t.startsWith(u'-');
            t = t.mid(1).trimmed();
        }
        return true;
    };
    if (!sign())
        return std::nullopt;
    if (t.startsWith(u'$')) {
        t = t.mid(1).trimmed();
        if (!sign())
            return std::nullopt;
    }
    // Digits, grouped by commas in threes or not at all, and a decimal part.
    static const QRegularExpression number(QStringLiteral(R"(^(?:\d{1,3}(?:,\d{3})+|\d*)(?:\.\d*)?$)"));
    if (!number.match(t).hasMatch() || DigitsOnly(t).isEmpty())
        return std::nullopt;
    t.remove(u',');
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.endsWith(u'.'))
        t.chop(1);
    bool zero = true;
    for (const QChar c : t)
        zero = zero && (c == u'0' || c == u'.');
    if (negative && !zero)
        t.prepend(u'-');
    return t;
}

QVariant NumericText(const QVariant& value, int flag)
{
    Q_UNUSED(flag);
    if (vb::IsNull(value))
        return 0;
    const QString text = TextOfValue(value).trimmed();
    if (text.isEmpty())
        return 0;
    QString kept;
    bool digits = false;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            kept += c;
            digits = digits || c != u'.';
        }
    }
    if (kept.isEmpty())
        return QStringLiteral("");  // no digits: an empty text, not the number 0
    // The sign of an amount: a minus before the number ("-5", "-$5", "$-5"),
    // or the whole amount in parentheses as the money format shows a
    // negative. A phone number's dashes and area-code parentheses stand
    // inside the text and are no sign.
    bool negative = text.size() > 1 && text.startsWith(u'(') && text.endsWith(u')') && text.count(u'(') == 1
        && text.count(u')') == 1;
    for (const QChar c : text) {
        if (c == u'$' || c.isSpace())
            continue;
        negative = negative || c == u'-';
        break;
    }
    if (negative && digits) {
        bool zero = true;
        for (const QChar c : kept)
            zero = zero && (c == u'0' || c == u'.');
        if (!zero)
            kept.prepend(u'-');
    }
    return kept;
}

QVariant PhoneNumberText(const QVariant& value)
{
    if (vb::IsNull(value))
        return 0;
    const QString text = TextOfValue(value).trimmed();
    if (text.isEmpty())
        return 0;
    return DigitsOnly(text);
}

qint32 LongValue(const QVariant& value)
{
    if (vb::IsNull(value))
        return 0;
    const QVariant number = vb::Val(TextOfValue(value));
    const QVariant whole = vb::CLng(number.isNull() ? QVariant(0) : number);
    if (whole.isNull())
        throw DataError(6, QStringLiteral("Overflow"), QStringLiteral("LongValue"));
    return whole.toInt();
}

QString DuplicateRecordMessage(long number, const QString& description)
{
    // The number as the error's own text writes it: a blank before a number
    // that is not negative.
    const QString shownNumber = (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
    return shownNumber + QStringLiteral(": ") + description + vbCrLf + vbCrLf
        + QStringLiteral("Adding this record would cause a duplicate record to be added to ")
        + QStringLiteral("the database.") + vbCrLf + QStringLiteral("Add Canceled:  Unable to save information");
}

void ShowDuplicateRecordError(Recordset& recordset, const DataError& error)
{
    DefaultPointer();
    const QString text = DuplicateRecordMessage(error.Number(), error.Description());
    ShowMessage(text, vbOKOnly | vbExclamation);
    try {
        // A refused change is dropped like a refused new row, so the record
        // set shows the stored row again (the form keeps the typed values).
        if (recordset.IsOpen() && recordset.GetEditMode() != adEditNone)
            recordset.CancelUpdate();
    } catch (const DataError&) {
        // Nothing pending to cancel: the record set keeps its rows and position.
    }
}

namespace {

// GetFYStartDate read on DATA (none: the program's connection is not open).
QString FYStartDateOn(Connection* data, const QDate& date)
{
    if (!date.isValid())
        return {};
    QString result = UsDateText(QDate(date.year(), 1, 1));
    Recordset rs;
    try {
        if (!data)
            throw DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open."));
        OpenSharedSettingsRow(rs, *data, QStringLiteral("FYStartMonth"));
        bool known = false;
        int month = 0;
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            const QVariant stored = rs.Value(QStringLiteral("FYStartMonth"));
            if (!vb::IsNull(stored)) {
                const QVariant whole = vb::CInt(stored);
                month = whole.isNull() ? 0 : whole.toInt();
                known = month >= 1 && month <= 12;
            }
        }
        rs.Close();
        if (!known) {
            const QString text = QStringLiteral("The first month of the fiscal year (FYStartMonth) is missing from the ")
                + QStringLiteral("database settings or is not a month from 1 to 12.") + vbCrLf
                + QStringLiteral("The fiscal year is taken to begin in January.");
            ShowMessage(text, vbOKOnly | vbExclamation);
            return result;
        }
        const int fiscalYear = date.month() < month ? date.year() - 1 : date.year();
        result = UsDateText(QDate(fiscalYear, month, 1));
    } catch (const DataError& e) {
        if (e.Number() == err::RecordsetClosed)
            return result;
        if (e.Number() == err::TooFewParameters || e.Number() == err::ItemNotFound) {
            // An older database without the column: the fiscal year is the calendar year.
            if (rs.IsOpen())
                rs.Close();
            return result;
        }
        if (QString table = Connection::MissingTable(e); !table.isEmpty()) {
            // The settings row's table is gone: told by its name, and the
            // fiscal year taken as the calendar year; the program goes on.
            if (table.compare(QLatin1String("INIFile"), Qt::CaseInsensitive) == 0)
                table = QStringLiteral("INIFile");
            MsgBox(QStringLiteral("The table '") + table
                       + QStringLiteral("' is missing from the data database.  Please contact Information Services.")
                       + vbCrLf + QStringLiteral("The fiscal year is taken to begin in January."),
                   vbOKOnly | vbExclamation, gScreenTitle);
            return result;
        }
        UnexpectedError(QStringLiteral("GetFYStartDate"), e);
    }
    return result;
}

} // namespace

QString GetFYStartDate(Connection& data, const QDate& date)
{
    return FYStartDateOn(&data, date);
}

void SplitText(const QString& text, QStringList& fields, qint16 count, QChar delimiter)
{
    const int size = count < 0 ? 1 : count + 1;
    fields = QStringList(size);
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != delimiter)
            continue;
        ++field;
        if (field >= size)
            throw DataError(9, QStringLiteral("Subscript out of range"), QStringLiteral("SplitText"));
        fields[field] = text.mid(start, i - start);
        start = i + 1;
    }
    if (field + 1 == count)
        fields[count] = text.mid(start);
}

namespace {

enum class Kind { Null, Number, Date, Text };

Kind KindOf(const QVariant& v)
{
    if (vb::IsNull(v))
        return Kind::Null;
    if (platform::vb::IsNumberType(v))
        return Kind::Number;
    if (IsDateKind(v))
        return Kind::Date;
    return Kind::Text;
}

double NumberOf(const QVariant& v, Kind kind)
{
    if (kind == Kind::Date) {
        const QVariant d = vb::ToDateValue(v);
        if (d.typeId() == QMetaType::QDateTime)
            return vb::ToDateSerial(d.toDateTime().date(), d.toDateTime().time());
        return vb::ToDateSerial(d.toDate());
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// a > b as the values compare by kind: numbers and dates by value (a date by
// its day count), texts by character codes, any number or date below any
// text; nothing is greater than a Null, and a Null is greater than nothing.
bool Greater(const QVariant& a, const QVariant& b)
{
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Null || kb == Kind::Null)
        return false;
    if (ka == Kind::Text && kb == Kind::Text)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) > 0;
    if (ka == Kind::Text)
        return true;
    if (kb == Kind::Text)
        return false;
    return NumberOf(a, ka) > NumberOf(b, kb);
}

} // namespace

void ShellSort(QVariantList& values, int last)
{
    const int lo = 0;
    if (last < 0 || last >= values.size())
        last = static_cast<int>(values.size()) - 1;
    const int n = last - lo + 1;
    if (n < 1)
        return;
    int h = 1;
    while (3 * h + 1 <= n)
        h = 3 * h + 1;
    for (; h >= 1; h /= 3) {
        for (int i = lo + h; i <= last; ++i) {
            const QVariant v = values[i];
            int j = i;
            while (j - h >= lo && Greater(values[j - h], v)) {
                values[j] = values[j - h];
                j -= h;
            }
            values[j] = v;
        }
    }
}

QString FormatMoney(const QVariant& amount)
{
    // To the cent however large, from the amount's exact ten-thousandths:
    // 1234567.895 shows "$1,234,567.90", where a double would show .89.
    if (const std::optional<platform::Money> money = platform::MoneyFromValue(amount))
        return platform::MoneyDisplayText(*money);
    const QVariant number = vb::CDbl(amount);
    if (number.isNull())
        return {};
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const double n = number.toDouble();
    const QString shown = u'$' + english.toString(std::abs(n), 'f', 2);
    return n < 0 ? u'(' + shown + u')' : shown;
}

QString NotANumberMessage(const QString& text, const QString& fieldDescription)
{
    return QStringLiteral("'") + text.trimmed() + QStringLiteral("' is not a number") + vbCrLf
        + QStringLiteral("Please enter a number for the ") + fieldDescription;
}

bool IsWholeDate(const QString& text) { return !text.trimmed().isEmpty() && !FormatDateValue(text).isEmpty(); }
