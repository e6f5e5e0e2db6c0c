// The legacy import's value converters, one table of cases each: the new
// value and the import error rows (code, older column, value) each logs.
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "rules/LegacyConverters.h"

#include <QDate>
#include <QStringList>
#include <QTest>

namespace {

// The rows a converter logged, as "code|field|value" ("<null>" for Null).
class Logged {
public:
    // The returned function holds this object's address, so the Logged must outlive it and stay in
    // place. Each test function makes its own on the stack, so rows of one table case never reach
    // the next.
    ImportErrorLog Log()
    {
        // The code is filled in first, then field and value in one two-argument arg call, which
        // replaces both places in a single pass. A logged text that itself holds something like
        // "%3" therefore comes through unchanged.
        return [this](qint16 code, const QString& field, const QVariant& value) {
            m_rows << QStringLiteral("%1|%2|%3")
                          .arg(code)
                          .arg(field, value.isValid() ? value.toString() : QStringLiteral("<null>"));
        };
    }
    const QStringList& Rows() const { return m_rows; }

private:
    // Kept in the order of the calls. The tests compare the whole list, so a missing row, an extra
    // row or two rows in the wrong order all fail.
    QStringList m_rows;
};

// An invalid QVariant, which is not the same as Text(""): that one is valid and holds an empty
// string. Several converters treat the two differently, as the Braille table shows: Null logs
// nothing, empty text logs a row.
const QVariant Null;
QVariant Text(const char* text) { return QVariant(QString::fromUtf8(text)); }
// Gives the empty list its type. A row's value streamed with << must have exactly the type its
// column was added with, here QStringList.
QStringList None() { return {}; }
QStringList One(const char* row) { return {QString::fromUtf8(row)}; }

} // namespace

// Qt Test pairs the slots by name: it runs a _data slot once to fill a table, then the slot of the
// same name once for each row, where QFETCH reads the row's columns. A renamed slot needs its
// _data partner renamed too, and the column names in both must stay equal.
class TestLegacyConverters : public QObject {
    Q_OBJECT

private slots:
    // Two-digit years are completed against this day.
    void initTestCase() { platform::SetClock([] { return QDateTime(QDate(2026, 6, 1), QTime(9, 30)); }); }
    // Qt Test calls this once, after the last test function, so the fixed day set in initTestCase
    // holds for all the tables between.
    void cleanupTestCase() { platform::SetClock({}); }

    void isYesFlag_data();
    void isYesFlag();
    void brailleCode_data();
    void brailleCode();
    void wagePeriodCode_data();
    void wagePeriodCode();
    void setSalary_data();
    void setSalary();
    void termDate_data();
    void termDate();
    void startDate_data();
    void startDate();
    void birthDate_data();
    void birthDate();
    void pastDateValue_data();
    void pastDateValue();
    void phone_data();
    void phone();
    void textCut_data();
    void textCut();
    void yearFromOlder_data();
    void yearFromOlder();
    void incomeAmount_data();
    void incomeAmount();
};

// For text the first character decides, in either case: Y or X is yes. It must be the very first,
// so " Y" is no.
void TestLegacyConverters::isYesFlag_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << Text("yes") << true;
    QTest::newRow("X") << Text("X") << true;
    QTest::newRow("Yes") << Text("Yes") << true;
    QTest::newRow("small x") << Text("x") << true;
    QTest::newRow("No") << Text("No") << false;
    QTest::newRow("empty text") << Text("") << false;
    QTest::newRow("blank before Y") << Text(" Y") << false;
    QTest::newRow("Null") << Null << false;
    // QVariant(1) would become true through toBool. The row keeps a number apart from a real
    // yes/no value: the type held decides, not whether it converts.
    QTest::newRow("a number") << QVariant(1) << false;
    // A column that already is yes/no keeps its value ("True" does not begin with Y).
    QTest::newRow("yes/no column, yes") << QVariant(true) << true;
    QTest::newRow("yes/no column, no") << QVariant(false) << false;
}

void TestLegacyConverters::isYesFlag()
{
    QFETCH(QVariant, value);
    QFETCH(bool, yes);
    QCOMPARE(IsYesFlag(value), yes);
}

