// Money keeps its cents exactly, on the embedded database and on MariaDB: an
// amount is read from what was typed or stored digit by digit into
// ten-thousandths (a currency column's four places), added and multiplied
// without a double's rounding, written by a record set as its exact decimal
// text, read back and shown to the cent with half a cent rounded up.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/Money.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "rules/IncomeTotal.h"
#include "rules/Wages.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QTest>

#include <limits>

using namespace platform;

namespace {

// The amount as the test writes it down: its ten-thousandths, or "none".
QString UnitsText(const QVariant& value)
{
    const std::optional<Money> amount = MoneyFromValue(value);
    return amount ? QString::number(amount->Units()) : QStringLiteral("none");
}
QString UnitsText(Money amount) { return QString::number(amount.Units()); }

} // namespace

class TestMoney : public QObject {
    Q_OBJECT

public:
    explicit TestMoney(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    int m_nextEmployer = 1;

    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

private slots:
    void initTestCase()
    {
        const QString connect =
            FixtureConnection(m_backend, QStringLiteral("money_test"), ShippedStatements("data.sql"), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(connect);
    }

    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    // What a value holds, in ten-thousandths: texts as typed or stored, and
    // doubles as the shortest decimal that gives them back.
    void amountRead_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("units");
        QTest::newRow("one cent") << QVariant(QStringLiteral("0.01")) << "100";
        QTest::newRow("a dime and two, as doubles add them") << QVariant(0.1 + 0.2) << "3000";
        QTest::newRow("largest salary, typed") << QVariant(QStringLiteral("$9,999,999.99")) << "99999999900";
        QTest::newRow("largest salary, a double") << QVariant(9999999.99) << "99999999900";
        QTest::newRow("half a cent, a double") << QVariant(1234567.895) << "12345678950";
        QTest::newRow("half a cent, typed") << QVariant(QStringLiteral("1,234,567.895")) << "12345678950";
        QTest::newRow("beyond four places, to even") << QVariant(QStringLiteral("0.00015")) << "2";
        QTest::newRow("beyond four places, to even (2)") << QVariant(QStringLiteral("0.00025")) << "2";
        QTest::newRow("beyond four places, more than half") << QVariant(QStringLiteral("0.000251")) << "3";
        QTest::newRow("a stored four-place text") << QVariant(QStringLiteral("48250.5000")) << "482505000";
        QTest::newRow("sixteen digits") << QVariant(QStringLiteral("123456789012.3456")) << "1234567890123456";
        QTest::newRow("seventeen digits, a double") << QVariant(123456789012345.67) << "1234567890123456700";
        QTest::newRow("negative in brackets") << QVariant(QStringLiteral("($12.50)")) << "-125000";
        QTest::newRow("negative with a sign") << QVariant(QStringLiteral("-$5")) << "-50000";
        QTest::newRow("a whole number") << QVariant(40) << "400000";
        QTest::newRow("a tiny double") << QVariant(1e-7) << "0";
        QTest::newRow("largest money") << QVariant(QStringLiteral("922337203685477.5807"))
                                       << QString::number(std::numeric_limits<qint64>::max());
        QTest::newRow("beyond money") << QVariant(QStringLiteral("922337203685477.5808")) << "none";
        QTest::newRow("letters after digits") << QVariant(QStringLiteral("12abc")) << "none";
        QTest::newRow("two points") << QVariant(QStringLiteral("1.2.3")) << "none";
        QTest::newRow("empty") << QVariant(QString()) << "none";
        QTest::newRow("no value") << QVariant() << "none";
    }
    void amountRead()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, units);
        QCOMPARE(UnitsText(value), units);
    }

    // An amount to the cent, half a cent away from zero, and as a statement
    // passes it to the database.
    void amountShown_data()
    {
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storage");
        QTest::newRow("one cent") << 100LL << "$0.01" << "0.0100";
        QTest::newRow("half a cent up") << 12345678950LL << "$1,234,567.90" << "1234567.8950";
        QTest::newRow("under half a cent") << 12345678949LL << "$1,234,567.89" << "1234567.8949";
        QTest::newRow("largest salary") << 99999999900LL << "$9,999,999.99" << "9999999.9900";
        QTest::newRow("negative") << -125000LL << "($12.50)" << "-12.5000";
        QTest::newRow("negative half a cent") << -50LL << "($0.01)" << "-0.0050";
        QTest::newRow("negative, less than half a cent") << -40LL << "$0.00" << "-0.0040";
        QTest::newRow("largest money") << qlonglong(std::numeric_limits<qint64>::max()) << "$922,337,203,685,477.58"
                                       << "922337203685477.5807";
        QTest::newRow("smallest money") << qlonglong(std::numeric_limits<qint64>::min()) << "($922,337,203,685,477.58)"
                                        << "-922337203685477.5808";
    }
    void amountShown()
    {
        QFETCH(qlonglong, units);
        QFETCH(QString, shown);
        QFETCH(QString, storage);
        QCOMPARE(MoneyDisplayText(Money::FromUnits(units)), shown);
        QCOMPARE(MoneyStorageText(Money::FromUnits(units)), storage);
        QCOMPARE(FormatMoney(QVariant(storage)), shown);
    }

    // Cents and ten-thousandths are named where an amount is made: a price
    // in cents and the same price read from its text are one amount; sums
    // stay exact, and one beyond the range of money is none, not a wrapped
    // negative.
    void centsAndUnits()
    {
        const Money price = Money::FromCents(1999);
        QCOMPARE(price, MoneyFromValue(QStringLiteral("$19.99")).value());
        QCOMPARE(price.Units(), 199900LL);
        QCOMPARE(price.Cents(), 1999LL);
        QCOMPARE(Money::FromUnits(12345678950).Cents(), 123456790LL);  // half a cent up
        QCOMPARE(Money::FromUnits(-50).Cents(), -1LL);                  // and away from zero below
        QCOMPARE(MoneyFromValue(0.1).value() + MoneyFromValue(0.2).value(), Money::FromCents(30));
        QCOMPARE(MoneyDisplayText(Money::FromCents(5) * 3 - price), QStringLiteral("($19.84)"));
        QCOMPARE(Money::FromCents(1).CheckedPlus(Money::FromCents(2)), std::optional<Money>(Money::FromCents(3)));
        QVERIFY(!Money::Largest().CheckedPlus(Money::FromUnits(1)));
        QVERIFY(!Money::Smallest().CheckedPlus(Money::FromUnits(-1)));
        QCOMPARE(IncomeTotal(Money::FromCents(-90000000000000000), {QStringLiteral("(922337203685477)")}), Money::Smallest());
    }

    // The income total adds in ten-thousandths; the monthly wage multiplies
    // the pay exactly and keeps four places, half to even.
    void sumsAndWages()
    {
        QCOMPARE(UnitsText(IncomeTotal(Money::FromCents(10), {0.2, QStringLiteral("$0.10"), QVariant(), QString()})),
                 QStringLiteral("4000"));
        QCOMPARE(MoneyDisplayText(IncomeTotal(Money::FromCents(123456789), {QStringLiteral("0.005")})),
                 QStringLiteral("$1,234,567.90"));
        QCOMPARE(UnitsText(IncomeTotal(Money::FromCents(-2500), {QStringLiteral("($12.50)")})), QStringLiteral("-375000"));
        // Many rows of ten and twenty cents: a double's sum drifts off the
        // cent ($30,000.000000002...), money's stays on it.
        QVariantList dimes;
        double drifting = 0;
        for (int i = 0; i < 100000; ++i) {
            dimes << QStringLiteral("0.10") << 0.2;
            drifting += 0.1 + 0.2;
        }
        QVERIFY(drifting != 30000.0);
        QCOMPARE(MoneyStorageText(IncomeTotal(Money(), dimes)), QStringLiteral("30000.0000"));
        // Older amounts kept as text with "$" and ",", and unknown amounts.
        QCOMPARE(MoneyStorageText(IncomeTotal(Money::FromCents(123456789),
                                              {QStringLiteral("$1,234.50"), QStringLiteral(" $12,000 "), QVariant(),
                                               QVariant(QMetaType(QMetaType::Double)), QString()})),
                 QStringLiteral("1247802.3900"));
        // Hourly: 17.35 x 5 days x 8 hours x 4.33 weeks.
        QCOMPARE(UnitsText(MonthlyWage(17.35, 1, 5, 8)), QStringLiteral("30050200"));
        QCOMPARE(UnitsText(MonthlyWage(QStringLiteral("1234567.895"), 3, QVariant(), QVariant())),
                 QStringLiteral("12345678950"));
        // Weekly 9,999,999.99 x 4.33, and yearly 100.01 / 12 (8.334166...).
        QCOMPARE(UnitsText(MonthlyWage(9999999.99, 2, QVariant(), QVariant())), QStringLiteral("432999999567"));
        QCOMPARE(UnitsText(MonthlyWage(100.01, 4, QVariant(), QVariant())), QStringLiteral("83342"));
        QCOMPARE(MonthlyWage(QStringLiteral("no pay"), 3, QVariant(), QVariant()), Money());
        QCOMPARE(MonthlyWage(QVariant(), 3, QVariant(), QVariant()), Money());
        // An older pay kept as text, to its cent.
        QCOMPARE(UnitsText(MonthlyWage(QStringLiteral("$1,234,567.89"), 3, QVariant(), QVariant())), QStringLiteral("12345678900"));
    }

    // An amount typed is written by a record set into a currency column,
    // when the row is added and when it is changed, and read back to the
    // ten-thousandth; the server's DECIMAL column holds the exact digits.
    void storedAndReadBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one cent") << "0.01" << "0.0100" << "$0.01";
        QTest::newRow("thirty cents") << "$0.30" << "0.3000" << "$0.30";
        QTest::newRow("largest salary") << "$9,999,999.99" << "9999999.9900" << "$9,999,999.99";
        QTest::newRow("half a cent") << "1234567.895" << "1234567.8950" << "$1,234,567.90";
        QTest::newRow("beyond four places") << "1234567.89505" << "1234567.8950" << "$1,234,567.90";
        QTest::newRow("hourly") << "17.35" << "17.3500" << "$17.35";
        QTest::newRow("negative") << "($12.50)" << "-12.5000" << "($12.50)";
        QTest::newRow("sixteen digits") << "123456789012.3456" << "123456789012.3456" << "$123,456,789,012.35";
    }
    void storedAndReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Connection& c = *TestSession().gDataConnection;
        for (const bool added : {true, false}) {
            const int id = m_nextEmployer++;
            Recordset rs;
            rs.Open(QStringLiteral("SELECT EmployerID, SocSecNo, EmployerName, Salary FROM Employers WHERE EmployerID = ?"), c,
                    adOpenKeyset, adLockOptimistic, {id});
            rs.AddNew();
            rs.SetValue(QStringLiteral("EmployerID"), id);
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("111223333"));
            rs.SetValue(QStringLiteral("EmployerName"), QStringLiteral("Rodriguez-Villanueva Landscaping & Tree Service"));
            rs.SetValue(QStringLiteral("Salary"), added ? QVariant(typed) : QVariant(0));
            rs.Update();
            if (!added) {
                rs.SetValue(QStringLiteral("Salary"), typed);
                rs.Update();
            }
            rs.Close();

            Recordset back;
            back.Open(QStringLiteral("SELECT Salary FROM Employers WHERE EmployerID = ?"), c, adOpenStatic, adLockReadOnly,
                      {id});
            QVERIFY(!back.Eof());
            const QVariant value = back.Value(QStringLiteral("Salary"));
            const std::optional<Money> amount = MoneyFromValue(value);
            QVERIFY2(amount, qPrintable(value.toString()));
            QCOMPARE(MoneyStorageText(*amount), stored);
            QCOMPARE(FormatMoney(value), shown);
            back.Close();
            if (OnServer()) {
                Recordset digits;
                digits.Open(QStringLiteral("SELECT CAST(Salary AS CHAR) AS Digits FROM Employers WHERE EmployerID = ?"), c,
                            adOpenStatic, adLockReadOnly, {id});
                QCOMPARE(digits.Value(QStringLiteral("Digits")).toString(), stored);
            }
        }
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestMoney)
#include "tst_money.moc"
