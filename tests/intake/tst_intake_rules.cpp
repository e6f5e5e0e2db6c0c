// Rules of the client intake record that need no window.
#include "intake/IntakeRules.h"

#include <QTest>

// Checks the rules that turn stored or typed values into what the record uses: the age box's text,
// whether a new Social Security number is accepted, and its key without dashes. The number cases
// come from a table giving the typed text, the verdict and the key. The last test follows a number
// from an integer list value to a quoted SQL criterion.
class TestIntakeRules : public QObject {
    Q_OBJECT

private slots:
    // The age itself is counted by AgeOn (tests/rules/tst_age): here only
    // what the age box makes of a stored birth date.
    void ageText()
    {
        // A fixed day keeps the expected ages true whenever the test runs.
        const QDate today(2020, 6, 15);
        QCOMPARE(AgeText(QVariant(), today), QString());
        QCOMPARE(AgeText(QStringLiteral("no date"), today), QString());
        // Born a day after today's date in 1990, the client is still 29; born on that day, 30.
        QCOMPARE(AgeText(QDate(1990, 6, 16), today), QStringLiteral("29"));
        QCOMPARE(AgeText(QStringLiteral("06/15/1990"), today), QStringLiteral("30"));
    }

    void newSocSecNo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("key");
        QTest::newRow("nine digits") << "123456789" << true << "123456789";
        QTest::newRow("with dashes") << "123-45-6789" << true << "123456789";
        QTest::newRow("leading zero") << "012-34-5678" << true << "012345678";
        QTest::newRow("eight digits") << "12345678" << false << "12345678";
        QTest::newRow("ten digits") << "1234567890" << false << "1234567890";
        // Dashes drop out of the key but a point stays, so nine digits with a point fail.
        QTest::newRow("nine digits and a point") << "123456789." << false << "123456789.";
        QTest::newRow("eight digits and a point") << "1234.5678" << false << "1234.5678";
        QTest::newRow("nine zeros") << "000-00-0000" << false << "000000000";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("letters") << "abc" << false << "";
    }

    void newSocSecNo()
    {
        QFETCH(QString, typed);
        QTEST(IsValidNewSocSecNo(typed), "valid");
        QTEST(SocSecNoKey(typed), "key");
    }

    void listValues()
    {
        // An integer loses the leading zero, which padding to nine digits restores.
        QCOMPARE(SocSecNoFromListValue(12345678), QStringLiteral("012345678"));
        QCOMPARE(SocSecNoFromListValue(987654321), QStringLiteral("987654321"));
        QCOMPARE(ClientCriterion(QStringLiteral("012345678")), QStringLiteral("SocSecNo = '012345678'"));
        QCOMPARE(ClientCriterion(QStringLiteral("1' OR '1")), QStringLiteral("SocSecNo = '1'' OR ''1'"));
    }
};

QTEST_APPLESS_MAIN(TestIntakeRules)
#include "tst_intake_rules.moc"
