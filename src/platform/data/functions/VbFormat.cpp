// Format: VBA's patterns for dates, numbers and text, and its named formats.
#include "platform/data/functions/VbValues.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace platform::vb {

using namespace detail;

namespace {

// ---------------------------------------------------------------------------
// Format: date patterns.

struct DateToken {
    // Month stands for any run of m, even one that means minutes; FormatDate decides that from the
    // token before it. Minute comes only from n.
    enum Kind { Literal, Day, WeekNum, Month, Quarter, Year, Hour, Minute, Second, LongTime,
                General, AmPm };
    Kind kind;
    int count = 0;   // run length; for AmPm the style below
    QString text;    // Literal
};

enum AmPmStyle { UpperAmPm, LowerAmPm, UpperAP, LowerAP };

// Cuts a date pattern into tokens from left to right. Letters are read without regard to case, and
// what is not a date code becomes literal text, with neighbouring literals merged into one token.
std::vector<DateToken> TokenizeDatePattern(const QString& p) {
    std::vector<DateToken> tokens;
    auto literal = [&](const QString& s) {
        if (!tokens.empty() && tokens.back().kind == DateToken::Literal)
            tokens.back().text += s;
        else
            tokens.push_back({DateToken::Literal, 0, s});
    };
    const qsizetype n = p.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed runs to the end of the pattern. The position then
            // becomes n + 1, which ends the loop.
            if (end < 0)
                end = n;
            literal(p.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            // A backslash makes the next character literal. At the very end of the pattern it has
            // nothing to escape and is dropped.
            if (i + 1 < n)
                literal(p.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // The AM/PM markers have to be matched before single letters, or the 'a' would become
        // literal and the 'm' after it a month. The case of the first letter picks the style.
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, c.isUpper() ? UpperAmPm : LowerAmPm, {}});
            i += 5;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, UpperAmPm, {}});
            i += 4;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, c.isUpper() ? UpperAP : LowerAP, {}});
            i += 3;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < n && p.at(i + run).toLower() == lower)
            ++run;
        // Takes at most the longest code known for the letter and leaves the rest of the run for
        // the next round, so "mmmmm" becomes "mmmm" and then "m".
        auto take = [&](DateToken::Kind kind, qsizetype count) {
            tokens.push_back({kind, int(count), {}});
            i += count;
        };
        switch (lower.unicode()) {
        case 'd': take(DateToken::Day, std::min<qsizetype>(run, 6)); break;
        case 'w': take(DateToken::WeekNum, std::min<qsizetype>(run, 2)); break;
        case 'm': take(DateToken::Month, std::min<qsizetype>(run, 4)); break;
        case 'q': take(DateToken::Quarter, 1); break;
        // Only runs of 1, 2 and 4 have a meaning. "yyy" is read as "yy" and then "y", so 15 March
        // 2024 gives "24" followed by the day of the year, 75.
        case 'y': take(DateToken::Year, run >= 4 ? 4 : run >= 2 ? 2 : 1); break;
        case 'h': take(DateToken::Hour, std::min<qsizetype>(run, 2)); break;
        case 'n': take(DateToken::Minute, std::min<qsizetype>(run, 2)); break;
        case 's': take(DateToken::Second, std::min<qsizetype>(run, 2)); break;
        case 'c': take(DateToken::General, 1); break;
        case 't':
            // Only five t in a row are a code. A shorter run falls through and is added one letter
            // at a time as literal text.
            if (run >= 5) {
                take(DateToken::LongTime, 5);
                break;
            }
            [[fallthrough]];
        default:
            literal(QString(c));
            ++i;
            break;
        }
    }
    return tokens;
}

QString LongDateText(const QDate& d);

