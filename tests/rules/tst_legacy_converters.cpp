// The legacy import's value converters, one table of cases each: the new
// value and the import error rows (code, older column, value) each logs.
#include "platform/data/DataError.h"
#include "rules/LegacyConverters.h"

#include <QDate>
#include <QStringList>
#include <QTest>

namespace {

// The rows a converter logged, as "code|field|value" ("<null>" for Null).
class Logged {
public:
    ImportErrorLog Log()
    {
        return [this](qint16 code, const QString& field, const QVariant& value) {
            m_rows << QStringLiteral("%1|%2|%3")
                          .arg(code)
                          .arg(field, value.isValid() ? value.toString() : QStringLiteral("<null>"));
        };
    }
    const QStringList& Rows() const { return m_rows; }

private:
    QStringList m_rows;
};

const QVariant Null;
QVariant Text(const char* text) { return QVariant(QString::fromUtf8(text)); }
QStringList None() { return {}; }
QStringList One(const char* row) { return {QString::fromUtf8(row)}; }

} // namespace

class TestLegacyConverters : public QObject {
    Q_OBJECT

private slots:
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
};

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
    QTest::newRow("Y-2-3") << Text("Y-2-3") << 3 << None();
    QTest::newRow("Y-3") << Text("Y-3") << 4 << None();
    QTest::newRow("Y-4") << Text("Y-4") << 5 << None();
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
    QCOMPARE(log.Rows(), logged);
}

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
    QTest::newRow("text of no number") << Text("8.50/HR") << 0;
    QTest::newRow("Null") << Null << 0;
}

void TestLegacyConverters::wagePeriodCode()
{
    QFETCH(QVariant, amount);
    QFETCH(int, period);
    QCOMPARE(WagePeriodCode(amount), period);
}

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
    QTest::newRow("12K") << QVariant(10) << Text("12K") << 1 << 12000.0 << 4 << None();
    QTest::newRow("amount alone") << QVariant(1500) << Null << 1 << 1500.0 << 3 << None();
    QTest::newRow("150/W") << Null << Text("150/W") << 1 << 150.0 << 0 << None();
    QTest::newRow("MIN WAGE") << QVariant(6) << Text("MIN WAGE") << 1 << 6.0 << 0 << One("2|Wages|MIN WAGE");
    QTest::newRow("a range") << Null << Text("5.75-6.00") << 2 << 5.75 << 1 << One("3|PrevWage/Wages|5.75-6.00");
    QTest::newRow("unknown, previous job")
        << Text("") << Text("unknown") << 2 << 0.0 << 0 << One("3|PrevWage|unknown");
    // A wage text is logged as the older row holds it; a capital K right
    // after the number is thousands, a K in a word is no number.
    QTest::newRow("UNKNOWN") << QVariant(7) << Text("UNKNOWN") << 1 << 7.0 << 0 << One("2|Wages|UNKNOWN");
    QTest::newRow("12.5K") << Null << Text("12.5K") << 1 << 12500.0 << 4 << None();
    QTest::newRow("$12.5 K a year") << QVariant(10) << Text("$12.5 K/YR") << 1 << 12500.0 << 4 << None();
    QTest::newRow("150/WK") << Null << Text("150/WK") << 1 << 150.0 << 0 << None();
    QTest::newRow("a range in thousands, previous job")
        << Null << Text("10K-12K") << 2 << 10000.0 << 4 << One("3|PrevWage/Wages|10K-12K");
    QTest::newRow("MIN WAGE KS") << Null << Text("MIN WAGE KS") << 2 << 0.0 << 0 << One("3|PrevWage|MIN WAGE KS");
    QTest::newRow("small k stays") << Null << Text("12k") << 1 << 12.0 << 1 << None();
    QTest::newRow("letters kept with the amount")
        << QVariant(2000) << Text("1500 per week") << 1 << 2000.0 << 2 << None();
    QTest::newRow("amount as text") << Text("$9.25") << Null << 1 << 9.25 << 1 << None();
    QTest::newRow("beyond money")
        << QVariant(5) << Text("99999999999999999999 YR") << 1 << 0.0 << 4 << One("2|Wages|99999999999999999999 YR");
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
    QCOMPARE(result.salary, salary);
    QCOMPARE(result.salaryRate, period);
    QCOMPARE(log.Rows(), logged);
}