// Null and empty text both give 0, but only the empty text is logged. After the Y a digit may
// follow directly or behind a dash or slash; a blank or further letters make the value unknown,
// which gives 0 and a row with code 13.
void TestLegacyConverters::brailleCode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("logged");
    // The codes are the shipped Braille rows: 1 None, 2 Learning, 3 Grade 1,
    // 4 Grade 2, 5 Nemeth Code; 0 is no row.
    QTest::newRow("y-2") << Text("y-2") << 3 << None();
    QTest::newRow("Y 2") << Text("Y 2") << 0 << One("13|Braille|Y 2");
    QTest::newRow("Null") << Null << 0 << None();
    QTest::newRow("empty text") << Text("") << 0 << One("13|Braille|");
    QTest::newRow("NO") << Text("NO") << 1 << None();
    QTest::newRow("n") << Text("n") << 1 << None();
    QTest::newRow("Y") << Text("Y") << 2 << None();
    QTest::newRow("y1") << Text("y1") << 2 << None();
    QTest::newRow("Y-1") << Text("Y-1") << 2 << None();
    QTest::newRow("Y/2") << Text("Y/2") << 3 << None();
    QTest::newRow("Y1-2") << Text("Y1-2") << 3 << None();
    // With several digits a 2 wins, over the 1 in "Y1-2" as well as over the 3 here: the result is
    // 3, not the 4 that "Y-3" gives. It is neither the highest digit nor the last.
    QTest::newRow("Y-2-3") << Text("Y-2-3") << 3 << None();
    QTest::newRow("Y-3") << Text("Y-3") << 4 << None();
    QTest::newRow("Y-4") << Text("Y-4") << 5 << None();
    // The 4 counts although another digit follows it; the text is not read as the number 40.
    QTest::newRow("y40") << Text("y40") << 5 << None();
    QTest::newRow("trailing blank") << Text("Y ") << 0 << One("13|Braille|Y ");
    QTest::newRow("YES") << Text("YES") << 0 << One("13|Braille|YES");
}

void TestLegacyConverters::brailleCode()
{
    QFETCH(QVariant, value);
    QFETCH(int, code);
    QFETCH(QStringList, logged);
    Logged log;
    QCOMPARE(ConvertBrailleCode(value, log.Log()), code);
    // Compared after the call, since the converter fills the log while it runs. QCOMPARE leaves
    // the function when it fails, so with a wrong code the logged rows are not compared for that
    // case.
    QCOMPARE(log.Rows(), logged);
}

// The rows stand on both sides of each limit, and a limit belongs to the range above it: from 1
// gives 1, from 100 gives 0, from 240 gives 2, from 1032 gives 3 and from 10000 gives 4. Below 1
// the answer is 0 again. So 0 means that no period can be told from the size, and 100 to 239.99 is
// such a gap.
void TestLegacyConverters::wagePeriodCode_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<int>("period");
    QTest::newRow("99.99") << QVariant(99.99) << 1;
    QTest::newRow("100") << QVariant(100) << 0;
    QTest::newRow("239.99") << QVariant(239.99) << 0;
    QTest::newRow("240") << QVariant(240) << 2;
    QTest::newRow("1031.99") << QVariant(1031.99) << 2;
    QTest::newRow("1032") << QVariant(1032) << 3;
    QTest::newRow("9999.99") << QVariant(9999.99) << 3;
    QTest::newRow("10000") << QVariant(10000) << 4;
    QTest::newRow("0.50") << QVariant(0.50) << 0;
    QTest::newRow("1") << QVariant(1) << 1;
    QTest::newRow("text of a number") << Text("$1,500") << 3;
    // The text must be a number as a whole. A currency sign and thousands commas are accepted, as
    // in "$1,500", but a unit behind the number gives 0, even one that SetSalary understands.
    QTest::newRow("text of no number") << Text("8.50/HR") << 0;
    QTest::newRow("Null") << Null << 0;
}

void TestLegacyConverters::wagePeriodCode()
{
    QFETCH(QVariant, amount);
    QFETCH(int, period);
    QCOMPARE(WagePeriodCode(amount), period);
}