// Writes the tokens in order into one string. The whole pattern is searched for an AM/PM marker
// first, since it usually stands after the hour whose form it changes.
QString FormatDate(const Moment& m, const QString& pattern) {
    const auto tokens = TokenizeDatePattern(pattern);
    bool twelveHour = false;
    for (const auto& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    const QDate& d = m.date;
    // `secs` counts from midnight: 47105 gives hour 13, minute 5 and second 5.
    const int hour = m.secs / 3600;
    const int minute = m.secs / 60 % 60;
    const int second = m.secs % 60;
    auto number = [](int value, int count) {
        return count >= 2 ? TwoDigits(value) : QString::number(value);
    };

    QString out;
    DateToken::Kind previous = DateToken::Literal;
    for (const auto& t : tokens) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            switch (t.count) {
            case 1: case 2: out += number(d.day(), t.count); break;
            case 3: out += QString::fromLatin1(kDayNames[std::size_t(WeekdayOf(d) - 1)]).left(3); break;
            case 4: out += QString::fromLatin1(kDayNames[std::size_t(WeekdayOf(d) - 1)]); break;
            case 5: out += ShortDateText(d); break;
            // Six or more d call LongDateText, which calls FormatDate again. This ends after one
            // step because the pattern used there has no run of d longer than four.
            default: out += LongDateText(d); break;
            }
            break;
        case DateToken::WeekNum:
            if (t.count == 1) {
                out += QString::number(WeekdayOf(d));
            } else {
                // Week 1 is the one with 1 January, and a new week begins on weekday number 1. If
                // 1 January has number 2, day 6 gives (5 + 1) / 7 + 1 = 1 and day 7 gives (6 + 1)
                // / 7 + 1 = 2.
                const int jan1 = WeekdayOf(QDate(d.year(), 1, 1));
                out += QString::number((d.dayOfYear() - 1 + jan1 - 1) / 7 + 1);
            }
            break;
        case DateToken::Month:
            // m / mm right after an hour are minutes.
            if (t.count <= 2 && previous == DateToken::Hour)
                out += number(minute, t.count);
            else if (t.count <= 2)
                out += number(d.month(), t.count);
            else if (t.count == 3)
                out += QString::fromLatin1(kMonthNames[std::size_t(d.month() - 1)]).left(3);
            else
                out += QString::fromLatin1(kMonthNames[std::size_t(d.month() - 1)]);
            break;
        case DateToken::Quarter:
            // Integer division groups the months by three: March gives 2 / 3 + 1 = 1 and November
            // 10 / 3 + 1 = 4.
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case DateToken::Year:
            if (t.count == 1)
                out += QString::number(d.dayOfYear());
            else if (t.count == 2)
                out += TwoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case DateToken::Hour:
            // On the twelve-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            out += number(twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.count);
            break;
        case DateToken::Minute:
            out += number(minute, t.count);
            break;
        case DateToken::Second:
            out += number(second, t.count);
            break;
        case DateToken::LongTime:
            out += LongTimeText(m.secs);
            break;
        case DateToken::General:
            out += DateTimeText(m, ShortDateText);
            break;
        case DateToken::AmPm: {
            const bool am = hour < 12;
            switch (t.count) {
            case UpperAmPm: out += am ? QStringLiteral("AM") : QStringLiteral("PM"); break;
            case LowerAmPm: out += am ? QStringLiteral("am") : QStringLiteral("pm"); break;
            case UpperAP: out += am ? QStringLiteral("A") : QStringLiteral("P"); break;
            default: out += am ? QStringLiteral("a") : QStringLiteral("p"); break;
            }
            break;
        }
        }
        // Literals do not count as the previous token, so the colon in "hh:mm" leaves mm as
        // minutes. Any other token in between, such as an AM/PM marker, makes a following m a
        // month again.
        if (t.kind != DateToken::Literal)
            previous = t.kind;
    }
    return out;
}

QString LongDateText(const QDate& d) {
    return FormatDate(Moment{d, 0}, QStringLiteral("dddd, mmmm dd, yyyy"));
}

// ---------------------------------------------------------------------------
// Format: number patterns.

// A non-negative decimal value as digits with the decimal point after
// pointPos of them (pointPos may lie outside the digits).
struct Digits {
    // The value is 0.digits times ten to the power of pointPos: 12.5 is "125" with 2, and 0.05 is
    // "5" with -1.
    QString digits;   // no leading zeros; empty for zero
    int pointPos = 0;
};

// Breaks a number into its digits and drops the sign, which FormatNumber deals with. Zero gives no
// digits at all, and the callers test for that before they move the point.
Digits DigitsOf(const Number& n) {
    if (n.isInteger) {
        if (n.integer == 0)
            return {};
        // The negation is done in unsigned arithmetic, so the smallest 64-bit integer gives its
        // true magnitude instead of overflowing.
        const quint64 magnitude = n.integer < 0 ? quint64(0) - quint64(n.integer) : quint64(n.integer);
        const QString text = QString::number(magnitude);
        return {text, int(text.size())};
    }
    const double a = std::fabs(n.real);
    if (a == 0)
        return {};
    // VBA formats from fifteen significant digits, so 1.005 with
    // two decimals rounds up although its binary value lies just below.
    const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    // Joins the digit before the point with the fourteen after it. 1.005 reads
    // "1.00500000000000e+00" and becomes "1005" with pointPos 1 once the trailing zeros are gone.
    // The first digit is not zero, so the loop below stops there at the latest.
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return {digits, e.mid(ePos + 1).toInt() + 1};
}