void TestLegacyConverters::termDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("6/15/1998") << Text("6/15/1998") << QDate(1998, 6, 15) << None();
    QTest::newRow("1998") << Text("1998") << QDate(1998, 1, 1) << None();
    QTest::newRow("1998 as a number") << QVariant(1998) << QDate(1998, 1, 1) << None();
    QTest::newRow("1955") << Text("1955") << QDate(1955, 1, 1) << None();
    QTest::newRow("6/15/1955") << Text("6/15/1955") << QDate(1900, 1, 1) << One("4|PrevLastDate|6/15/1955");
    QTest::newRow("unknown") << Text("unknown") << QDate(1900, 1, 1) << One("4|PrevLastDate|unknown");
    QTest::newRow("Null") << Null << QDate(1900, 1, 1) << One("4|PrevLastDate|<null>");
    QTest::newRow("a date value") << QVariant(QDate(2001, 2, 3)) << QDate(2001, 2, 3) << None();
    QTest::newRow("dashes") << Text("6-15-1998") << QDate(1998, 6, 15) << None();
    QTest::newRow("words") << Text("last spring") << QDate(1900, 1, 1) << One("4|PrevLastDate|last spring");
    // A two-digit year is 2000-2029 for 00-29 and 1930-1999 for 30-99; a
    // last day in 1960 or earlier is still no last day, a bare year is taken.
    QTest::newRow("6/15/05") << Text("6/15/05") << QDate(2005, 6, 15) << None();
    QTest::newRow("6/15/99") << Text("6/15/99") << QDate(1999, 6, 15) << None();
    QTest::newRow("12/31/29, the last of 20xx") << Text("12/31/29") << QDate(2029, 12, 31) << None();
    QTest::newRow("1/1/30, the first of 19xx") << Text("1/1/30") << QDate(1900, 1, 1) << One("4|PrevLastDate|1/1/30");
    QTest::newRow("12/31/49") << Text("12/31/49") << QDate(1900, 1, 1) << One("4|PrevLastDate|12/31/49");
    QTest::newRow("1/1/50") << Text("1/1/50") << QDate(1900, 1, 1) << One("4|PrevLastDate|1/1/50");
    QTest::newRow("1/1/61") << Text("1/1/61") << QDate(1961, 1, 1) << None();
    QTest::newRow("6-15-05") << Text("6-15-05") << QDate(2005, 6, 15) << None();
    QTest::newRow("05, a bare year") << Text("05") << QDate(2005, 1, 1) << None();
    QTest::newRow("98, a bare year") << Text("98") << QDate(1998, 1, 1) << None();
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

void TestLegacyConverters::startDate_data()
{
    QTest::addColumn<QVariant>("length");
    QTest::addColumn<QDate>("termDate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("logged");
    const QDate term(1998, 6, 15);
    const QDate zero(1899, 12, 30);
    QTest::newRow("2 YRS") << Text("2 YRS") << term << QDate(1996, 6, 15) << None();
    QTest::newRow("18 MOS") << Text("18 MOS") << term << QDate(1996, 12, 15) << None();
    QTest::newRow("6 WKS") << Text("6 WKS") << term << QDate(1998, 5, 4) << None();
    QTest::newRow("5/1995") << Text("5/1995") << term << QDate(1995, 5, 1) << None();
    QTest::newRow("3/10/1990") << Text("3/10/1990") << term << QDate(1990, 3, 10) << None();
    QTest::newRow("6/15/1955") << Text("6/15/1955") << term << QDate(1955, 6, 15) << One("5|PrevEmpLong|6/15/1955");
    QTest::newRow("6/15/1945") << Text("6/15/1945") << term << zero << One("5|PrevEmpLong|6/15/1945");
    QTest::newRow("N/A") << Text("N/A") << term << zero << None();
    QTest::newRow("LONG") << Text("LONG") << term << zero << One("5|PrevEmpLong|LONG");
    QTest::newRow("unknown") << Text("Unknown") << term << zero << None();
    QTest::newRow("Null") << Null << term << zero << None();
    QTest::newRow("term 1900, 2 YRS") << Text("2 YRS") << QDate(1900, 1, 1) << zero << None();
    QTest::newRow("term the zero date") << Text("2 YRS") << zero << zero << None();
    QTest::newRow("month end") << Text("1 mo") << QDate(1998, 3, 31) << QDate(1998, 2, 28) << None();
    QTest::newRow("beyond the calendar") << Text("900000 YRS") << term << zero << One("5|PrevEmpLong|900000 YRS");
    // Each number counts in the unit of the word that follows it.
    QTest::newRow("90 DAYS") << Text("90 DAYS") << term << QDate(1998, 3, 17) << None();
    QTest::newRow("1 day") << Text("1 day") << term << QDate(1998, 6, 14) << None();
    QTest::newRow("1 YEAR 6 MONTHS") << Text("1 YEAR 6 MONTHS") << term << QDate(1996, 12, 15) << None();
    QTest::newRow("2 yrs, 3 wks") << Text("2 yrs, 3 wks") << term << QDate(1996, 5, 25) << None();
    QTest::newRow("about 3 years") << Text("about 3 years") << term << QDate(1995, 6, 15) << None();
    QTest::newRow("3YRS") << Text("3YRS") << term << QDate(1995, 6, 15) << None();
    QTest::newRow("SEVERAL DAYS") << Text("SEVERAL DAYS") << term << zero << One("5|PrevEmpLong|SEVERAL DAYS");
    QTest::newRow("beyond a whole number")
        << Text("99999999999 MOS") << term << zero << One("5|PrevEmpLong|99999999999 MOS");
    // Dates typed with two-digit years, read as the last day's are.
    const QDate later(2008, 6, 15);
    QTest::newRow("5/05") << Text("5/05") << later << QDate(2005, 5, 1) << None();
    QTest::newRow("3/10/99") << Text("3/10/99") << later << QDate(1999, 3, 10) << None();
    QTest::newRow("3/10/30") << Text("3/10/30") << later << zero << One("5|PrevEmpLong|3/10/30");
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

QTEST_GUILESS_MAIN(TestLegacyConverters)
#include "tst_legacy_converters.moc"