// The stage picks the column named in the log: 1 gives Wages and EmpAmount, 2 gives PrevWage and
// PrevEmpAmount. A usable amount goes before the number in the wage text, while the letters of the
// wage text go before the period guessed from the size.
void TestLegacyConverters::setSalary_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QVariant>("wage");
    QTest::addColumn<int>("stage");
    QTest::addColumn<double>("salary");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("8.50 an hour") << QVariant(8.50) << Text("8.50/HR") << 1 << 8.50 << 1 << None();
    QTest::newRow("$1,200 MO") << Null << Text("$1,200 MO") << 1 << 1200.0 << 3 << None();
    // A thousands K in the wage text overrides the amount: 12K gives 12000, not the 10 beside it.
    // The period 4 then follows from the size, as no unit is written.
    QTest::newRow("12K") << QVariant(10) << Text("12K") << 1 << 12000.0 << 4 << None();
    QTest::newRow("amount alone") << QVariant(1500) << Null << 1 << 1500.0 << 3 << None();
    QTest::newRow("a million a year, to the cent") << Null << Text("$1,234,567.89 YR") << 1 << 1234567.89 << 4 << None();
    // A lone W names no period here, so the size is asked, and 150 lies in the gap between 100 and
    // 240 where the answer is 0.
    QTest::newRow("150/W") << Null << Text("150/W") << 1 << 150.0 << 0 << None();
    // The amount 6 is kept, but its size would give period 1 and the expected period is 0: where
    // the wage text holds no number, the period is not guessed.
    QTest::newRow("MIN WAGE") << QVariant(6) << Text("MIN WAGE") << 1 << 6.0 << 0 << One("2|Wages|MIN WAGE");
    // A "-" is logged under the column it stands in, which names the job.
    QTest::newRow("a range") << Null << Text("5.75-6.00") << 2 << 5.75 << 1 << One("3|PrevWage|5.75-6.00");
    QTest::newRow("a range, current job") << Null << Text("8-10/HR") << 1 << 8.0 << 1 << One("3|Wages|8-10/HR");
    QTest::newRow("an amount of -500") << QVariant(-500) << Null << 1 << 0.0 << 0 << One("3|EmpAmount|-500");
    QTest::newRow("an amount of -500, previous job")
        << QVariant(-500.0) << Null << 2 << 0.0 << 0 << One("3|PrevEmpAmount|-500");
    // The negative amount is logged under its own column and then passed over, so salary and
    // period come from the wage text. In the rows above there is no wage to fall back on, and the
    // salary is 0.
    QTest::newRow("-500 as text, with a wage")
        << Text("-500") << Text("9.25 HR") << 1 << 9.25 << 1 << One("3|EmpAmount|-500");
    QTest::newRow("unknown, previous job")
        << Text("") << Text("unknown") << 2 << 0.0 << 0 << One("3|PrevWage|unknown");
    // A wage text is logged as the older row holds it; a capital K right
    // after the number is thousands, a K in a word is no number.
    QTest::newRow("UNKNOWN") << QVariant(7) << Text("UNKNOWN") << 1 << 7.0 << 0 << One("2|Wages|UNKNOWN");
    QTest::newRow("12.5K") << Null << Text("12.5K") << 1 << 12500.0 << 4 << None();
    QTest::newRow("$12.5 K a year") << QVariant(10) << Text("$12.5 K/YR") << 1 << 12500.0 << 4 << None();
    QTest::newRow("150/WK") << Null << Text("150/WK") << 1 << 150.0 << 0 << None();
    QTest::newRow("a range in thousands, previous job")
        << Null << Text("10K-12K") << 2 << 10000.0 << 4 << One("3|PrevWage|10K-12K");
    // The K must stand right after a number. Here it begins a word, so the text has no number and,
    // with no amount either, the salary stays 0.
    QTest::newRow("MIN WAGE KS") << Null << Text("MIN WAGE KS") << 2 << 0.0 << 0 << One("3|PrevWage|MIN WAGE KS");
    QTest::newRow("small k stays") << Null << Text("12k") << 1 << 12.0 << 1 << None();
    // The salary is the amount, 2000, not the 1500 in the text, yet the period is read from the
    // text: "per week" gives 2, where the size 2000 alone would give 3.
    QTest::newRow("letters kept with the amount")
        << QVariant(2000) << Text("1500 per week") << 1 << 2000.0 << 2 << None();
    QTest::newRow("amount as text") << Text("$9.25") << Null << 1 << 9.25 << 1 << None();
    // An amount is read as a wage is: a K after its number is thousands.
    QTest::newRow("amount of 12K") << Text("12K") << Null << 1 << 12000.0 << 4 << None();
    // Number and period come from different columns: 2500 from the amount, and 1 from the HR of
    // the wage, although 2500 by its size would be 3.
    QTest::newRow("amount of 2.5K, a wage per hour")
        << Text("2.5K") << Text("9/HR") << 2 << 2500.0 << 1 << None();
    // A number too large for the money type gives salary 0 and a row in the log. The amount of 5
    // is not taken in its place.
    QTest::newRow("beyond money")
        << QVariant(5) << Text("99999999999999999999 YR") << 1 << 0.0 << 4 << One("2|Wages|99999999999999999999 YR");
    // Here the amount is the one too large, but the logged row shows the wage text. The period is
    // 4, from the size of the amount, and not the 1 that HR would give.
    QTest::newRow("amount beyond money, before its period")
        << Text("99999999999999999999") << Text("8/HR") << 2 << 0.0 << 4 << One("3|PrevWage|8/HR");
}

void TestLegacyConverters::setSalary()
{
    QFETCH(QVariant, amount);
    QFETCH(QVariant, wage);
    QFETCH(int, stage);
    QFETCH(double, salary);
    QFETCH(int, period);
    QFETCH(QStringList, logged);
    Logged log;
    const SalaryResult result = SetSalary(amount, wage, stage, RateYear, log.Log());
    // The expected double goes through the same money type as the result, so the two compare
    // exactly. The dereference needs a value, so a row's expected salary must be one that
    // MoneyFromValue can convert.
    QCOMPARE(result.salary, *platform::MoneyFromValue(salary));
    QCOMPARE(result.salaryRate, period);
    QCOMPARE(log.Rows(), logged);
}