// Splits into whole and fraction digits, rounding half away from zero to
// `decimals` places. The whole part has no leading zeros ("" for zero).
std::pair<QString, QString> FixDigits(const Digits& v, int decimals) {
    QString whole;
    QString fraction;
    const int n = int(v.digits.size());
    // The point can lie before, after or within the digits. The first two cases fill the gap with
    // zeros: "5" with -1 gives the fraction "05", and "15" with 4 gives the whole part "1500".
    if (v.pointPos <= 0) {
        fraction = QString(-v.pointPos, QLatin1Char('0')) + v.digits;
    } else if (v.pointPos >= n) {
        whole = v.digits + QString(v.pointPos - n, QLatin1Char('0'));
    } else {
        whole = v.digits.left(v.pointPos);
        fraction = v.digits.mid(v.pointPos);
    }
    // The first digit dropped decides alone. As the sign is already gone, rounding the magnitude
    // up means rounding away from zero.
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        // Whole and fraction are joined so that a carry can cross the point. 9.996 to two decimals
        // gives "999", turns into "000" with a carry left over, and ends as "1000", that is "10"
        // and "00".
        QString all = whole + fraction;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        // Each digit was a 9, or there was none. The second case is 0.5 with no decimals, where
        // the empty text becomes "1".
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == QLatin1Char('0'))
        ++lead;
    // An empty whole part leaves it to the pattern whether a zero shows: 0.5 is "0.50" under
    // "0.00" and ".50" under "#.00".
    return {whole.mid(lead), fraction};
}

struct NumToken {
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal };
    Kind kind;
    QString text;  // Literal text; for Exponent "E+", "e-", ...
    bool IsDigit() const { return kind == Zero || kind == Hash; }
};

std::vector<NumToken> TokenizeNumberSection(const QString& p) {
    std::vector<NumToken> tokens;
    auto literal = [&](const QString& s) { tokens.push_back({NumToken::Literal, s}); };
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        switch (c.unicode()) {
        case '"': {
            qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = n;
            literal(p.mid(i + 1, end - i - 1));
            // Stops on the closing quote itself, since the loop's own increment steps past it.
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < n)
                literal(p.mid(++i, 1));
            break;
        case '0': tokens.push_back({NumToken::Zero, {}}); break;
        case '#': tokens.push_back({NumToken::Hash, {}}); break;
        case '.': tokens.push_back({NumToken::Point, {}}); break;
        case ',': tokens.push_back({NumToken::Comma, {}}); break;
        case '%': tokens.push_back({NumToken::Percent, {}}); break;
        case 'E':
        case 'e':
            // An E is an exponent only with a sign right behind it; otherwise it is an ordinary
            // letter. The sign is part of the token and is skipped below.
            if (i + 1 < n && (p.at(i + 1) == QLatin1Char('+') || p.at(i + 1) == QLatin1Char('-'))) {
                tokens.push_back({NumToken::Exponent, p.mid(i, 2)});
                ++i;
                break;
            }
            literal(QString(c));
            break;
        default:
            literal(QString(c));
            break;
        }
    }
    return tokens;
}

