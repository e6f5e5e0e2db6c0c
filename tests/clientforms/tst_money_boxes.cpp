// Every money box of every screen (the intake's Income amounts and job
// salary, the placement's salary) keeps what it shows: an amount to the
// cent, a fraction of a cent refused naming the box, a negative amount typed
// saved as its absolute value, an older stored negative shown in
// parentheses, and a salary whose monthly wage would not fit the Income tab
// refused for its pay period. On SQLite and on the MariaDB server, driven
// offscreen by object name with scripted message answers.
#include "intake/IntakeFormFixture.h"
#include "intake/IntakeCalculations.h"
#include "outcomes/frmPlacement.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/MessageState.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kClient = QStringLiteral("123456789");
constexpr int kJob = 20;

// Every money box: its screen, tab, box, and where it is stored.
struct MoneyBox {
    const char* screen;
    int tab;
    const char* box;
    const char* column;
    const char* table;
};
const MoneyBox kBoxes[] = {
    {"frmIntake", 4, "txtSSDI", "SSDI", "Income"},        {"frmIntake", 4, "txtPension", "Pension", "Income"},
    {"frmIntake", 4, "txtSSI", "SSI", "Income"},          {"frmIntake", 4, "txtVA", "VA", "Income"},
    {"frmIntake", 4, "txtADFC", "ADFC", "Income"},        {"frmIntake", 4, "txtWComp", "WComp", "Income"},
    {"frmIntake", 4, "txtOther", "Other", "Income"},      {"frmIntake", 4, "txtGA", "GA", "Income"},
    {"frmIntake", 7, "txtSalary", "Salary", "Employers"}, {"frmPlacement", 1, "txtSalary", "Salary", "Employers"},
};

// The client of the long name, with an Income row of 100.00 in every
// source and a current job paying 10.00 by the hour, 5 days of 8 hours; a
// job placement plan, so that the placement screen opens for her.
void AddRows(Connection& c)
{
    for (const char* table : {"Placements", "Employers", "Income", "VSPEPJDP", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES (?, 1, ?, ?, 'F')"),
              {kClient, QStringLiteral("Maria Guadalupe"), QStringLiteral("Rodriguez-Villanueva")});
    c.Execute(QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, Pension, SSI, VA, ADFC, WComp, Other, GA) "
                             "VALUES (?, 100, 100, 100, 100, 100, 100, 100, 100)"),
              {kClient});
    c.Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, Salary, SalaryRate, "
                             "DaysPerWeek, HoursPerDay) VALUES (?, ?, ?, ?, 10, 1, 5, 8)"),
              {kJob, kClient, QStringLiteral("Café Niño 🌮 Cooperative"), QDate(2019, 3, 1)});
    c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (?, 4, ?, 1)"),
              {kClient, QDate(2024, 1, 10)});
}

QVariant Stored(const MoneyBox& box)
{
    const bool job = QLatin1String(box.table) == QLatin1String("Employers");
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + QString::fromLatin1(box.column) + QStringLiteral(" FROM ") + QString::fromLatin1(box.table)
                + (job ? QStringLiteral(" WHERE EmployerID = ?") : QStringLiteral(" WHERE SocSecNo = ?")),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {job ? QVariant(kJob) : QVariant(kClient)});
    return rs.Eof() ? QVariant() : rs.Value(QString::fromLatin1(box.column));
}

// Whether a one-line box shows its whole text in a type of at least 7 points.
bool ShowsWhole(QLineEdit* box)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->width() - 2 * frame - 4 >= box->fontMetrics().horizontalAdvance(box->text()) && box->font().pointSizeF() >= 7;
}

} // namespace