// Whatever gives no date is logged with code 4, Null included. CalcStartDate differs there: it
// passes over a Null length without a row.
void TestLegacyConverters::termDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("logged");
    const QDate none;  // stored as no date
    QTest::newRow("6/15/1998") << Text("6/15/1998") << QDate(1998, 6, 15) << None();
    QTest::newRow("1998") << Text("1998") << QDate(1998, 1, 1) << None();
    QTest::newRow("1998 as a number") << QVariant(1998) << QDate(1998, 1, 1) << None();
    // A bare four-digit year becomes 1 January and is not held to the 1960 limit, while the full
    // date 6/15/1955 in the next row is refused.
    QTest::newRow("1955") << Text("1955") << QDate(1955, 1, 1) << None();
    QTest::newRow("6/15/1955") << Text("6/15/1955") << none << One("4|PrevLastDate|6/15/1955");
    QTest::newRow("unknown") << Text("unknown") << none << One("4|PrevLastDate|unknown");
    QTest::newRow("Null") << Null << none << One("4|PrevLastDate|<null>");
    QTest::newRow("a date value") << QVariant(QDate(2001, 2, 3)) << QDate(2001, 2, 3) << None();
    QTest::newRow("dashes") << Text("6-15-1998") << QDate(1998, 6, 15) << None();
    QTest::newRow("words") << Text("last spring") << none << One("4|PrevLastDate|last spring");
    QTest::newRow("UNKNOWN") << Text("UNKNOWN") << none << One("4|PrevLastDate|UNKNOWN");
    QTest::newRow("13/45/1999, no day") << Text("13/45/1999") << none << One("4|PrevLastDate|13/45/1999");
    // A two-digit year takes the latest century that keeps the day in the
    // past (today is 1 June 2026); a last day in 1960 or earlier is none.
    QTest::newRow("6/15/05") << Text("6/15/05") << QDate(2005, 6, 15) << None();
    QTest::newRow("6/15/99") << Text("6/15/99") << QDate(1999, 6, 15) << None();
    QTest::newRow("5/31/26, yesterday") << Text("5/31/26") << QDate(2026, 5, 31) << None();
    // 2026 would put the day two weeks ahead, so the century drops to 1926, which falls under the
    // 1960 limit. The result is no date, not a date a hundred years back.
    QTest::newRow("6/15/26, later this month") << Text("6/15/26") << none << One("4|PrevLastDate|6/15/26");
    QTest::newRow("6/15/29") << Text("6/15/29") << none << One("4|PrevLastDate|6/15/29");
    QTest::newRow("1/1/30") << Text("1/1/30") << none << One("4|PrevLastDate|1/1/30");
    QTest::newRow("12/31/49") << Text("12/31/49") << none << One("4|PrevLastDate|12/31/49");
    // 2061 is still to come, so 1961 is taken, and that is the first year past the limit. 1/1/30
    // goes the same way to 1930 and is refused.
    QTest::newRow("1/1/61") << Text("1/1/61") << QDate(1961, 1, 1) << None();
    QTest::newRow("6-15-05") << Text("6-15-05") << QDate(2005, 6, 15) << None();
    QTest::newRow("05, a bare year") << Text("05") << QDate(2005, 1, 1) << None();
    QTest::newRow("98, a bare year") << Text("98") << QDate(1998, 1, 1) << None();
    // A bare two-digit year is held to the 1960 limit, unlike the four-digit 1955 above: 29
    // becomes 1929 and is refused.
    QTest::newRow("29, a bare year") << Text("29") << none << One("4|PrevLastDate|29");
    QTest::newRow("a four-digit year to come") << Text("6/15/2029") << none << One("4|PrevLastDate|6/15/2029");
    QTest::newRow("a bare year to come") << Text("2031") << none << One("4|PrevLastDate|2031");
}

void TestLegacyConverters::termDate()
{
    QFETCH(QVariant, value);
    QFETCH(QDate, date);
    QFETCH(QStringList, logged);
    Logged log;
    QCOMPARE(SetTermDate(value, log.Log()), date);
    QCOMPARE(log.Rows(), logged);
}