// Formats the magnitude of a number with one section of a number pattern.
QString FormatNumberSection(const QString& section, const Number& value) {
    // The work goes in stages: find the exponent and the point, count the placeholders, scale and
    // round the digits, then write the whole part backwards and the fraction and exponent
    // forwards.
    const auto tokens = TokenizeNumberSection(section);
    const int count = int(tokens.size());
    int exponentAt = -1;
    for (int i = 0; i < count && exponentAt < 0; ++i)
        if (tokens[std::size_t(i)].kind == NumToken::Exponent)
            exponentAt = i;
    const int mantissaEnd = exponentAt < 0 ? count : exponentAt;
    int pointAt = -1;
    for (int i = 0; i < mantissaEnd && pointAt < 0; ++i)
        if (tokens[std::size_t(i)].kind == NumToken::Point)
            pointAt = i;
    const int wholeEnd = pointAt < 0 ? mantissaEnd : pointAt;

    int firstWholeDigit = -1, lastWholeDigit = -1, firstZero = -1, percents = 0;
    // Percent signs count wherever they stand in the section, even behind the exponent, while the
    // digit positions noted here belong to the whole part only.
    for (int i = 0; i < count; ++i) {
        const auto& t = tokens[std::size_t(i)];
        if (t.kind == NumToken::Percent)
            ++percents;
        if (i < wholeEnd && t.IsDigit()) {
            if (firstWholeDigit < 0)
                firstWholeDigit = i;
            lastWholeDigit = i;
            if (t.kind == NumToken::Zero && firstZero < 0)
                firstZero = i;
        }
    }
    // Commas between digit placeholders group thousands; commas after the
    // last one scale the number down by a thousand each.
    bool grouping = false;
    int scaleCommas = 0;
    for (int i = 0; i < wholeEnd; ++i) {
        if (tokens[std::size_t(i)].kind != NumToken::Comma)
            continue;
        // In "#,##0," the first comma groups and the last one scales, so 1234567 shows as "1,235".
        // With no placeholder in the whole part lastWholeDigit is -1 and each comma scales. A
        // comma before the first placeholder has no effect.
        if (i > lastWholeDigit)
            ++scaleCommas;
        else if (i > firstWholeDigit)
            grouping = true;
    }
    std::vector<NumToken::Kind> fractionKinds;
    for (int i = wholeEnd; i < mantissaEnd; ++i)
        if (tokens[std::size_t(i)].IsDigit())
            fractionKinds.push_back(tokens[std::size_t(i)].kind);
    const int decimals = int(fractionKinds.size());
    // The least number of whole digits to show. From the first '0' on, a '#' counts too, so "0##"
    // shows 5 as "005".
    int minWhole = 0;
    if (firstZero >= 0)
        for (int i = firstZero; i <= lastWholeDigit; ++i)
            minWhole += tokens[std::size_t(i)].IsDigit() ? 1 : 0;

    Digits digits = DigitsOf(value);
    // Scaling only moves the point, so no precision is lost. 0.125 under "0.0%" goes from pointPos
    // 0 to 2 and shows as "12.5%".
    if (!digits.digits.isEmpty())
        digits.pointPos += 2 * percents - 3 * scaleCommas;

    QString whole, fraction;
    int exponent = 0;
    if (exponentAt >= 0) {
        // The starting value is that of zero, which keeps exponent 0 and has no digits to shift.
        std::tie(whole, fraction) = FixDigits(Digits{}, decimals);
        // Scientific: as many whole digits as the pattern asks for with '0'.
        const int mantissaDigits = std::max(1, minWhole);
        if (!digits.digits.isEmpty()) {
            // The exponent is what remains of pointPos after the mantissa has its whole digits.
            // 12345 under "0.00E+00" has pointPos 5 and one whole digit, so the exponent is 4 and
            // the result "1.23E+04".
            exponent = digits.pointPos - mantissaDigits;
            Digits mantissa{digits.digits, mantissaDigits};
            std::tie(whole, fraction) = FixDigits(mantissa, decimals);
            // 99999 under "0.00E+00" first rounds to "10" and "00", one whole digit too many. The
            // exponent goes up to 5 and the digits are rounded again with the point one place
            // further left, giving "1.00E+05".
            if (whole.size() > mantissaDigits) {  // 9.99 rounded up to 10.0
                ++exponent;
                mantissa.pointPos = mantissaDigits - 1;
                std::tie(whole, fraction) = FixDigits(mantissa, decimals);
            }
        }
    } else {
        std::tie(whole, fraction) = FixDigits(digits, decimals);
    }
    whole = whole.rightJustified(minWhole, QLatin1Char('0'));

    // Whole part, right to left; the leftmost placeholder takes every digit
    // left over.
    QString out;
    const qsizetype wholeLength = whole.size();
    qsizetype placed = 0;
    // Puts the next digit from the right in front of the output. `placed` counts digits only, so
    // literals between them do not shift the thousands commas.
    auto placeDigit = [&] {
        if (grouping && placed > 0 && placed % 3 == 0)
            out.prepend(QLatin1Char(','));
        out.prepend(whole.at(wholeLength - 1 - placed));
        ++placed;
    };
    // Going backwards keeps literals at their place between the digits: 5551234 under "000-0000"
    // gives "555-1234". Comma tokens print nothing here, as their effect is already in `grouping`
    // and the scaling.
    for (int i = wholeEnd - 1; i >= 0; --i) {
        const auto& t = tokens[std::size_t(i)];
        if (t.IsDigit()) {
            if (i == firstWholeDigit)
                while (placed < wholeLength)
                    placeDigit();
            else if (placed < wholeLength)
                placeDigit();
        } else if (t.kind == NumToken::Percent) {
            out.prepend(QLatin1Char('%'));
        } else if (t.kind == NumToken::Literal) {
            out.prepend(t.text);
        }
    }
    // A pattern with decimals but no whole placeholder still shows the whole part.
    if (firstWholeDigit < 0 && (pointAt >= 0 || decimals > 0))
        out += whole;

    // Fraction: trailing '#' places drop their zeros.
    int shown = decimals;
    // 1.5 under "0.0##" has the fraction "500"; the two '#' places drop their zeros and "1.5"
    // remains. The loop stops at the first '0' placeholder or nonzero digit from the right.
    while (shown > 0 && fractionKinds[std::size_t(shown - 1)] == NumToken::Hash
           && fraction.at(shown - 1) == QLatin1Char('0'))
        --shown;
    int fractionIndex = 0;
    for (int i = wholeEnd; i < mantissaEnd; ++i) {
        const auto& t = tokens[std::size_t(i)];
        switch (t.kind) {
        // The point is written even when no decimals follow it, so 5 under "0.##" shows as "5.".
        case NumToken::Point: out += QLatin1Char('.'); break;
        case NumToken::Zero:
        case NumToken::Hash:
            if (fractionIndex < shown)
                out += fraction.at(fractionIndex);
            ++fractionIndex;
            break;
        case NumToken::Percent: out += QLatin1Char('%'); break;
        case NumToken::Literal: out += t.text; break;
        default: break;
        }
    }

    if (exponentAt >= 0) {
        const QString& e = tokens[std::size_t(exponentAt)].text;
        out += e.at(0);
        // A negative exponent shows its sign with either form; a plus sign appears only when the
        // pattern says "E+".
        if (exponent < 0)
            out += QLatin1Char('-');
        else if (e.at(1) == QLatin1Char('+'))
            out += QLatin1Char('+');
        int exponentZeros = 0;
        for (int i = exponentAt + 1; i < count; ++i)
            exponentZeros += tokens[std::size_t(i)].kind == NumToken::Zero ? 1 : 0;
        const QString exponentText =
            QString::number(std::abs(exponent)).rightJustified(exponentZeros, QLatin1Char('0'));
        bool exponentPlaced = false;
        for (int i = exponentAt + 1; i < count; ++i) {
            const auto& t = tokens[std::size_t(i)];
            // The first placeholder behind the E takes the whole exponent, already padded to the
            // number of '0' there. The other placeholders print nothing.
            if (t.IsDigit() && !exponentPlaced) {
                out += exponentText;
                exponentPlaced = true;
            } else if (t.kind == NumToken::Literal) {
                out += t.text;
            } else if (t.kind == NumToken::Percent) {
                out += QLatin1Char('%');
            }
        }
    }
    return out;
}