class TestMoneyBoxes : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<RecordForm> m_form;

    // The box's screen opened on the client, its tab in modify mode.
    QLineEdit* OpenForModify(const MoneyBox& box)
    {
        TestSession().gCurrentSocSecNo = kClient;
        if (QLatin1String(box.screen) == QLatin1String("frmIntake"))
            m_form = intake_test::OpenIntakeForm();
        else
            m_form = ShowForm<frmPlacement>();
        if (!QTest::qWaitForWindowActive(m_form.get()))
            qWarning("form not active");
        m_form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(box.tab);
        intake_test::Command(m_form.get(), "mnuModify");
        return Box(m_form.get(), box.box);
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        m_connect = StartFormTest(m_backend, QStringLiteral("money_boxes"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }
    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        AddRows(*TestSession().gDataConnection);
        gIntakeRecordset = std::make_unique<Recordset>();
        TestSession().gUserAccess = {9, 0};
        TestSession().gUserID = 1;
        TestSession().gCurrentSocSecNo.clear();
        ResetFormState();
    }
    void cleanup()
    {
        m_form.reset();
        UnloadScreens();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // What a money box stores is what it shows: a fraction of a cent is
    // refused naming the box, with nothing written; a negative amount,
    // typed with a minus sign or in parentheses, is saved and shown as its
    // absolute value; the ceiling holds for an income, and a salary by the
    // hour is held to what makes a monthly wage the Income tab can show.
    void storedIsShown_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // its start; empty: saved
        QTest::addColumn<QString>("shown");    // after Save
        for (int i = 0; i < int(std::size(kBoxes)); ++i) {
            const MoneyBox& b = kBoxes[i];
            const QByteArray name = QByteArray(b.screen) + ' ' + b.box + ": ";
            const bool salary = QLatin1String(b.column) == QLatin1String("Salary");
            for (const char* fraction : {"12.345", "0.005", "$1,234.5678"})
                QTest::newRow(name + fraction) << i << QString::fromLatin1(fraction)
                                               << u'\'' + QString::fromLatin1(fraction)
                        + QStringLiteral("' is not an amount in dollars and cents.\r\nPlease enter the ")
                                               << QString::fromLatin1(fraction);
            QTest::newRow(name + "-25") << i << "-25" << "" << "$25.00";
            QTest::newRow(name + "(25.00)") << i << "(25.00)" << "" << "$25.00";
            QTest::newRow(name + "-$1,234.56") << i << "-$1,234.56" << "" << "$1,234.56";
            QTest::newRow(name + "12.30") << i << "12.30" << "" << "$12.30";
            if (salary)
                QTest::newRow(name + "9999999.99 per hour")
                    << i << "9999999.99"
                    << "'$9,999,999.99' per Hour is too large for the "
                    << "9999999.99";
            else
                QTest::newRow(name + "9999999.99") << i << "9999999.99" << "" << "$9,999,999.99";
            QTest::newRow(name + "beyond the ceiling")
                << i << "-10000000" << "'-10000000' is too large for the " << "-10000000";
        }
    }
    void storedIsShown()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const MoneyBox& b = kBoxes[box];
        const QVariant before = Stored(b);
        ScriptedMessages messages;
        QLineEdit* amount = OpenForModify(b);
        QVERIFY(amount);
        Type(m_form.get(), b.box, typed);
        intake_test::Command(m_form.get(), "mnuSave");
        QCOMPARE(amount->text(), shown);
        if (!message.isEmpty()) {
            QCOMPARE(messages.Prompts().size(), 1);
            QVERIFY2(messages.Prompts().first().startsWith(message), qPrintable(messages.Prompts().first()));
            QCOMPARE(QApplication::focusWidget(), amount);
            QCOMPARE(Stored(b), before);  // nothing written
            if (message.contains(QLatin1String(" per Hour ")))  // the largest pay of the period, for 5 days of 8 hours
                QVERIFY(messages.Prompts().first().endsWith(
                    QStringLiteral(": its monthly wage would be more than $9,999,999.99.\r\n"
                                   "Please enter no more than $57,736.72 per Hour.")));
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList());
        const QVariant stored = Stored(b);
        QCOMPARE(FormatMoney(stored), shown);  // stored to the cent, as shown
        QCOMPARE(QString::number(stored.toDouble(), 'f', 4), QString::number(AmountOf(shown), 'f', 4));
    }

    // A negative amount stored by an older release shows in parentheses and
    // lowers the total; the row saved again (its duration changed), it is
    // stored as its absolute value, as the box's text reads.
    void olderNegativeShowsInParentheses()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Income SET Pension = -25"));
        ScriptedMessages messages;
        QLineEdit* pension = OpenForModify(kBoxes[1]);
        QCOMPARE(pension->text(), QStringLiteral("($25.00)"));
        // 10.00 x 40 x 4.33 = 1,732.00, seven sources of 100.00, less 25.00.
        QCOMPARE(Box(m_form.get(), "txtTotalIncome")->text(), QStringLiteral("$2,407.00"));
        Type(m_form.get(), "txtPensionLong", QStringLiteral("since 1998"));
        intake_test::Command(m_form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(kBoxes[1]).toDouble(), 25.0);
        QCOMPARE(Box(m_form.get(), "txtTotalIncome")->text(), QStringLiteral("$2,457.00"));
    }

    // The largest hourly pay a full-time job takes gives a monthly wage that
    // the Income tab shows whole, and so does the total of every source at
    // the ceiling, in a type no smaller than 7 points.
    void largestWageFitsTheIncomeTab()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Income SET SSDI = 9999999.99, Pension = 9999999.99, SSI = 9999999.99, "
                                                "VA = 9999999.99, ADFC = 9999999.99, WComp = 9999999.99, Other = 9999999.99, "
                                                "GA = 9999999.99"));
        ScriptedMessages messages;
        QLineEdit* salary = OpenForModify(kBoxes[8]);
        Type(m_form.get(), "txtSalary", QStringLiteral("57736.72"));
        intake_test::Command(m_form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(salary->text(), QStringLiteral("$57,736.72"));
        m_form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QLineEdit* wages = Box(m_form.get(), "txtWages");
        QLineEdit* total = Box(m_form.get(), "txtTotalIncome");
        QCOMPARE(wages->text(), QStringLiteral("$9,999,999.90"));
        QCOMPARE(total->text(), QStringLiteral("$89,999,999.82"));
        for (QLineEdit* box : {wages, total, Box(m_form.get(), "txtSSDI"), Box(m_form.get(), "txtPension")})
            QVERIFY2(ShowsWhole(box), qPrintable(box->objectName() + u' ' + box->text()));
        if (m_backend == QLatin1String("sqlite"))
            m_form->grab().save(QDir::temp().filePath(QStringLiteral("income-largest-wage.png")));
        // Amounts stand in one type size in both columns.
        QCOMPARE(Box(m_form.get(), "txtPension")->font().pointSizeF(), Box(m_form.get(), "txtSSDI")->font().pointSizeF());
    }

private:
    static double AmountOf(const QString& shown)
    {
        platform::Money value;
        return AmountValue(shown, &value) ? platform::MoneyAsDouble(value) : -1;
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestMoneyBoxes)
#include "tst_money_boxes.moc"