// A length is counted back from the last day, whereas a typed date stands for itself and needs no
// last day. Texts that yield nothing are logged with code 5, except N/A, unknown and Null, which
// count as left blank.
void TestLegacyConverters::startDate_data()
{
    QTest::addColumn<QVariant>("length");
    QTest::addColumn<QDate>("termDate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("logged");
    const QDate term(1998, 6, 15);
    const QDate zero;  // no date
    QTest::newRow("2 YRS") << Text("2 YRS") << term << QDate(1996, 6, 15) << None();
    QTest::newRow("18 MOS") << Text("18 MOS") << term << QDate(1996, 12, 15) << None();
    // Six weeks are 42 days: 15 back from 15 June to 31 May, then 27 more to 4 May.
    QTest::newRow("6 WKS") << Text("6 WKS") << term << QDate(1998, 5, 4) << None();
    // Month and year without a day give the first of that month.
    QTest::newRow("5/1995") << Text("5/1995") << term << QDate(1995, 5, 1) << None();
    QTest::newRow("3/10/1990") << Text("3/10/1990") << term << QDate(1990, 3, 10) << None();
    // An old date can be kept and logged at once: 1955 comes back as typed, with a row to look at.
    // 1945 in the next case is logged and dropped.
    QTest::newRow("6/15/1955") << Text("6/15/1955") << term << QDate(1955, 6, 15) << One("5|PrevEmpLong|6/15/1955");
    QTest::newRow("6/15/1945") << Text("6/15/1945") << term << zero << One("5|PrevEmpLong|6/15/1945");
    QTest::newRow("N/A") << Text("N/A") << term << zero << None();
    QTest::newRow("LONG") << Text("LONG") << term << zero << One("5|PrevEmpLong|LONG");
    QTest::newRow("unknown") << Text("Unknown") << term << zero << None();
    QTest::newRow("Null") << Null << term << zero << None();
    // A last day of 1 January 1900 counts as none, so the length has nothing to be taken from. As
    // with an empty last day, a readable length is then not logged.
    QTest::newRow("term 1900, 2 YRS") << Text("2 YRS") << QDate(1900, 1, 1) << zero << None();
    // No last day: a length gives no day; a typed date is still one.
    QTest::newRow("no last day, a length") << Text("2 YRS") << QDate() << zero << None();
    QTest::newRow("no last day, LONG") << Text("LONG") << QDate() << zero << One("5|PrevEmpLong|LONG");
    QTest::newRow("no last day, 3/10/1990") << Text("3/10/1990") << QDate() << QDate(1990, 3, 10) << None();
    QTest::newRow("no last day, 6/15/1955") << Text("6/15/1955") << QDate() << QDate(1955, 6, 15)
                                            << One("5|PrevEmpLong|6/15/1955");
        // 31 March less one month has no day 31 in February, so the day moves to the last of that
        // month, 28 in 1998.
        QTest::newRow("month end") << Text("1 mo") << QDate(1998, 3, 31) << QDate(1998, 2, 28) << None();
    // The number itself is readable, but the day it leads to is not a usable date; the row expects
    // no date and a log entry.
    QTest::newRow("beyond the calendar") << Text("900000 YRS") << term << zero << One("5|PrevEmpLong|900000 YRS");
    // Each number counts in the unit of the word that follows it.
    QTest::newRow("90 DAYS") << Text("90 DAYS") << term << QDate(1998, 3, 17) << None();
    QTest::newRow("1 day") << Text("1 day") << term << QDate(1998, 6, 14) << None();
    QTest::newRow("1 YEAR 6 MONTHS") << Text("1 YEAR 6 MONTHS") << term << QDate(1996, 12, 15) << None();
    // The parts are taken off in turn: two years back is 15 June 1996, and 21 days before that is
    // 25 May 1996.
    QTest::newRow("2 yrs, 3 wks") << Text("2 yrs, 3 wks") << term << QDate(1996, 5, 25) << None();
    QTest::newRow("about 3 years") << Text("about 3 years") << term << QDate(1995, 6, 15) << None();
    QTest::newRow("3YRS") << Text("3YRS") << term << QDate(1995, 6, 15) << None();
    QTest::newRow("SEVERAL DAYS") << Text("SEVERAL DAYS") << term << zero << One("5|PrevEmpLong|SEVERAL DAYS");
    QTest::newRow("beyond a whole number")
        << Text("99999999999 MOS") << term << zero << One("5|PrevEmpLong|99999999999 MOS");
    // Dates typed with two-digit years, read as the last day's are.
    const QDate later(2008, 6, 15);
    // These rows need a later last day than the 1998 one, because 5/05 is read as May 2005, which
    // would lie after it.
    QTest::newRow("5/05") << Text("5/05") << later << QDate(2005, 5, 1) << None();
    QTest::newRow("3/10/99") << Text("3/10/99") << later << QDate(1999, 3, 10) << None();
    // 2030 is to come, so the year becomes 1930, too old to keep, as 1945 is above.
    QTest::newRow("3/10/30") << Text("3/10/30") << later << zero << One("5|PrevEmpLong|3/10/30");
    QTest::newRow("6/1/29, never to come") << Text("6/1/29") << later << zero << One("5|PrevEmpLong|6/1/29");
}

void TestLegacyConverters::startDate()
{
    QFETCH(QVariant, length);
    QFETCH(QDate, termDate);
    QFETCH(QDate, date);
    QFETCH(QStringList, logged);
    Logged log;
    QCOMPARE(CalcStartDate(length, termDate, log.Log()), date);
    QCOMPARE(log.Rows(), logged);
}

// Three outcomes are told apart: a date, kept even when its age is logged with code 22; a null
// date with code 23 for a birth date still to come; and the value returned untouched with no row.
void TestLegacyConverters::birthDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("logged");
    // A valid QVariant of type QDate whose date is null, unlike the invalid Null. It stands for a
    // value that was read as a date and then dropped.
    const QVariant noDate{QMetaType(QMetaType::QDate)};
    // Today is 1 June 2026: the latest century that makes the client 14 or
    // older; a client younger than 18 or older than 89 is logged.
    QTest::newRow("1/1/29") << Text("1/1/29") << QVariant(QDate(1929, 1, 1)) << One("22|Birthdate|1/1/29");
    QTest::newRow("3/5/25") << Text("3/5/25") << QVariant(QDate(1925, 3, 5)) << One("22|Birthdate|3/5/25");
    QTest::newRow("7/4/76") << Text("7/4/76") << QVariant(QDate(1976, 7, 4)) << None();
    QTest::newRow("11-30-37") << Text("11-30-37") << QVariant(QDate(1937, 11, 30)) << None();
    // The 90th birthday is tomorrow, so the client is still 89 and nothing is logged. The next
    // row, with a birthday yesterday, is just over the limit.
    QTest::newRow("6/2/36, 89 this week") << Text("6/2/36") << QVariant(QDate(1936, 6, 2)) << None();
    QTest::newRow("5/31/36, turned 90") << Text("5/31/36") << QVariant(QDate(1936, 5, 31)) << One("22|Birthdate|5/31/36");
    QTest::newRow("2/14/05") << Text("2/14/05") << QVariant(QDate(2005, 2, 14)) << None();
    QTest::newRow("9/1/10, fifteen") << Text("9/1/10") << QVariant(QDate(2010, 9, 1)) << One("22|Birthdate|9/1/10");
    // 2012 would make the client 13 until tomorrow, below 14, so the century drops to 1912. That
    // makes an age of 113, which is logged.
    QTest::newRow("6/2/12, not yet 14") << Text("6/2/12") << QVariant(QDate(1912, 6, 2)) << One("22|Birthdate|6/2/12");
    // Only 2000 has this day, as 1900 was no leap year.
    QTest::newRow("2/29/00") << Text("2/29/00") << QVariant(QDate(2000, 2, 29)) << None();
    // As a conversion of an Access file writes a date: with its time of day.
    QTest::newRow("03/05/25 00:00:00") << Text("03/05/25 00:00:00") << QVariant(QDate(1925, 3, 5))
                                       << One("22|Birthdate|03/05/25 00:00:00");
    QTest::newRow("07/04/76 12:00 AM") << Text("07/04/76 12:00 AM") << QVariant(QDate(1976, 7, 4)) << None();
    QTest::newRow("four digits") << Text("03/04/1960") << QVariant(QDate(1960, 3, 4)) << None();
    QTest::newRow("a date value") << QVariant(QDate(1948, 12, 8)) << QVariant(QDate(1948, 12, 8)) << None();
    QTest::newRow("a four-digit year to come") << Text("1/1/2029") << noDate << One("23|Birthdate|1/1/2029");
    // The column refuses what is no date (the import logs it there).
    QTest::newRow("N/A") << Text("N/A") << Text("N/A") << None();
    QTest::newRow("13/45/77") << Text("13/45/77") << Text("13/45/77") << None();
    QTest::newRow("Null") << Null << Null << None();
}