// Splits a pattern at the ';' that are neither quoted nor escaped.
QStringList SplitSections(const QString& pattern) {
    // Quotes and backslashes stay in the sections, because the tokenizers read them again. The
    // result has at least one section, even for an empty pattern.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern.at(++i);
            continue;
        } else if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}


// positive;negative;zero;null. The negative section shows no minus sign of
// its own; without one, the positive section is used behind a '-'. The sign
// is that of the value before rounding, as in VBA (-0.001 shows as -0.00).
QString FormatNumber(const Number& n, const QStringList& sections) {
    // A section that is left empty counts as absent, so "0.00;;" treats negative numbers and zero
    // as if only the first section were there.
    auto section = [&](int index) -> const QString* {
        if (index < sections.size() && !sections.at(index).isEmpty())
            return &sections.at(index);
        return nullptr;
    };
    if (IsZero(n))
        if (const QString* zero = section(2))
            return FormatNumberSection(*zero, n);
    if (IsNegative(n)) {
        // A section for negatives has to show the sign itself: -1.5 gives "(1.50)" under
        // "0.00;(0.00)" but "-1.50" under "0.00".
        if (const QString* negative = section(1))
            return FormatNumberSection(*negative, n);
        return QLatin1Char('-') + FormatNumberSection(sections.value(0), n);
    }
    return FormatNumberSection(sections.value(0), n);
}

