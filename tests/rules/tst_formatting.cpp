// Showing and storing dates, Social Security numbers, phone numbers and
// numbers; the duplicate-key message; the fiscal year's first day; splitting
// and sorting.
#include "state/MessageState.h"
#include "rules/Formatting.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QTest>

using namespace platform;

namespace {
// Checks the converters between stored or typed values and what the screens show, and two
// database-backed results: the duplicate-key message and the fiscal year's first day. Most tests
// come in pairs, where a slot ending in _data fills a table and the slot of the same name fetches
// one row and compares. The database tests build small databases of their own, and the fiscal year
// tests hand theirs over through the shared session connection and gDatabaseType. Those globals
// and the default locale are put back in cleanup(). kToday is the day the clock shows while dates
// are read.
const QDate kToday(2026, 12, 15);
}

// Qt Test finds the tests by their being private slots, and pairs a test with its table by the
// _data suffix. A test renamed without its table loses its rows.
class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // left the function early. A German locale or an open session connection therefore cannot
    // reach the next row.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        TestSession().gDataConnection.reset();
        gDatabaseType = 0;
    }

    // Typed and stored dates as the screens read them, whatever the locale;
    // the clock stands at kToday (a text without a year takes its year).
    void readsUsDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // The whole table is repeated for three locales with the same expected texts. German and
        // French write the day first, so a reader that asked the default locale would turn
        // 04/03/2004 into 4 March and fail.
        for (const char* locale : {"en_US", "de_DE", "fr_FR"}) {
            // The locale goes into the row name so that a failure tells which of the three it was.
            // The lambda returns a pointer because a plain auto return would try to copy the
            // QTestData, which cannot be copied; hence the star before each row.
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(locale), QLatin1String(name)))); };
            // In the rows below, two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930.
            // An impossible date yields an empty text and is neither moved to a near day nor read
            // with day and month exchanged, so 15/03/2004 stays refused. A time alone and a bare
            // number are not dates either.
            const QString l = QLatin1String(locale);
            *row("short year") << l << QVariant(QStringLiteral("3/15/04")) << QStringLiteral("03/15/2004");
            *row("month first, not day first") << l << QVariant(QStringLiteral("04/03/2004")) << QStringLiteral("04/03/2004");
            *row("day 15 is no month") << l << QVariant(QStringLiteral("15/03/2004")) << QString();
            *row("leap day") << l << QVariant(QStringLiteral("2/29/2004")) << QStringLiteral("02/29/2004");
            *row("no such day") << l << QVariant(QStringLiteral("2/30/2004")) << QString();
            *row("no such month") << l << QVariant(QStringLiteral("13/45/2004")) << QString();
            *row("dashes") << l << QVariant(QStringLiteral("3-15-2004")) << QStringLiteral("03/15/2004");
            *row("with time") << l << QVariant(QStringLiteral("03/15/2004 10:30")) << QStringLiteral("03/15/2004");
            *row("year 29") << l << QVariant(QStringLiteral("1/2/29")) << QStringLiteral("01/02/2029");
            *row("year 30") << l << QVariant(QStringLiteral("1/2/30")) << QStringLiteral("01/02/1930");
            *row("no year") << l << QVariant(QStringLiteral("3/15")) << QStringLiteral("03/15/2026");
            *row("padded") << l << QVariant(QStringLiteral("03/05/2025")) << QStringLiteral("03/05/2025");
            *row("blanks around") << l << QVariant(QStringLiteral("  3/5/2025 ")) << QStringLiteral("03/05/2025");
            *row("blanks at the separators") << l << QVariant(QStringLiteral(" 3/01/ 2015")) << QStringLiteral("03/01/2015");
            *row("year 00") << l << QVariant(QStringLiteral("12/31/00")) << QStringLiteral("12/31/2000");
            *row("year 99") << l << QVariant(QStringLiteral("12/31/99")) << QStringLiteral("12/31/1999");
            *row("February 30") << l << QVariant(QStringLiteral("02/30/2025")) << QString();
            *row("April 31") << l << QVariant(QStringLiteral("04/31/2025")) << QString();
            *row("no leap day in 2025") << l << QVariant(QStringLiteral("02/29/2025")) << QString();
            *row("leap day in 2000") << l << QVariant(QStringLiteral("02/29/2000")) << QStringLiteral("02/29/2000");
            *row("no leap day in 1900") << l << QVariant(QStringLiteral("02/29/1900")) << QString();
            *row("leap day, short year") << l << QVariant(QStringLiteral("2/29/24")) << QStringLiteral("02/29/2024");
            *row("no year, no such day") << l << QVariant(QStringLiteral("2/30")) << QString();
            *row("month name") << l << QVariant(QStringLiteral("15 March 2004")) << QStringLiteral("03/15/2004");
            *row("stored form") << l << QVariant(QStringLiteral("2004-03-15")) << QStringLiteral("03/15/2004");
            *row("date value") << l << QVariant(QDate(2004, 3, 15)) << QStringLiteral("03/15/2004");
            *row("date and time value") << l << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59))) << QStringLiteral("12/31/1999");
            *row("empty") << l << QVariant(QString()) << QString();
            *row("null") << l << QVariant() << QString();
            *row("blanks") << l << QVariant(QStringLiteral("   ")) << QString();
            *row("words") << l << QVariant(QStringLiteral("next week")) << QString();
            *row("time alone") << l << QVariant(QStringLiteral("10:30")) << QString();
            *row("a number") << l << QVariant(38061) << QString();
        }
    }
    void readsUsDates()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        // Holds the clock at the last second of kToday, so that 3/15 becomes 03/15/2026 in
        // whatever year the tests run.
        const platform::ScopedClock clock(QDateTime(kToday, QTime(23, 59, 59)));
        // A value that cannot be read must come back from ParseUsDate as a date that UsDateText
        // shows as an empty text. FormatDateValue has to give the same answer in one step, so the
        // two ways cannot drift apart.
        QCOMPARE(UsDateText(ParseUsDate(value)), expected);
        QCOMPARE(FormatDateValue(value), expected);
    }

    void showsUsDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("shortYear");
        QTest::addColumn<QString>("month");
        QTest::newRow("padded") << QDate(2025, 1, 2) << QStringLiteral("01/02/2025") << QStringLiteral("01/02/25") << QStringLiteral("01/2025");
        QTest::newRow("two digits") << QDate(2004, 12, 31) << QStringLiteral("12/31/2004") << QStringLiteral("12/31/04") << QStringLiteral("12/2004");
        QTest::newRow("year 2000") << QDate(2000, 2, 29) << QStringLiteral("02/29/2000") << QStringLiteral("02/29/00") << QStringLiteral("02/2000");
        // The full and month forms pad the year to four digits, 0999, while the short form takes
        // its last two, 99.
        QTest::newRow("early year") << QDate(999, 7, 4) << QStringLiteral("07/04/0999") << QStringLiteral("07/04/99") << QStringLiteral("07/0999");
        // An invalid QDate shows as an empty text in all three forms, so callers can pass on a
        // date that was never entered.
        QTest::newRow("no date") << QDate() << QString() << QString() << QString();
    }
    void showsUsDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, full);
        QFETCH(QString, shortYear);
        QFETCH(QString, month);
        // German dates are written with points, so a formatter that followed the default locale
        // would fail on the slashes expected here.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(UsDateText(date), full);
        QCOMPARE(UsShortDateText(date), shortYear);
        QCOMPARE(UsMonthText(date), month);
    }

    void formatSSN_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nine digits") << QStringLiteral("123456789") << QStringLiteral("123-45-6789");
        QTest::newRow("blanks around") << QStringLiteral("  123456789 ") << QStringLiteral("123-45-6789");
        QTest::newRow("nine zeroes") << QStringLiteral("000000000") << QStringLiteral("000-00-0000");
        // Nine characters left after trimming are grouped 3-2-4 without a check that they are
        // digits. Texts of another length come back as they are, which also leaves an already
        // formatted number of eleven characters alone.
        QTest::newRow("any nine characters") << QStringLiteral("12345678X") << QStringLiteral("123-45-678X");
        // A single 0 shows as nothing, whereas nine zeroes above are grouped like any other
        // number.
        QTest::newRow("zero is empty") << QStringLiteral("0") << QString();
        QTest::newRow("five digits") << QStringLiteral("95814") << QStringLiteral("95814");
        QTest::newRow("already formatted") << QStringLiteral("123-45-6789") << QStringLiteral("123-45-6789");
        QTest::newRow("empty") << QString() << QString();
    }
    void formatSSN()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatSSN(text), expected);
    }

    void formatZIP_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("five digits") << QStringLiteral(" 95814 ") << QStringLiteral("95814");
        QTest::newRow("nine digits") << QStringLiteral("958141234") << QStringLiteral("95814-1234");
        QTest::newRow("nine with dash") << QStringLiteral("95814-1234") << QStringLiteral("95814-1234");
        // The dashes are dropped before the digits are counted: 958-14-1234 has nine digits and is
        // grouped anew as 95814-1234.
        QTest::newRow("stored in the SSN form") << QStringLiteral("958-14-1234") << QStringLiteral("95814-1234");
        // A text that has neither five nor nine digits is kept as written, including its inner
        // blank.
        QTest::newRow("foreign code kept") << QStringLiteral("K1A 0B1") << QStringLiteral("K1A 0B1");
        QTest::newRow("too few digits kept") << QStringLiteral("9581") << QStringLiteral("9581");
        QTest::newRow("empty") << QString() << QString();
    }
    void formatZIP()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatZIP(text), expected);
    }

    void formatPhoneNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // The format follows from the number of characters left once separators are dropped: 7 get
        // the area code 000, 8 are grouped 1-3-4 and 10 are grouped 3-3-4. Other lengths, such as
        // the 11 digits below, come back without separators.
        QTest::newRow("7 digits get area code 000") << QVariant(QStringLiteral("5551234")) << QStringLiteral("(000) 555-1234");
        QTest::newRow("7 digits typed with dash") << QVariant(QStringLiteral("555-1234")) << QStringLiteral("(000) 555-1234");
        QTest::newRow("8 digits") << QVariant(QStringLiteral("15551234")) << QStringLiteral("1-555-1234");
        QTest::newRow("10 digits bare") << QVariant(QStringLiteral("9165551234")) << QStringLiteral("(916) 555-1234");
        QTest::newRow("10 digits formatted") << QVariant(QStringLiteral("(916) 555-1234")) << QStringLiteral("(916) 555-1234");
        QTest::newRow("10 digits with points") << QVariant(QStringLiteral("916.555.1234")) << QStringLiteral("(916) 555-1234");
        // Ten-digit phone numbers can exceed the 32-bit range, 9165551234 against at most
        // 4294967295, so the stored value needs 64 bits. As a double it must still be written out
        // in full, without an exponent or decimals.
        QTest::newRow("stored as a number") << QVariant(qlonglong(9165551234)) << QStringLiteral("(916) 555-1234");
        QTest::newRow("stored as a double") << QVariant(9165551234.0) << QStringLiteral("(916) 555-1234");
        // Only the separators are dropped: an extension's letter stays where it was typed.
        QTest::newRow("extension") << QVariant(QStringLiteral("5551234 x12")) << QStringLiteral("(555) 123-4x12");
        // With its letter counted, 5551234x12 is ten characters long and so takes the
        // ten-character grouping, with 555 in the place of the area code. The longer extension
        // below comes to fourteen characters and is left ungrouped.
        QTest::newRow("extension typed bare") << QVariant(QStringLiteral("5551234x12")) << QStringLiteral("(555) 123-4x12");
        QTest::newRow("long extension") << QVariant(QStringLiteral("(916) 555-1234 ext 9")) << QStringLiteral("9165551234ext9");
        QTest::newRow("letters after a zero") << QVariant(QStringLiteral("0 abc")) << QString();
        QTest::newRow("11 digits") << QVariant(QStringLiteral("1 916 555 1234")) << QStringLiteral("19165551234");
        QTest::newRow("7 zeroes") << QVariant(QStringLiteral("0000000")) << QStringLiteral("(000) 000-0000");
        QTest::newRow("8 zeroes") << QVariant(QStringLiteral("00000000")) << QStringLiteral("0-000-0000");
        QTest::newRow("10 zeroes") << QVariant(QStringLiteral("0000000000")) << QStringLiteral("(000) 000-0000");
        // Zeroes count as a phone number when there are 7, 8 or 10 of them, as in the rows above.
        // Five zeroes, like a single 0, show as an empty text.
        QTest::newRow("5 zeroes") << QVariant(QStringLiteral("00000")) << QString();
        QTest::newRow("stored empty box") << QVariant(0) << QString();
        QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << QString();
        QTest::newRow("stored empty box as a double") << QVariant(0.0) << QString();
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("letters only") << QVariant(QStringLiteral("none")) << QString();
    }
    void formatPhoneNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatPhoneNumber(value, 0), expected);
    }

    // What a phone box shows of a stored value: a number through the phone
    // format, a text that is none as it was written (an older database's).
    void phoneBoxText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 digits") << QVariant(QStringLiteral("9165551234")) << QStringLiteral("(916) 555-1234");
        QTest::newRow("7 digits") << QVariant(QStringLiteral("5551234")) << QStringLiteral("(000) 555-1234");
        QTest::newRow("an extension") << QVariant(QStringLiteral("5551234x12")) << QStringLiteral("(555) 123-4x12");
        QTest::newRow("8 digits stored bare") << QVariant(QStringLiteral("15551234")) << QStringLiteral("1-555-1234");
        // This text has eight digits like the row above, but it was written with its own dash. It
        // stays as it is, while the bare 15551234 is formatted.
        QTest::newRow("8 digits as written") << QVariant(QStringLiteral("555-12345")) << QStringLiteral("555-12345");
        QTest::newRow("abroad") << QVariant(QStringLiteral("+44 20 7946 0958")) << QStringLiteral("+44 20 7946 0958");
        QTest::newRow("a note") << QVariant(QStringLiteral("see memo")) << QStringLiteral("see memo");
        QTest::newRow("a number") << QVariant(qlonglong(9165551234)) << QStringLiteral("(916) 555-1234");
        // A stored 0 stands for a box that was left empty, so it is shown as nothing instead of
        // being kept as a text.
        QTest::newRow("stored empty box") << QVariant(QStringLiteral("0")) << QString();
        QTest::newRow("null") << QVariant() << QString();
    }
    void phoneBoxText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(PhoneBoxText(value), shown);
    }

    void storedNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("numeric");
        QTest::addColumn<QVariant>("phone");
        // An empty, null or blank value is stored as the integer 0, not as a text. Compare the row
        // without digits below, where both functions return an empty string.
        QTest::newRow("empty box") << QVariant(QString()) << QVariant(0) << QVariant(0);
        QTest::newRow("null") << QVariant() << QVariant(0) << QVariant(0);
        QTest::newRow("blanks") << QVariant(QStringLiteral("  ")) << QVariant(0) << QVariant(0);
        QTest::newRow("no digits") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        QTest::newRow("point kept") << QVariant(QStringLiteral("12.50")) << QVariant(QStringLiteral("12.50"))
                                    << QVariant(QStringLiteral("1250"));
        // Both functions drop the dollar sign and the commas, but only the numeric form keeps the
        // point: $1,234.50 becomes 1234.50 as a number and 123450 as a phone number.
        QTest::newRow("money") << QVariant(QStringLiteral("$1,234.50")) << QVariant(QStringLiteral("1234.50"))
                               << QVariant(QStringLiteral("123450"));
        QTest::newRow("minus kept") << QVariant(QStringLiteral("-5")) << QVariant(QStringLiteral("-5")) << QVariant(QStringLiteral("5"));
        QTest::newRow("minus after dollar") << QVariant(QStringLiteral("$-1,000.00")) << QVariant(QStringLiteral("-1000.00"))
                                            << QVariant(QStringLiteral("100000"));
        // Parentheses around the whole amount mean a negative one and turn into a leading minus.
        // The phone form has no sign and drops them.
        QTest::newRow("accounting negative") << QVariant(QStringLiteral("($1,234.50)")) << QVariant(QStringLiteral("-1234.50"))
                                             << QVariant(QStringLiteral("123450"));
        // A zero amount loses its minus, so no -0.00 is stored. The two decimals stay.
        QTest::newRow("negative zero") << QVariant(QStringLiteral("-$0.00")) << QVariant(QStringLiteral("0.00"))
                                       << QVariant(QStringLiteral("000"));
        // These parentheses enclose just the area code, so they must not be taken for the
        // accounting form of a negative amount.
        QTest::newRow("phone is not negative") << QVariant(QStringLiteral("(916) 555-1234"))
                                               << QVariant(QStringLiteral("9165551234")) << QVariant(QStringLiteral("9165551234"));
        // A dash between digits is a separator and is dropped; in the rows above the minus comes
        // before the first digit.
        QTest::newRow("phone with dash") << QVariant(QStringLiteral("555-1234")) << QVariant(QStringLiteral("5551234"))
                                         << QVariant(QStringLiteral("5551234"));
        QTest::newRow("phone with points") << QVariant(QStringLiteral("916.555.1234"))
                                           << QVariant(QStringLiteral("916.555.1234")) << QVariant(QStringLiteral("9165551234"));
        QTest::newRow("zeroes kept") << QVariant(QStringLiteral("000")) << QVariant(QStringLiteral("000")) << QVariant(QStringLiteral("000"));
    }
    void storedNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, numeric);
        QFETCH(QVariant, phone);
        const QVariant n = NumericText(value, 0);
        // The type is compared apart from the value, because QVariant treats numbers of different
        // types as equal: an integer 0 and a double 0.0 would pass the comparison that follows.
        QCOMPARE(n.typeId(), numeric.typeId());
        QCOMPARE(n, numeric);
        const QVariant p = PhoneNumberText(value);
        QCOMPARE(p.typeId(), phone.typeId());
        QCOMPARE(p, phone);
    }

    void numberBoxText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("stored");
        // An empty or blank box is accepted and yields an empty text, which differs from the
        // refusal of letters below, where no text is returned at all.
        QTest::newRow("empty") << QString() << true << QString();
        QTest::newRow("blanks") << QStringLiteral("  ") << true << QString();
        QTest::newRow("whole") << QStringLiteral("42") << true << QStringLiteral("42");
        QTest::newRow("money") << QStringLiteral(" $1,234.50 ") << true << QStringLiteral("1234.50");
        // The amount is far beyond 32 bits and must come through with every digit and both
        // decimals, as a text.
        QTest::newRow("millions") << QStringLiteral("$99,999,999,999.00") << true << QStringLiteral("99999999999.00");
        QTest::newRow("minus") << QStringLiteral("-5") << true << QStringLiteral("-5");
        QTest::newRow("minus dollar") << QStringLiteral("-$5.00") << true << QStringLiteral("-5.00");
        QTest::newRow("dollar minus") << QStringLiteral("$-1,000") << true << QStringLiteral("-1000");
        QTest::newRow("accounting") << QStringLiteral("($5.25)") << true << QStringLiteral("-5.25");
        QTest::newRow("negative zero") << QStringLiteral("-$0.00") << true << QStringLiteral("0.00");
        // A point without digits on one side is tidied: .5 gains a zero in front and 5. loses its
        // point. Typed decimals are otherwise kept, as in 1234.50 above.
        QTest::newRow("point first") << QStringLiteral(".5") << true << QStringLiteral("0.5");
        QTest::newRow("point last") << QStringLiteral("5.") << true << QStringLiteral("5");
        QTest::newRow("exponent") << QStringLiteral("1e3") << false << QString();
        QTest::newRow("letters") << QStringLiteral("abc") << false << QString();
        QTest::newRow("trailing letters") << QStringLiteral("12abc") << false << QString();
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << QString();
        // Commas must stand at groups of three digits. Dropping this one would silently turn a
        // slip such as 1,23 into 123.
        QTest::newRow("misplaced comma") << QStringLiteral("1,23") << false << QString();
        QTest::newRow("phone") << QStringLiteral("(916) 555-1234") << false << QString();
        // Parentheses already mean minus, so a second sign inside them is refused instead of
        // cancelling out or being ignored.
        QTest::newRow("two signs") << QStringLiteral("(-5)") << false << QString();
        QTest::newRow("point alone") << QStringLiteral(".") << false << QString();
    }
    void numberBoxText()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(QString, stored);
        const std::optional<QString> result = NumberBoxText(text);
        QCOMPARE(result.has_value(), number);
        // A refused text has no value to read, and dereferencing an empty optional is undefined.
        // The check above leaves the function on a mismatch, so a result is present whenever this
        // branch is taken.
        if (number)
            QCOMPARE(*result, stored);
    }

    void phoneText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phone");
        // An empty box and a stored 0 both count as valid, since a phone number may be left out.
        // Otherwise exactly seven or ten digits are wanted, with nothing but separators between
        // them.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("stored zero") << QStringLiteral("0") << true;
        QTest::newRow("formatted") << QStringLiteral("(916) 555-1234") << true;
        QTest::newRow("points") << QStringLiteral("916.555.1234") << true;
        QTest::newRow("seven digits, no area code") << QStringLiteral("555-1234") << true;
        QTest::newRow("ten bare digits") << QStringLiteral("9165551234") << true;
        // A digit too many or too few would be stored as another number.
        QTest::newRow("two digits after the number") << QStringLiteral("(916) 555-0000 12") << false;
        QTest::newRow("one digit after the number") << QStringLiteral("916 555 0000 5") << false;
        QTest::newRow("nine digits") << QStringLiteral("(916) 555-000") << false;
        // Checking is stricter than showing: FormatPhoneNumber groups eight digits as 1-555-1234,
        // yet the same text is refused here.
        QTest::newRow("eight digits") << QStringLiteral("1-555-1234") << false;
        QTest::newRow("long distance prefix") << QStringLiteral("1 (916) 555-1234") << false;
        QTest::newRow("international") << QStringLiteral("+1 916 555 1234") << false;
        QTest::newRow("extension") << QStringLiteral("555-1234 x12") << false;
        QTest::newRow("ext word") << QStringLiteral("(916) 555-1234 ext 9") << false;
        // Unicode classes these characters as digits, so a test with QChar::isDigit alone would
        // let them pass. Only 0 to 9 are accepted.
        QTest::newRow("other script digits") << QStringLiteral("\u0669\u0661\u0666 555 1234") << false;
        QTest::newRow("letters in the number") << QStringLiteral("555-CALL-NOW") << false;
        QTest::newRow("no digits") << QStringLiteral("abc") << false;
        QTest::newRow("extension without digits") << QStringLiteral("5551234 x") << false;
        QTest::newRow("letters first") << QStringLiteral("x5551234") << false;
    }
    void phoneText()
    {
        QFETCH(QString, text);
        QFETCH(bool, phone);
        QCOMPARE(IsPhoneText(text), phone);
    }

    // Money to the cent, however large the amount.
    void money_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cents") << QVariant(1234.5) << QStringLiteral("$1,234.50");
        QTest::newRow("negative") << QVariant(-25.0) << QStringLiteral("($25.00)");
        QTest::newRow("largest salary") << QVariant(9999999.99) << QStringLiteral("$9,999,999.99");
        // At this size neighbouring doubles lie 1/64 apart, so the amount is held as about .671875
        // in its decimals. That still rounds to 67 cents, but a detour through fewer significant
        // digits would lose them.
        QTest::newRow("seventeen digits") << QVariant(123456789012345.67) << QStringLiteral("$123,456,789,012,345.67");
        // An amount may also arrive as a text with four decimals; it is shown with two.
        QTest::newRow("stored text") << QVariant(QStringLiteral("48250.5000")) << QStringLiteral("$48,250.50");
        // Zero is an amount and is shown as $0.00, while a null value in the next row shows as
        // nothing.
        QTest::newRow("zero") << QVariant(0) << QStringLiteral("$0.00");
        QTest::newRow("no value") << QVariant() << QString();
    }
    void money()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, shown);
        QCOMPARE(FormatMoney(amount), shown);
    }

    void longValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("null") << QVariant() << 0 << false;
        // The number at the start of a text is taken and the rest ignored; a text that starts with
        // no number gives 0 and no error.
        QTest::newRow("leading number") << QVariant(QStringLiteral("42 years")) << 42 << false;
        QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << 0 << false;
        // Halves go to the even neighbour, not always upwards: 2.5 gives 2, 12.5 gives 12, 13.5
        // gives 14 and -7.5 gives -8. Numeric values follow the same rule, so 3.5 gives 4.
        QTest::newRow("half to even down") << QVariant(QStringLiteral("2.5")) << 2 << false;
        QTest::newRow("half to even, 12.5") << QVariant(QStringLiteral("12.5")) << 12 << false;
        QTest::newRow("half to even up") << QVariant(QStringLiteral("13.5")) << 14 << false;
        QTest::newRow("negative") << QVariant(QStringLiteral(" -7.5")) << -8 << false;
        QTest::newRow("zeroes") << QVariant(QStringLiteral("0000")) << 0 << false;
        QTest::newRow("a number") << QVariant(3.5) << 4 << false;
        QTest::newRow("largest") << QVariant(QStringLiteral("2147483647")) << 2147483647 << false;
        // One above the largest 32-bit value must raise an error instead of wrapping round to a
        // negative number. The expected 0 in this row is not compared.
        QTest::newRow("too large") << QVariant(QStringLiteral("2147483648")) << 0 << true;
    }
    void longValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(bool, overflows);
        try {
            const qint32 result = LongValue(value);
            // Reaching this line means that nothing was thrown, which is wrong for an overflowing
            // row. The handler checks the opposite, so both outcomes are held against the row.
            QVERIFY(!overflows);
            QCOMPARE(result, expected);
        } catch (const DataError& e) {
            QVERIFY(overflows);
            QCOMPARE(e.Number(), 6L);
        }
    }

    // Provokes a real key violation in a small database and hands the error to
    // ShowDuplicateRecordError, then checks the message and the state in which the record set is
    // left.
    void duplicateRecord()
    {
        TestFolder folder;
        Connection connection;
        connection.Open(JetConnection(folder.BuildFromText(QStringLiteral("dup.mdb"), QStringLiteral(
            "CREATE TABLE Districts (DistrictNo LONG NOT NULL, DistrictName TEXT(50), CONSTRAINT PK_Districts PRIMARY KEY (DistrictNo));\n"
            "INSERT INTO Districts (DistrictNo, DistrictName) VALUES (1, 'North');\n"
            "INSERT INTO Districts (DistrictNo, DistrictName) VALUES (2, 'South');\n"))));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Districts ORDER BY DistrictNo"), connection, adOpenKeyset, adLockOptimistic);
        rs.MoveLast();
        rs.AddNew();
        // The key 1 already belongs to North, so the primary key rejects the row, and not before
        // Update() tries to store it.
        rs.SetValue(QStringLiteral("DistrictNo"), 1);
        rs.SetValue(QStringLiteral("DistrictName"), QStringLiteral("Again"));
        // The message takes its title from this global, so it is set before the error is shown.
        gScreenTitle = QStringLiteral("Districts");
        // Keeps the messages for the checks below and has to exist before ShowDuplicateRecordError
        // runs.
        ScriptedMessages messages;
        try {
            rs.Update();
            QFAIL("a duplicate key was stored");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), long(err::DuplicateKey));
            ShowDuplicateRecordError(rs, e);
            QCOMPARE(messages.Shown().size(), 1);
            const MessageRequest& shown = messages.Shown().first();
            QCOMPARE(shown.title, QStringLiteral("Districts"));
            QCOMPARE(shown.style, int(vbOKOnly | vbExclamation));
            const QStringList lines = shown.prompt.split(vbCrLf);
            QCOMPARE(lines.size(), 4);
            // The number is preceded by a blank where a negative one would have its minus, and
            // followed by the text of the error itself.
            QCOMPARE(lines[0], QStringLiteral(" 3022: ") + e.Description());
            QCOMPARE(lines[1], QString());
            QCOMPARE(lines[2], QStringLiteral("Adding this record would cause a duplicate record to be added to the database."));
            QCOMPARE(lines[3], QStringLiteral("Add Canceled:  Unable to save information"));
        }
        // The new row is abandoned; the record set goes on with its rows.
        QCOMPARE(rs.GetEditMode(), int(adEditNone));
        QCOMPARE(rs.RecordCount(), 2L);
        // The count above comes from the open record set. Requery() runs the query again, so the
        // second count shows that the rejected row did not reach the table.
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 2L);
        // A negative error number is written without the blank.
        QVERIFY(DuplicateRecordMessage(err::MultipleStepErrors, QStringLiteral("x")).startsWith(QStringLiteral("-2147217887: x")));
    }

    void fiscalYearStart_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warned");
        const QString table = QStringLiteral("CREATE TABLE INIFile (ID COUNTER, Version TEXT(20), FYStartMonth SHORT);\n");
        // The month is put into the SQL as written, which lets NULL be passed as well as a number.
        auto month = [&](const char* value) {
            return table + QStringLiteral("INSERT INTO INIFile (Version, FYStartMonth) VALUES ('3.10.0', %1);\n").arg(QLatin1String(value));
        };
        // This settings table has no FYStartMonth column at all, which is a different case from a
        // column without a value: it also gives January, but without a warning.
        const QString older = QStringLiteral("CREATE TABLE INIFile (ID COUNTER, Version TEXT(20));\n"
                                             "INSERT INTO INIFile (Version) VALUES ('3.0');\n");
        // The same rows run against both database systems, whose results must agree.
        for (const char* backend : {"sqlite", "mariadb"}) {
            const QString b = QLatin1String(backend);
            // In the rows below, a date before the start month belongs to the year begun the
            // calendar year before: with month 7, 15 March 2004 gives 07/01/2003 and 15 August
            // 2004 gives 07/01/2004. A month that is missing or outside 1 to 12 counts as January
            // and is reported.
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(b + u' ' + QLatin1String(name))); };
            *row("before the start month") << b << month("7") << QDate(2004, 3, 15) << QStringLiteral("07/01/2003") << false;
            *row("after the start month") << b << month("7") << QDate(2004, 8, 15) << QStringLiteral("07/01/2004") << false;
            *row("in the start month") << b << month("7") << QDate(2004, 7, 1) << QStringLiteral("07/01/2004") << false;
            *row("January") << b << month("1") << QDate(2004, 1, 1) << QStringLiteral("01/01/2004") << false;
            *row("December") << b << month("12") << QDate(2004, 11, 30) << QStringLiteral("12/01/2003") << false;
            *row("no month stored") << b << month("NULL") << QDate(2004, 3, 15) << QStringLiteral("01/01/2004") << true;
            *row("month 13") << b << month("13") << QDate(2004, 3, 15) << QStringLiteral("01/01/2004") << true;
            *row("month 0") << b << month("0") << QDate(2004, 3, 15) << QStringLiteral("01/01/2004") << true;
            *row("no settings row") << b << table << QDate(2004, 3, 15) << QStringLiteral("01/01/2004") << true;
            *row("older database without the column") << b << older << QDate(2004, 3, 15) << QStringLiteral("01/01/2004") << false;
        }
    }
    void fiscalYearStart()
    {
        QFETCH(QString, backend);
        QFETCH(QString, settings);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QFETCH(bool, warned);
        TestFolder folder;
        const QString connect = FixtureConnection(backend, QStringLiteral("fy_test"), settings, folder);
        // Without a test server the connection text is empty and just the current row is skipped,
        // so the SQLite rows still run.
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(connect);
        // The type has to match the connection opened above. It is global and outlives this
        // function, so cleanup() sets it back to 0.
        gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
        ScriptedMessages messages;
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, date), expected);
        QCOMPARE(messages.Shown().size(), warned ? 1 : 0);
        // The count was checked before, and a mismatch would have left the function, so first() is
        // not called on an empty list. The mask tests the warning icon and ignores the buttons.
        if (warned)
            QCOMPARE(messages.Shown().first().style & vbExclamation, int(vbExclamation));
    }

    void shippedDatabaseFiscalYear()
    {
        // The shipped settings row begins the fiscal year in July.
        TestFolder folder;
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(JetConnection(folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))));
        gDatabaseType = 2;
        // 1 February 2026 lies before July, so its fiscal year began in the calendar year before.
        QCOMPARE(GetFYStartDate(*TestSession().gDataConnection, QDate(2026, 2, 1)), QStringLiteral("07/01/2025"));
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("tooMany");
        // The pieces are numbered from 1 and entry 0 stays empty, so a count of 3 gives a list of
        // four entries. Two delimiters in a row keep their empty piece.
        QTest::newRow("empty middle field") << QStringLiteral("a\t\tc") << 3 << QStringList{{}, QStringLiteral("a"), {}, QStringLiteral("c")} << false;
        // Two delimiters fit into a count of 2, but the piece after the second one would be number
        // 3 and is dropped without an error.
        QTest::newRow("last field not counted") << QStringLiteral("a\t\tc") << 2 << QStringList{{}, QStringLiteral("a"), {}} << false;
        // When the count exceeds the pieces, the list is filled up with empty texts, so callers
        // can read any index up to the count.
        QTest::newRow("room for more") << QStringLiteral("a\tb") << 4 << QStringList{{}, QStringLiteral("a"), {}, {}, {}} << false;
        QTest::newRow("no delimiter") << QStringLiteral("3.10.0") << 1 << QStringList{{}, QStringLiteral("3.10.0")} << false;
        QTest::newRow("trailing delimiter") << QStringLiteral("a\tb\t") << 3 << QStringList{{}, QStringLiteral("a"), QStringLiteral("b"), {}} << false;
        // Two delimiters do not fit into a count of 1, and this raises error 9, unlike the dropped
        // last piece above.
        QTest::newRow("more delimiters than room") << QStringLiteral("a\tb\tc") << 1 << QStringList() << true;
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        QFETCH(bool, tooMany);
        // The list starts with an old entry to show that SplitText replaces the contents and does
        // not append to them.
        QStringList fields{QStringLiteral("left over")};
        try {
            SplitText(text, fields, qint16(count), u'\t');
            QVERIFY(!tooMany);
            QCOMPARE(fields, expected);
        } catch (const DataError& e) {
            QVERIFY(tooMany);
            QCOMPARE(e.Number(), 9L);
        }
    }

    void shellSort_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("last");
        QTest::addColumn<QVariantList>("expected");
        const QDate a(2003, 7, 1), b(2004, 1, 31), c(2004, 2, 1), d(2010, 12, 31);
        // The second value is the index of the last element to sort, and -1 stands for the whole
        // list.
        QTest::newRow("four dates") << QVariantList{d, b, a, c} << -1 << QVariantList{a, b, c, d};
        // A plain date sorts as the start of its day, ahead of 8:00 and 12:00 on the same date.
        QTest::newRow("dates with times") << QVariantList{QDateTime(b, QTime(12, 0)), QDateTime(b, QTime(8, 0)), QVariant(b)} << -1
                                          << QVariantList{QVariant(b), QDateTime(b, QTime(8, 0)), QDateTime(b, QTime(12, 0))};
        QTest::newRow("numbers") << QVariantList{10, 2.5, -1, 2, 100, 0} << -1 << QVariantList{-1, 0, 2, 2.5, 10, 100};
        // Texts are compared by character code, not by number or by language: 10 comes before 9
        // because 1 comes before 9, and the capital B comes before the small a.
        QTest::newRow("texts by character code") << QVariantList{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("10"), QStringLiteral("9")}
                                                 << -1 << QVariantList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")};
        // Indexes 0 to 2 are sorted, so 4, 3, 2 becomes 2, 3, 4, while the smaller 1 and 0 behind
        // them stay where they are.
        QTest::newRow("only up to last") << QVariantList{4, 3, 2, 1, 0} << 2 << QVariantList{2, 3, 4, 1, 0};
        QTest::newRow("one element") << QVariantList{5, 1} << 0 << QVariantList{5, 1};
        QTest::newRow("empty") << QVariantList{} << -1 << QVariantList{};
        // A null is exchanged with neither neighbour, so 3 and 1 keep their places on both sides
        // of it. A list with nulls is thus not necessarily in order afterwards.
        QTest::newRow("nulls stay put") << QVariantList{3, QVariant(), 1} << -1 << QVariantList{3, QVariant(), 1};
        QTest::newRow("fourteen values") << QVariantList{14, 2, 9, 11, 1, 13, 5, 8, 3, 12, 7, 10, 6, 4} << -1
                                         << QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    }
    void shellSort()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, last);
        QFETCH(QVariantList, expected);
        // Sorts in place, so the fetched copy itself is compared with the expected order.
        ShellSort(values, last);
        QCOMPARE(values, expected);
    }
};

// Sets up a QCoreApplication without a graphical interface, so the tests run on a machine without
// a display.
QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