void TestLegacyConverters::birthDate()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, logged);
    Logged log;
    const QVariant result = BirthDate(value, log.Log());
    // Checked before the values, so that a result which is null on one side only shows up as that.
    QCOMPARE(result.isNull(), stored.isNull());
    QCOMPARE(result, stored);
    QCOMPARE(log.Rows(), logged);
}

// Unlike the birth date there is no age to judge, so each completed two-digit year is logged with
// code 22, and unlike the last day there is no oldest year: 1926 and 1929 are kept.
void TestLegacyConverters::pastDateValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("logged");
    // Two-digit years take a century, which the log shows (today is 1 June 2026).
    QTest::newRow("1/1/29") << Text("1/1/29") << QVariant(QDate(1929, 1, 1)) << One("22|DateCurrSrv|1/1/29");
    QTest::newRow("4/1/26") << Text("4/1/26") << QVariant(QDate(2026, 4, 1)) << One("22|DateCurrSrv|4/1/26");
    // One day ahead is enough to fall back a century, to 1926. Today itself has no row here; the
    // nearest past day tested is 1 April.
    QTest::newRow("6/2/26, tomorrow") << Text("6/2/26") << QVariant(QDate(1926, 6, 2)) << One("22|DateCurrSrv|6/2/26");
    QTest::newRow("3-15-98") << Text("3-15-98") << QVariant(QDate(1998, 3, 15)) << One("22|DateCurrSrv|3-15-98");
    QTest::newRow("01/01/29 00:00:00") << Text("01/01/29 00:00:00") << QVariant(QDate(1929, 1, 1))
                                       << One("22|DateCurrSrv|01/01/29 00:00:00");
    // Four-digit years and texts of no date go to the column as they are.
    QTest::newRow("four digits") << Text("3/15/2029") << Text("3/15/2029") << None();
    QTest::newRow("words") << Text("spring") << Text("spring") << None();
    QTest::newRow("2/30/99, no day") << Text("2/30/99") << Text("2/30/99") << None();
    QTest::newRow("a date value") << QVariant(QDate(1999, 1, 1)) << QVariant(QDate(1999, 1, 1)) << None();
    QTest::newRow("Null") << Null << Null << None();
}

void TestLegacyConverters::pastDateValue()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, logged);
    Logged log;
    QCOMPARE(PastDateValue(value, QStringLiteral("DateCurrSrv"), log.Log()), stored);
    QCOMPARE(log.Rows(), logged);
}

