#include "platform/report/ReportFormat.h"

#include "platform/data/functions/VbFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool IsDateFormat(const QString& format)
{
    return format.compare(QLatin1String("mm/dd/yyyy"), Qt::CaseInsensitive) == 0;
}

QString DateText(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    // Set digit by digit: this runs for every date field of every row.
    const char16_t text[] = {char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                             char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                             char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                             char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// A date from a value: a date type, or ISO text as the databases keep dates.
bool ToDate(const QVariant& value, QDate& date)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        date = value.toDate();
        return date.isValid();
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        return date.isValid();
    case QMetaType::QString: {
        // Dates in their stored form are read without the pattern.
        const QString text = value.toString();
        if (const auto stored = platform::vb::ReadStoredDate(QStringView(text))) {
            date = QDate(stored->year, stored->month, stored->day);
            return true;
        }
        static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
        const auto m = iso.match(text.trimmed());
        if (!m.hasMatch())
            return false;
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return date.isValid();
    }
    default:
        return false;
    }
}

bool ToNumber(const QVariant& value, double& number)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        number = value.toDouble();
        return true;
    case QMetaType::Bool:
        number = value.toBool() ? -1 : 0;
        return true;
    default: {
        bool ok = false;
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        number = text.toDouble(&ok);
        return ok && std::isfinite(number);
    }
    }
}

// Half away from zero at DECIMALS places, as the printed figures round.
double RoundHalfAway(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // A tiny nudge keeps 2.675 (stored as 2.67499...) rounding up.
    const double scaled = std::fabs(x) * scale;
    const double r = std::floor(scaled + 0.5 + 1e-9);
    return std::copysign(r / scale, x);
}

// "(000) 000-0000" or "000-00-0000": the template's zeros take the digits.
QString DigitTemplate(const QVariant& value, const QString& format)
{
    const int places = int(format.count(u'0'));
    QString text = value.toString().trimmed();
    double number = 0;
    if (value.typeId() != QMetaType::QString && ToNumber(value, number))
        text = QString::number(qint64(RoundHalfAway(number, 0)));
    if (text.isEmpty())
        return {};
    bool allDigits = true;
    for (QChar c : text)
        allDigits = allDigits && c.isDigit();
    if (!allDigits)
        return value.toString();
    // A phone or number box left empty is stored as 0: it prints nothing.
    if (text.size() < places && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0'; }))
        return {};
    if (places == 9 && text.size() < 9)
        text = text.rightJustified(9, u'0');  // an SSN lost its leading zeros as a number
    if (text.size() != places)
        return value.toString();
    QString out;
    int k = 0;
    for (QChar c : format)
        out += c == u'0' ? text.at(k++) : c;
    return out;
}

} // namespace

QString FormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    QDate date;
    const bool isDateType = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    if (format.isEmpty() || IsDateFormat(format)) {
        if (isDateType || (IsDateFormat(format) && ToDate(value, date))) {
            if (isDateType)
                ToDate(value, date);
            return DateText(date);
        }
        if (format.isEmpty()) {
            if (value.typeId() == QMetaType::Double) {
                double d = value.toDouble();
                return QString::number(d, 'g', 15);
            }
            if (value.typeId() == QMetaType::Bool)
                return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            return value.toString();
        }
        return value.toString();
    }
    if (format == QLatin1String("(000) 000-0000") || format == QLatin1String("000-00-0000"))
        return DigitTemplate(value, format);

    double number = 0;
    if (!ToNumber(value, number))
        return value.toString();  // not a number: printed as it is
    const QStringList sections = format.split(u';');
    if (number < 0) {
        // An amount that rounds to zero prints as zero, without a sign.
        const QString& shown = sections.size() > 1 ? sections.at(1) : sections.at(0);
        const int dot = shown.indexOf(u'.');
        int decimals = 0;
        for (int i = dot + 1; dot >= 0 && i < shown.size() && (shown.at(i) == u'0' || shown.at(i) == u'#'); ++i)
            ++decimals;
        if (RoundHalfAway(-number, decimals) == 0)
            number = 0;
    }
    // The number patterns are the file database's Format patterns.
    return platform::vb::Format(number, format).toString();
}

} // namespace report