// ---------------------------------------------------------------------------
// Format: text patterns (@ & < > !).

QString FormatText(QString text, const QString& pattern) {
    // A null placeholder marks a literal piece; the loops below tell the two apart by that.
    struct Piece { QChar placeholder; QString literal; };
    std::vector<Piece> pieces;
    bool leftToRight = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            pieces.push_back({c, {}});
        } else if (c == QLatin1Char('<')) {
            // '<' and '>' change the whole text at once, wherever they stand in the pattern. If
            // both appear, the later one wins.
            text = text.toLower();
        } else if (c == QLatin1Char('>')) {
            text = text.toUpper();
        } else if (c == QLatin1Char('!')) {
            leftToRight = true;
        } else if (c == QLatin1Char('"')) {
            qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = pattern.size();
            pieces.push_back({QChar(), pattern.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                pieces.push_back({QChar(), pattern.mid(++i, 1)});
        } else {
            pieces.push_back({QChar(), QString(c)});
        }
    }
    qsizetype places = 0;
    for (const auto& p : pieces)
        places += p.placeholder.isNull() ? 0 : 1;
    // Without placeholders the literals come first and the full text follows, so ">" alone turns
    // "abc" into "ABC".
    if (places == 0) {
        QString out;
        for (const auto& p : pieces)
            out += p.literal;
        return out + text;
    }
    // Characters fill the placeholders from the right (from the left after
    // '!'); the end placeholder takes any surplus. Unfilled '@' show a blank.
    const qsizetype length = text.size();
    const qsizetype missing = std::max<qsizetype>(0, places - length);
    QString out;
    qsizetype slot = 0, next = 0;
    for (const auto& p : pieces) {
        if (p.placeholder.isNull()) {
            out += p.literal;
            continue;
        }
        // Two characters under "@@@@" leave two places missing. These are the first two when
        // filling from the right, giving "  ab", and the last two after '!', giving "ab  ". An
        // unfilled '&' shows nothing.
        const bool blank = leftToRight ? next >= length : slot < missing;
        if (blank) {
            if (p.placeholder == QLatin1Char('@'))
                out += QLatin1Char(' ');
        } else if (leftToRight) {
            const qsizetype take = slot == places - 1 ? length - next : 1;
            out += text.mid(next, take);
            next += take;
        } else {
            // With more characters than places the first placeholder takes the surplus: "abcd"
            // under "@@" splits into "abc" and "d". After '!' the last one takes it, giving "a"
            // and "bcd".
            const qsizetype take = (slot == 0 && length > places) ? length - places + 1 : 1;
            out += text.mid(next, take);
            next += take;
        }
        ++slot;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Format: deciding what kind of pattern it is.

enum class PatternKind { None, Number, Date, Text };

// The first meaningful character decides, as in VBA; later
// letters of another kind are literal text.
PatternKind KindOfPattern(const QString& p) {
    // Characters that decide nothing are passed over, so "$#,##0" moves past the '$' and is a
    // number pattern because of the '#'. Quoted and escaped characters are skipped as well.
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (QStringLiteral("0#.%").contains(c))
            return PatternKind::Number;
        if (QStringLiteral("@&<>!").contains(c))
            return PatternKind::Text;
        if (QStringLiteral("dwmqyhnscDWMQYHNSC").contains(c))
            return PatternKind::Date;
        // The letters a and t are no codes by themselves, so they count only as the start of one
        // of these longer markers.
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0
            || p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0
            || p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0
            || p.mid(i, 5).compare(QLatin1String("ttttt"), Qt::CaseInsensitive) == 0)
            return PatternKind::Date;
    }
    return PatternKind::None;
}

std::optional<Moment> DateForFormat(const QVariant& v) {
    // A text is tried as a date first and only then as a number, which is taken as a date serial.
    // A text that could be read both ways is therefore a date.
    if (IsTextType(v)) {
        const QString text = TextOf(v);
        if (const auto m = ParseDateText(text))
            return m;
        if (const auto n = ParseNumericText(text))
            return MomentFromSerial(n->Value());
        return std::nullopt;
    }
    return ToMoment(v);
}