// Seven or ten digits are stored bare, and dropping punctuation alone is not logged. Code 24 marks
// a cut extension, 27 a removed leading 1, and 28 a text left as it was.
void TestLegacyConverters::phone_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("an extension") << Text("(916) 555-0000 x12") << Text("9165550000")
                                  << One("24|WorkPhoneCopy|(916) 555-0000 x12");
    QTest::newRow("ext.") << Text("916-555-0000 ext. 4471") << Text("9165550000")
                          << One("24|WorkPhoneCopy|916-555-0000 ext. 4471");
    QTest::newRow("no extension") << Text("(916) 555-0000") << Text("9165550000") << None();
    QTest::newRow("seven digits") << Text("555.0101") << Text("5550101") << None();
    // A long-distance 1 before ten digits goes.
    QTest::newRow("+1 916 555 1234") << Text("+1 916 555 1234") << Text("9165551234")
                                     << One("27|WorkPhoneCopy|+1 916 555 1234");
    QTest::newRow("1-800-555-0199") << Text("1-800-555-0199") << Text("8005550199")
                                    << One("27|WorkPhoneCopy|1-800-555-0199");
    // Both changes are logged, first the 1 and then the extension, each with the text as it came
    // in and not as the step before left it.
    QTest::newRow("1 and an extension") << Text("1 (916) 555-0000 x7") << Text("9165550000")
                                        << QStringList({"27|WorkPhoneCopy|1 (916) 555-0000 x7",
                                                        "24|WorkPhoneCopy|1 (916) 555-0000 x7"});
    // Any other number stays as written, for someone to correct.
    QTest::newRow("eight digits") << Text("555-12345") << Text("555-12345") << One("28|WorkPhoneCopy|555-12345");
    QTest::newRow("nine digits") << Text("916 555 000") << Text("916 555 000") << One("28|WorkPhoneCopy|916 555 000");
    QTest::newRow("eleven digits, no 1") << Text("29165551234") << Text("29165551234")
                                         << One("28|WorkPhoneCopy|29165551234");
    QTest::newRow("abroad") << Text("+44 20 7946 0958") << Text("+44 20 7946 0958")
                            << One("28|WorkPhoneCopy|+44 20 7946 0958");
    // The count of digits is judged without the extension. Nine is no phone number, so the whole
    // text stays, extension included, and only code 28 is logged, not 24.
    QTest::newRow("nine digits and an extension") << Text("555-000-123 x4") << Text("555-000-123 x4")
                                                  << One("28|WorkPhoneCopy|555-000-123 x4");
    QTest::newRow("no phone number") << Text("555-CALL-NOW") << Text("555-CALL-NOW")
                                     << One("28|WorkPhoneCopy|555-CALL-NOW");
    QTest::newRow("a note") << Text("see memo") << Text("see memo") << One("28|WorkPhoneCopy|see memo");
    QTest::newRow("empty") << Text("") << Text("") << None();
    // A value that is not text passes through with its type, even where its digits would make a
    // phone number.
    QTest::newRow("a number") << QVariant(9165550000LL) << QVariant(9165550000LL) << None();
    QTest::newRow("Null") << Null << Null << None();
}

void TestLegacyConverters::phone()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, logged);
    Logged log;
    QCOMPARE(PhoneFromOlder(value, QStringLiteral("WorkPhoneCopy"), log.Log()), stored);
    QCOMPARE(log.Rows(), logged);
}

// The cut goes back to the last word end within the width, and blanks and punctuation left at the
// end go too. Only a text with no word end inside the width is cut in mid-word.
void TestLegacyConverters::textCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a blank near the end")
        << QStringLiteral("Maria Guadalupe Esperanza de los Angeles Villanuevas") << 50
        << QStringLiteral("Maria Guadalupe Esperanza de los Angeles");
    // The first 27 characters end exactly with "Maria" and a blank follows, so nothing more is
    // given up. One character less, in the next row, splits the word and the text goes back to 20
    // characters, without the comma.
    QTest::newRow("the width ends a word")
        << QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe") << 27 << QStringLiteral("Rodriguez-Villanueva, Maria");
    QTest::newRow("back to a whole word") << QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe") << 26
                                          << QStringLiteral("Rodriguez-Villanueva");
    QTest::newRow("before a dash") << QStringLiteral("Rodriguez-Villanueva") << 11 << QStringLiteral("Rodriguez");
    QTest::newRow("a comma left at the end") << QStringLiteral("Metformin 500 mg, Lisinopril 10 mg") << 18
                                             << QStringLiteral("Metformin 500 mg");
    QTest::newRow("no word end at all") << QStringLiteral("Supercalifragilistic Ltd") << 10 << QStringLiteral("Supercalif");
    QTest::newRow("a word end far back") << QStringLiteral("64MB of RAM installed") << 20 << QStringLiteral("64MB of RAM");
    QTest::newRow("the only word end") << QStringLiteral("A Supercalifragilistic") << 10 << QStringLiteral("A");
    // The groups of one number stay together.
    QTest::newRow("two phone numbers") << QStringLiteral("916 555 1234 / 916 555 5678") << 20
                                       << QStringLiteral("916 555 1234");
    // Twelve characters end inside "0199". The dash before it would be a word end in a name, but
    // between digits it is not, so the whole number goes.
    QTest::newRow("a dashed number") << QStringLiteral("Call 555-0199 after 5") << 12 << QStringLiteral("Call");
    // Thirteen characters end inside "mg". A blank between a number and a word is a place to cut,
    // so the number stays without its unit.
    QTest::newRow("a number and its unit") << QStringLiteral("Calcium 600 mg twice daily") << 13
                                           << QStringLiteral("Calcium 600");
    QTest::newRow("fits") << QStringLiteral("Sacramento") << 10 << QStringLiteral("Sacramento");
}

