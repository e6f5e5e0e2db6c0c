// The report periods preset from the date-range codes: the calendar
// arithmetic at month ends, leap years and fiscal years, the labels, and the
// alignment that decides the codes without a preset.
#include "rules/DateRanges.h"

#include <QTest>

using namespace reports;

namespace {

QDate D(int year, int month, int day) { return QDate(year, month, day); }

// A fiscal year beginning in the given month, as GetFYStartDate gives it.
FiscalYearStart StartingIn(int month)
{
    // The start month is captured by value, so the rule stays usable after this function returns.
    // Dates before that month belong to the year that began in the previous calendar year: with
    // month 7, 15 March 2024 gives 1 July 2023, while 1 July 2024 gives itself.
    return [month](const QDate& date) {
        return QDate(date.month() < month ? date.year() - 1 : date.year(), month, 1);
    };
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name ending in _data and runs it once per
// row, so renaming one of a pair means renaming the other. QFETCH looks a column up by its name
// and exact type.
class TestDateRanges : public QObject {
    Q_OBJECT

private slots:
    void presets_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("fyStartMonth");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");

        // Values are streamed in the order the columns were added: code, today, first month of the
        // fiscal year, expected start, expected end.
        QTest::newRow("0 today") << 0 << D(2024, 4, 10) << 1 << D(2024, 4, 10) << D(2024, 4, 10);
        QTest::newRow("1 yesterday over a year end") << 1 << D(2024, 1, 1) << 1 << D(2023, 12, 31) << D(2023, 12, 31);
        QTest::newRow("2 tomorrow on leap day") << 2 << D(2024, 2, 28) << 1 << D(2024, 2, 29) << D(2024, 2, 29);
        // Weeks run from Monday to Sunday. Sunday 14 April therefore closes the week begun on the
        // 8th instead of opening a new one, and Monday the 8th in the next row opens that same
        // week.
        QTest::newRow("10 on a Sunday") << 10 << D(2024, 4, 14) << 1 << D(2024, 4, 8) << D(2024, 4, 14);
        QTest::newRow("10 on a Monday") << 10 << D(2024, 4, 8) << 1 << D(2024, 4, 8) << D(2024, 4, 14);
        QTest::newRow("10 across a month end") << 10 << D(2024, 5, 1) << 1 << D(2024, 4, 29) << D(2024, 5, 5);
        // Both ends count: today less seven days, 3 April, up to 10 April makes eight days.
        QTest::newRow("11 eight days") << 11 << D(2024, 4, 10) << 1 << D(2024, 4, 3) << D(2024, 4, 10);
        // Counted from today and not from a Monday: 10 April plus 7 days is the 17th, plus 14 days
        // the 24th.
        QTest::newRow("12 next week") << 12 << D(2024, 4, 10) << 1 << D(2024, 4, 17) << D(2024, 4, 24);
        QTest::newRow("20 leap February") << 20 << D(2024, 2, 10) << 1 << D(2024, 2, 1) << D(2024, 2, 29);
        QTest::newRow("20 common February") << 20 << D(2023, 2, 10) << 1 << D(2023, 2, 1) << D(2023, 2, 28);
        QTest::newRow("20 December") << 20 << D(2023, 12, 31) << 1 << D(2023, 12, 1) << D(2023, 12, 31);
        // The previous month is taken whole, so it must not matter that February has no 31st: the
        // day is dropped and the period runs from the 1st to the 29th.
        QTest::newRow("21 from March 31") << 21 << D(2024, 3, 31) << 1 << D(2024, 2, 1) << D(2024, 2, 29);
        QTest::newRow("21 from January") << 21 << D(2024, 1, 15) << 1 << D(2023, 12, 1) << D(2023, 12, 31);
        QTest::newRow("21 from May 31 to April") << 21 << D(2024, 5, 31) << 1 << D(2024, 4, 1) << D(2024, 4, 30);
        QTest::newRow("22 from December") << 22 << D(2024, 12, 15) << 1 << D(2025, 1, 1) << D(2025, 1, 31);
        QTest::newRow("22 from January 31") << 22 << D(2023, 1, 31) << 1 << D(2023, 2, 1) << D(2023, 2, 28);
        // A July fiscal year is passed on purpose: code 30 keeps to the calendar year and ignores
        // it.
        QTest::newRow("30 this year") << 30 << D(2024, 7, 4) << 7 << D(2024, 1, 1) << D(2024, 12, 31);
        QTest::newRow("31 from leap day") << 31 << D(2024, 2, 29) << 1 << D(2023, 1, 1) << D(2023, 12, 31);
        QTest::newRow("32 from leap day") << 32 << D(2024, 2, 29) << 1 << D(2025, 1, 1) << D(2025, 12, 31);
        QTest::newRow("40 July FY in March") << 40 << D(2024, 3, 15) << 7 << D(2023, 7, 1) << D(2024, 6, 30);
        QTest::newRow("40 July FY on July 1") << 40 << D(2024, 7, 1) << 7 << D(2024, 7, 1) << D(2025, 6, 30);
        QTest::newRow("40 July FY on June 30") << 40 << D(2024, 6, 30) << 7 << D(2023, 7, 1) << D(2024, 6, 30);
        // A fiscal year ends the day before the next one starts. The day before 1 March 2024 is 29
        // February, so a fixed last day of 28 would fail here.
        QTest::newRow("40 March FY over a leap day") << 40 << D(2023, 10, 10) << 3 << D(2023, 3, 1) << D(2024, 2, 29);
        QTest::newRow("40 January FY") << 40 << D(2024, 8, 20) << 1 << D(2024, 1, 1) << D(2024, 12, 31);
        // Leap day 2024 lies in the fiscal year begun on 1 July 2023, so the previous one starts
        // on 1 July 2022. Taking one year off the calendar year alone would give 2023.
        QTest::newRow("41 July FY from leap day") << 41 << D(2024, 2, 29) << 7 << D(2022, 7, 1) << D(2023, 6, 30);
        QTest::newRow("41 January FY") << 41 << D(2024, 8, 20) << 1 << D(2023, 1, 1) << D(2023, 12, 31);
        QTest::newRow("42 July FY in August") << 42 << D(2024, 8, 20) << 7 << D(2025, 7, 1) << D(2026, 6, 30);
        QTest::newRow("90 everything") << 90 << D(2024, 4, 10) << 1 << D(1900, 1, 1) << D(2024, 4, 10);
    }
    void presets()
    {
        QFETCH(int, code);
        QFETCH(QDate, today);
        QFETCH(int, fyStartMonth);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const auto period = DateRangePreset(code, today, StartingIn(fyStartMonth));
        // A failed QVERIFY returns from the test, so the comparisons below do not dereference an
        // empty optional.
        QVERIFY(period.has_value());
        QCOMPARE(period->start, start);
        QCOMPARE(period->end, end);
    }

    void codesWithoutPreset()
    {
        int presets = 0;
        // Sweeps past both ends of the codes to show that the two functions agree on each one,
        // including negative codes.
        for (int code = -5; code <= 100; ++code) {
            const bool has = DateRangePreset(code, D(2024, 4, 10), StartingIn(1)).has_value();
            QCOMPARE(has, HasDateRangePreset(code));
            presets += has ? 1 : 0;
        }
        // Codes 0 to 2, 10 to 12, 20 to 22, 30 to 32, 40 to 42 and 90 make sixteen. A new preset
        // has to raise this number and should get a row in presets_data.
        QCOMPARE(presets, 16);
        for (int code : {3, 9, 15, 23, 39, 43, 49, 50, 89, 91, -1})
            QVERIFY2(!HasDateRangePreset(code), qPrintable(QString::number(code)));
    }

    void monthAndYearSteps_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("Mar 31 - 1 month, leap") << D(2024, 3, 31) << -1 << 0 << D(2024, 2, 29);
        QTest::newRow("Mar 31 - 1 month") << D(2023, 3, 31) << -1 << 0 << D(2023, 2, 28);
        QTest::newRow("Jan 31 + 1 month") << D(2024, 1, 31) << 1 << 0 << D(2024, 2, 29);
        QTest::newRow("Aug 31 + 1 month") << D(2024, 8, 31) << 1 << 0 << D(2024, 9, 30);
        QTest::newRow("Jan 15 - 1 month") << D(2024, 1, 15) << -1 << 0 << D(2023, 12, 15);
        QTest::newRow("Feb 29 - 1 year") << D(2024, 2, 29) << 0 << -1 << D(2023, 2, 28);
        QTest::newRow("Feb 29 + 1 year") << D(2024, 2, 29) << 0 << 1 << D(2025, 2, 28);
        QTest::newRow("Feb 29 + 4 years") << D(2024, 2, 29) << 0 << 4 << D(2028, 2, 29);
    }
    void monthAndYearSteps()
    {
        QFETCH(QDate, date);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QDate, expected);
        // A nonzero year count selects the year step and leaves the months unread, so a row can
        // exercise one kind of step at a time.
        QCOMPARE(years ? AddYearsClamped(date, years) : AddMonthsClamped(date, months), expected);
    }

    void labels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dateUse");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // dateUse adds 1 for the start date and 2 for the end date. With a single date in use both
        // labels get the same text, "of" for the start and "ending" for the end; with 3 each gets
        // its own.
        QTest::newRow("week, start only") << 10 << 1 << "Report for Week of:" << "Report for Week of:";
        QTest::newRow("month, end only") << 21 << 2 << "Report for Month ending:" << "Report for Month ending:";
        QTest::newRow("day, start only") << 1 << 1 << "Report for Date of:" << "Report for Date of:";
        QTest::newRow("fiscal year, end only") << 41 << 2 << "Report for Fiscal Year ending:"
                                               << "Report for Fiscal Year ending:";
        QTest::newRow("year without preset") << 35 << 1 << "Report for Year of:" << "Report for Year of:";
        // Code 90 has no period word, which leaves the blank before it and the blank after it side
        // by side. The expected text keeps both.
        QTest::newRow("90: two blanks") << 90 << 1 << "Report for  of:" << "Report for  of:";
        QTest::newRow("95: two blanks") << 95 << 2 << "Report for  ending:" << "Report for  ending:";
        QTest::newRow("both") << 20 << 3 << "Begin Report on:" << "Report on Records Through:";
        QTest::newRow("95 both") << 95 << 3 << "Begin Report on:" << "Report on Records Through:";
    }
    void labels()
    {
        QFETCH(int, code);
        QFETCH(int, dateUse);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const auto texts = DateRangeLabels(code, dateUse);
        QVERIFY(texts.has_value());
        QCOMPARE(texts->start, start);
        QCOMPARE(texts->end, end);
        QVERIFY(!DateRangeLabels(code, 0).has_value());  // no dates: labels left as they are
    }

    void alignment_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dateUse");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("alignedStart");
        QTest::addColumn<QDate>("alignedEnd");
        const QDate s = D(2024, 3, 15), e = D(2024, 5, 20);
        // Alignment differs from the preset here: DateRangePreset gives today alone for code 0,
        // while aligning code 0 opens the period from 1900 up to today, whatever dates came in.
        QTest::newRow("0 any use") << 0 << 3 << s << e << D(1900, 1, 1) << D(2024, 4, 10);
        QTest::newRow("90 any use") << 90 << 1 << s << e << D(1900, 1, 1) << D(2024, 4, 10);
        QTest::newRow("5 day: start = end") << 5 << 1 << s << e << e << e;
        // The end date stays and the start moves to six days before it, 20 May to 14 May, which
        // makes seven days with both ends counted. The next row shows that using both dates
        // switches this off.
        QTest::newRow("15 week: end - 6") << 15 << 1 << s << e << D(2024, 5, 14) << e;
        QTest::newRow("15 both: kept") << 15 << 3 << s << e << s << e;
        // The given start picks the month and the given end is overwritten: 10 February with 20
        // May becomes 1 to 29 February. Code 35 below goes by the end date instead, so a start in
        // 2023 moves to 2024.
        QTest::newRow("25 month of the start") << 25 << 2 << D(2024, 2, 10) << e << D(2024, 2, 1) << D(2024, 2, 29);
        QTest::newRow("35 year of the end") << 35 << 1 << D(2023, 3, 15) << e << D(2024, 1, 1) << D(2024, 12, 31);
        QTest::newRow("45 fiscal year of today") << 45 << 2 << s << e << D(2023, 7, 1) << D(2024, 6, 30);
        QTest::newRow("45 both: kept") << 45 << 3 << s << e << s << e;
        QTest::newRow("95 kept") << 95 << 1 << s << e << s << e;
        QTest::newRow("-3 kept") << -3 << 0 << s << e << s << e;
    }
    void alignment()
    {
        QFETCH(int, code);
        QFETCH(int, dateUse);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, alignedStart);
        QFETCH(QDate, alignedEnd);
        const ReportPeriod aligned = AlignToFamily(code, dateUse, {start, end}, D(2024, 4, 10), StartingIn(7));
        QCOMPARE(aligned.start, alignedStart);
        QCOMPARE(aligned.end, alignedEnd);
    }
};

// Dates and strings need no window system, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestDateRanges)
#include "tst_dateranges.moc"