std::optional<QString> NamedFormat(const QVariant& value, const QString& name) {
    static const QList<std::pair<QString, QString>> datePatterns = {
        {QStringLiteral("short date"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("long date"), QStringLiteral("dddd, mmmm dd, yyyy")},
        {QStringLiteral("medium date"), QStringLiteral("dd-mmm-yy")},
        {QStringLiteral("long time"), QStringLiteral("h:nn:ss AM/PM")},
        {QStringLiteral("medium time"), QStringLiteral("hh:nn AM/PM")},
        {QStringLiteral("short time"), QStringLiteral("hh:nn")},
        {QStringLiteral("general date"), QStringLiteral("c")},
    };
    static const QList<std::pair<QString, QString>> numberPatterns = {
        {QStringLiteral("currency"), QStringLiteral("$#,##0.00;($#,##0.00)")},
        {QStringLiteral("fixed"), QStringLiteral("0.00")},
        {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("percent"), QStringLiteral("0.00%")},
        {QStringLiteral("scientific"), QStringLiteral("0.00E+00")},
    };
    static const QList<std::pair<QString, std::pair<QString, QString>>> truthPatterns = {
        {QStringLiteral("yes/no"), {QStringLiteral("Yes"), QStringLiteral("No")}},
        {QStringLiteral("true/false"), {QStringLiteral("True"), QStringLiteral("False")}},
        {QStringLiteral("on/off"), {QStringLiteral("On"), QStringLiteral("Off")}},
    };
    // Names match regardless of case and surrounding blanks. The names in the lists have to be
    // lower case, since only the key is converted.
    const QString key = name.trimmed().toLower();
    for (const auto& [named, pattern] : datePatterns) {
        if (key != named)
            continue;
        const auto m = DateForFormat(value);
        // A value that cannot be read as a date comes back as its plain text instead of failing;
        // the number and truth formats below do the same.
        return m ? FormatDate(*m, pattern) : CStr(value).toString();
    }
    const bool generalNumber = key == QLatin1String("general number");
    const auto number = ToNumber(value, true);
    for (const auto& [named, pattern] : numberPatterns)
        if (key == named)
            return number ? FormatNumber(*number, SplitSections(pattern)) : CStr(value).toString();
    for (const auto& [named, words] : truthPatterns)
        if (key == named)
            return number ? (IsZero(*number) ? words.second : words.first) : CStr(value).toString();
    if (generalNumber)
        return number ? NumberText(*number) : CStr(value).toString();
    // Tells Format that the text is no name and has to be read as a pattern.
    return std::nullopt;
}

} // namespace

// -- Formatting ---------------------------------------------------------------

QVariant Format(const QVariant& value) { return CStr(value); }

QVariant Format(const QVariant& value, const QVariant& patternValue) {
    if (IsNull(patternValue))
        return Format(value);
    const QString pattern = CStr(patternValue).toString();
    if (pattern.isEmpty())
        return Format(value);

    const PatternKind kind = KindOfPattern(pattern);
    if (IsNull(value)) {
        // Only a number pattern's fourth section has something to show for Null.
        const QStringList sections = SplitSections(pattern);
        // Under "0;-0;zero;none" a Null shows as "none". The zero passed in matters only if that
        // section has digit placeholders.
        if (kind != PatternKind::Date && kind != PatternKind::Text && sections.size() >= 4)
            return FormatNumberSection(sections.at(3), Number::FromInteger(0));
        return {};
    }
    // Names have to be tried before the kind is used, because they contain pattern letters:
    // "Currency" begins with c and would otherwise be formatted as a date.
    if (const auto named = NamedFormat(value, pattern))
        return *named;

    switch (kind) {
    case PatternKind::Date:
        if (const auto m = DateForFormat(value))
            return FormatDate(*m, pattern);
        break;
    case PatternKind::Text:
        // Only the first section is used for text; anything after an unquoted ';' is ignored here.
        return FormatText(CStr(value).toString(), SplitSections(pattern).value(0));
    case PatternKind::Number:
    case PatternKind::None:
        // A pattern of no clear kind is tried on the value as a number first and then as a date,
        // while a number pattern does not try the date.
        if (const auto n = ToNumber(value, true))
            return FormatNumber(*n, SplitSections(pattern));
        if (kind == PatternKind::None)
            if (const auto m = DateForFormat(value))
                return FormatDate(*m, pattern);
        break;
    }
    // Reached when the value does not suit the pattern, such as a word under "0.00"; it is then
    // shown unformatted.
    return CStr(value);
}

} // namespace platform::vb