void TestLegacyConverters::textCut()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, kept);
    const QString cut = TextCutToWidth(text, width);
    QCOMPARE(cut, kept);
    // Also guards the table: a row whose expected text is longer than its own width fails here,
    // even if the converter returns just that text.
    QVERIFY(cut.size() <= width);
}

// Only values of at most two digits are completed, and each one is logged with code 22. Anything
// else gives no year and no row.
void TestLegacyConverters::yearFromOlder_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("year");  // 0: none, the value goes to its column as it stands
    QTest::addColumn<QStringList>("logged");
    // Today is 1 June 2026: the latest such year not after this one.
    QTest::newRow("99") << Text("99") << 1999 << One("22|PrevSrvYear1|99");
    QTest::newRow("01") << Text("01") << 2001 << One("22|PrevSrvYear1|01");
    QTest::newRow("the number 99") << QVariant(99) << 1999 << One("22|PrevSrvYear1|99");
    QTest::newRow("'98") << Text("'98") << 1998 << One("22|PrevSrvYear1|'98");
    QTest::newRow("26, this year") << Text("26") << 2026 << One("22|PrevSrvYear1|26");
    QTest::newRow("27") << Text("27") << 1927 << One("22|PrevSrvYear1|27");
    // Zero is a year like the others and becomes 2000, so it does not collide with the 0 that
    // means none in the year column.
    QTest::newRow("0") << QVariant(0) << 2000 << One("22|PrevSrvYear1|0");
    QTest::newRow("four digits") << QVariant(1998) << 0 << None();
    QTest::newRow("four digits as text") << Text("1998") << 0 << None();
    QTest::newRow("words") << Text("unknown") << 0 << None();
    QTest::newRow("empty") << Text("") << 0 << None();
    QTest::newRow("Null") << Null << 0 << None();
}

void TestLegacyConverters::yearFromOlder()
{
    QFETCH(QVariant, value);
    QFETCH(int, year);
    QFETCH(QStringList, logged);
    Logged log;
    const std::optional<int> result = YearFromOlder(value, QStringLiteral("PrevSrvYear1"), log.Log());
    // An empty result and a year of 0 look alike after value_or, which works because no row
    // expects a real year 0.
    QCOMPARE(result.value_or(0), year);
    QCOMPARE(log.Rows(), logged);
}

// An amount that had to be interpreted is logged with code 29, even where the number itself is
// kept, as in "450/mo". Plain money text such as "$1,200.00" is not. Negative amounts become 0,
// and a range gives its lower end.
void TestLegacyConverters::incomeAmount_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("-500") << Text("-500") << QVariant(0.0) << One("29|GA|-500");
    QTest::newRow("the number -75.5") << QVariant(-75.5) << QVariant(0.0) << One("29|GA|-75.5");
    QTest::newRow("12.5K") << Text("12.5K") << QVariant(12500.0) << One("29|GA|12.5K");
    QTest::newRow("a range") << Text("300-400") << QVariant(300.0) << One("29|GA|300-400");
    QTest::newRow("a small k is no thousand") << Text("12k") << QVariant(12.0) << One("29|GA|12k");
    QTest::newRow("per month") << Text("450/mo") << QVariant(450.0) << One("29|GA|450/mo");
    QTest::newRow("$1,200.00") << Text("$1,200.00") << QVariant(1200.0) << None();
    QTest::newRow("a number") << QVariant(250) << QVariant(250.0) << None();
    // Too large for money gives no value at all, with code 7, where SetSalary gives 0.
    QTest::newRow("beyond money") << Text("99999999999999999999") << Null << One("7|GA|99999999999999999999");
    QTest::newRow("empty") << Text("") << Null << None();
    QTest::newRow("Null") << Null << Null << None();
}

void TestLegacyConverters::incomeAmount()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, logged);
    Logged log;
    const QVariant result = IncomeAmount(value, QStringLiteral("GA"), log.Log());
    QCOMPARE(result.isValid(), stored.isValid());
    if (stored.isValid())
        QCOMPARE(result.toDouble(), stored.toDouble());
    QCOMPARE(log.Rows(), logged);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLegacyConverters)
#include "tst_legacy_converters.moc"
