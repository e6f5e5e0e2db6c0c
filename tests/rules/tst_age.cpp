// The age in whole years that the intake screen and the intake printout show.
#include "rules/Age.h"

#include <QTest>

// Checks the whole-year age at dates around a birthday. Qt Test runs age() once for each row that
// age_data() adds, and the row's third value is what AgeOn must return for its birth date and
// reference date. The reference date is passed in, so the results do not depend on the day the
// tests run.
class TestAge : public QObject {
    Q_OBJECT

private slots:
    void age_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("birthday today") << QDate(1980, 6, 15) << QDate(2020, 6, 15) << 40;
        QTest::newRow("day before the birthday") << QDate(1980, 6, 15) << QDate(2020, 6, 14) << 39;
        QTest::newRow("month before the birthday") << QDate(1980, 6, 15) << QDate(2020, 5, 20) << 39;
        QTest::newRow("month after the birthday") << QDate(1980, 6, 15) << QDate(2020, 7, 1) << 40;
        QTest::newRow("31 December, 1 January") << QDate(1980, 12, 31) << QDate(2021, 1, 1) << 40;
        QTest::newRow("1 January, 31 December") << QDate(1980, 1, 1) << QDate(2020, 12, 31) << 40;
        // A birthday on 29 February is not reached on 28 February of a common year: 2021 - 2000 =
        // 21, less one, is 20. It counts from 1 March.
        QTest::newRow("29 February, 28 February of a common year") << QDate(2000, 2, 29) << QDate(2021, 2, 28) << 20;
        QTest::newRow("29 February, 1 March of a common year") << QDate(2000, 2, 29) << QDate(2021, 3, 1) << 21;
        QTest::newRow("29 February, 28 February of a leap year") << QDate(2000, 2, 29) << QDate(2024, 2, 28) << 23;
        QTest::newRow("29 February, 29 February of a leap year") << QDate(2000, 2, 29) << QDate(2024, 2, 29) << 24;
        QTest::newRow("28 February, 29 February of a leap year") << QDate(1999, 2, 28) << QDate(2024, 2, 29) << 25;
        QTest::newRow("1 March, 29 February of a leap year") << QDate(1999, 3, 1) << QDate(2024, 2, 29) << 24;
        // A birth date ahead of today gives a negative age instead of 0 or an error.
        QTest::newRow("later this year") << QDate(2020, 9, 1) << QDate(2020, 6, 15) << -1;
        QTest::newRow("two years ahead") << QDate(2022, 6, 15) << QDate(2020, 6, 15) << -2;
        QTest::newRow("born today") << QDate(2020, 6, 15) << QDate(2020, 6, 15) << 0;
    }

    void age()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QTEST(AgeOn(birth, today), "age");
    }
};

QTEST_APPLESS_MAIN(TestAge)
#include "tst_age.moc"
