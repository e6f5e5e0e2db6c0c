// The typed boxes of the program's own screens, by their kind, over the
// shipped databases on SQLite and on the MariaDB server: money boxes keep
// every cent within the one money ceiling, whole-number boxes refuse a
// fraction, hours and counts keep to what a week, a month or a count can
// hold, a number box takes the range its column is declared with, a ZIP
// box holds a ZIP code. Each refusal names the box and stores nothing; a
// paste longer than its box is cut and told; every plan date box tells a
// mistyped date when it is left; a duplicate office names the office.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "forms/template/RecordForm.h"
#include "reference/frmContracts.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/MessageBoxDialog.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kClient = QStringLiteral("111223333");
const QString kClientName = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe");

// One client with her income, a job and a plan of each kind, and a district
// with a branch; as a site keeps them.
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, EnteredBy, EntryDate, Dependents, ZIP) VALUES ('111223333', 1, 'Maria Guadalupe', 'Rodriguez-Villanueva', 'F', 1, #01/02/2020#, 2, '78501');
INSERT INTO Income (SocSecNo, SSDI, SSDILong, Pension, GA) VALUES ('111223333', 850.25, '3 years', 0, 0);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, SalaryRate, DaysPerWeek, HoursPerDay, Salary, EmployerZIP) VALUES (1, '111223333', 'Valley Citrus Packing Cooperative', #05/01/2019#, 1, 5, 8, 12.5, '78501');
INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, HrsPerMonth) VALUES ('111223333', 3, #01/10/2024#, 1, 6, 24);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, HrsPerMonth) VALUES ('111223333', 4, #01/10/2024#, 1, 6, 24);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, HrsPerMonth) VALUES ('111223333', 1, #01/10/2024#, 1, 6, 24);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, HrsPerMonth) VALUES ('111223333', 6, #01/10/2024#, 1, 6, 24);
INSERT INTO Districts (DistNo, BranchNo, DistName, ZIP) VALUES (10, 0, 'Northeast Regional District Office of Vocational Rehabilitation', '78501');
INSERT INTO Districts (DistNo, BranchNo, DistName, ZIP) VALUES (10, 3, 'Lower Rio Grande Valley Branch', '78520');
)sql";

// The screen as the user sees it with the last message box over it, saved
// for a look (on the file database only: the server's is the same).
void SaveScreenWithMessage(QWidget* form, const ScriptedMessages& messages, const QString& backend, const char* file)
{
    if (backend != QLatin1String("sqlite") || messages.Shown().isEmpty())
        return;
    QPixmap screen = form->grab();
    const std::unique_ptr<QMessageBox> box = platform::BuildMessageBox(messages.Shown().last());
    box->adjustSize();
    const QPixmap shown = box->grab();
    QPainter painter(&screen);
    painter.drawPixmap((screen.width() - shown.width()) / 2, (screen.height() - shown.height()) / 2, shown);
    painter.end();
    screen.save(QDir::temp().filePath(QLatin1String(file)));
}

QTabWidget* Tabs(QWidget* form) { return form->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }

// Every money box, an income or a salary, takes amounts up to one ceiling
// (a negative amount typed stands for its absolute value).
const QString kMoneyRange = QStringLiteral("Please enter an amount from $0.00 to $9,999,999.99.");
const QString kSalaryRange = kMoneyRange;

QString TooLarge(const char* typed, const char* box, const QString& range)
{
    return QStringLiteral("'%1' is too large for the %2\r\n").arg(QLatin1String(typed), QLatin1String(box)) + range;
}
QString TooSmall(const char* typed, const char* box, const QString& range)
{
    return QStringLiteral("'%1' is too small for the %2\r\n").arg(QLatin1String(typed), QLatin1String(box)) + range;
}
QString NotWhole(const char* typed, const char* box)
{
    return QStringLiteral("'%1' is not a whole number\r\nPlease enter a whole number for the %2")
        .arg(QLatin1String(typed), QLatin1String(box));
}
QString NotZip(const char* typed, const char* box)
{
    return QStringLiteral("'%1' is not a ZIP code.\r\nPlease enter the %2 as 5 digits, such as 95814, or as 9 digits, "
                          "such as 95814-1234.")
        .arg(QLatin1String(typed), QLatin1String(box));
}

} // namespace

class TestScreenBoxes : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    QString m_control;
    std::unique_ptr<RecordForm> m_own;  // a screen made here, not by the registry

    // The screen loaded as the registry makes it, for the client, shown as
    // the active window, with the client chosen where it lists clients.
    RecordForm* Open(const QString& name, int tab)
    {
        TestSession().gCurrentSocSecNo = kClient;
        RecordForm* form = nullptr;
        if (name == QLatin1String("frmContracts")) {
            // As the report menu opens it: for the OST contract.
            m_own = std::make_unique<frmContracts>(TestSession(), 1);
            form = m_own.get();
        } else {
            form = qobject_cast<RecordForm*>(ScreenRegistry::Load(name));
        }
        if (!form)
            return nullptr;
        form->Form_Load();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("%s not active", qPrintable(name));
        if (auto* clients = form->findChild<QComboBox*>(QStringLiteral("cboClients")))
            clients->setCurrentIndex(clients->findText(kClientName));
        // Where the screen lists several plans, the user chooses the client's.
        if (auto* plans = form->findChild<QComboBox*>(QStringLiteral("cboServicePlan")); plans && plans->currentIndex() < 0)
            for (int plan : {4, 6})
                if (plans->findData(plan) >= 0)
                    plans->setCurrentIndex(plans->findData(plan));
        if (tab > 0)
            Tabs(form)->setCurrentIndex(tab);
        return form;
    }
    void Close(const QString& name)
    {
        m_own.reset();
        ScreenRegistry::Unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseIntakeRecordsets();
    }
    QVariant Stored(const QString& sql)
    {
        Recordset rs;
        rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        return rs.Eof() ? QVariant() : rs.Value(0);
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();
        gExeName = QStringLiteral("Intake");
        m_connect = FixtureConnection(m_backend, QStringLiteral("screenboxes_data"),
                                      ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        QVERIFY2(!m_connect.isEmpty(), "no MariaDB test server");
        TestSession().gDataConnect = m_connect;
        SetSQLGlobals(TestSession().gDataConnect);
        m_control = FixtureConnection(m_backend, QStringLiteral("screenboxes_control"), ControlStatements(), m_folder);
        TestSession().gUserAccess = {static_cast<int>(UserType::Administrator), 0};
        TestSession().gUserID = 1;
        TestSession().gUserFullName = QStringLiteral("Ada Admin");
        RegisterScreens(TestSession());
    }

    // The databases open afresh for each row: a screen that ends closes them.
    void init()
    {
        OpenDataConnection(m_connect);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(m_control);
    }

    void cleanupTestCase()
    {
        UnloadScreens();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
    }

    // Each number box of each screen, typed over in a stored row (or a new
    // employer): what its kind refuses is told naming the box, with the
    // focus on it and nothing stored; what it takes is stored as typed.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("sql");      // the stored value
        QTest::addColumn<QVariant>("stored");  // no value: no row

        const QString ssdi = QStringLiteral("SELECT SSDI FROM Income WHERE SocSecNo = '111223333'");
        QTest::newRow("income beyond the ceiling")
            << "frmIntake" << 4 << "modify" << "txtSSDI" << "123456789012345.67"
            << TooLarge("123456789012345.67", "SSDI Income", kMoneyRange) << ssdi << QVariant(850.25);
        QTest::newRow("income a cent beyond") << "frmIntake" << 4 << "modify" << "txtSSDI" << "$10,000,000.00"
                                              << TooLarge("$10,000,000.00", "SSDI Income", kMoneyRange) << ssdi
                                              << QVariant(850.25);
        QTest::newRow("income at the ceiling")
            << "frmIntake" << 4 << "modify" << "txtSSDI" << "$9,999,999.99" << "" << ssdi << QVariant(9999999.99);
        QTest::newRow("pension to the cent") << "frmIntake" << 4 << "modify" << "txtPension" << "1234567.89" << ""
                                             << "SELECT Pension FROM Income WHERE SocSecNo = '111223333'"
                                             << QVariant(1234567.89);

        const QString dependents = QStringLiteral("SELECT Dependents FROM Intake WHERE SocSecNo = '111223333'");
        const QString shortRange = QStringLiteral("Please enter a number from 0 to 32,767");
        QTest::newRow("dependents beyond a short") << "frmIntake" << 1 << "modify" << "txtDependents" << "40000"
                                                   << TooLarge("40000", "Number of Dependents", shortRange)
                                                   << dependents << QVariant(2);
        QTest::newRow("fewer than no dependents") << "frmIntake" << 1 << "modify" << "txtDependents" << "-1"
                                                  << TooSmall("-1", "Number of Dependents", shortRange) << dependents
                                                  << QVariant(2);
        QTest::newRow("dependents") << "frmIntake" << 1 << "modify" << "txtDependents" << "4" << "" << dependents
                                    << QVariant(4);

        const QString jobHours = QStringLiteral("SELECT HoursPerDay FROM Employers WHERE EmployerID = 1");
        QTest::newRow("job hours, a fraction") << "frmIntake" << 7 << "modify" << "txtHoursPerDay" << "7.5"
                                               << NotWhole("7.5", "Hours Worked per Day") << jobHours << QVariant(8);
        QTest::newRow("job salary beyond the ceiling")
            << "frmIntake" << 7 << "modify" << "txtSalary" << "123456789012345.67"
            << TooLarge("123456789012345.67", "Salary", kSalaryRange)
            << "SELECT Salary FROM Employers WHERE EmployerID = 1" << QVariant(12.5);

        // A new employer of the placement, saved with the presets of 5 days of 8 hours.
        const QString placed = QStringLiteral("SELECT %1 FROM Employers WHERE EmployerName = 'Okonkwo-Lindqvist Home Care'");
        QTest::newRow("placement hours, a fraction")
            << "frmPlacement" << 1 << "new" << "txtHoursPerDay" << "7.5" << NotWhole("7.5", "Hours Worked per Day")
            << placed.arg(QLatin1String("HoursPerDay")) << QVariant();
        QTest::newRow("placement days, a fraction")
            << "frmPlacement" << 1 << "new" << "txtDaysPerWeek" << "2.5" << NotWhole("2.5", "Days Worked per Week")
            << placed.arg(QLatin1String("DaysPerWeek")) << QVariant();
        QTest::newRow("placement salary beyond the ceiling")
            << "frmPlacement" << 1 << "new" << "txtSalary" << "123456789012345.67"
            << TooLarge("123456789012345.67", "Salary", kSalaryRange) << placed.arg(QLatin1String("Salary"))
            << QVariant();
        QTest::newRow("placement hours") << "frmPlacement" << 1 << "new" << "txtHoursPerDay" << "6" << ""
                                         << placed.arg(QLatin1String("HoursPerDay")) << QVariant(6);

        const QString monthRange = QStringLiteral("Please enter a number from 0 to 744");
        for (const char* plan : {"frmVSPEPJDP", "frmVSPOST", "frmVSPJAR", "frmVSPCAST"}) {
            const QString table = QLatin1String(plan).mid(3);
            const QString month = QStringLiteral("SELECT HrsPerMonth FROM %1 WHERE SocSecNo = '111223333'").arg(table);
            const QByteArray name(plan);
            QTest::newRow(name + " month of a long") << plan << 0 << "modify" << "txtHrsPerMonth" << "2147483647"
                                                     << TooLarge("2147483647", "Approximate Hours per Month", monthRange)
                                                     << month << QVariant(24);
            QTest::newRow(name + " an hour beyond a month")
                << plan << 0 << "modify" << "txtHrsPerMonth" << "745"
                << TooLarge("745", "Approximate Hours per Month", monthRange) << month << QVariant(24);
            QTest::newRow(name + " a whole month") << plan << 0 << "modify" << "txtHrsPerMonth" << "744" << "" << month
                                                   << QVariant(744);
        }
        QTest::newRow("week hours beyond a week")
            << "frmVSPOST" << 0 << "modify" << "txtHrsPerWeek" << "169"
            << TooLarge("169", "Approximate Hours per Week", QStringLiteral("Please enter a number from 0 to 168"))
            << "SELECT HrsPerWeek FROM VSPOST WHERE SocSecNo = '111223333'" << QVariant(6);

        const QString goal = QStringLiteral("SELECT MIN(%1) FROM Contracts");
        QTest::newRow("negative client goal")
            << "frmContracts" << 0 << "modify" << "txtCSCTotalClients" << "-5"
            << TooSmall("-5", "CSC Total Clients", QStringLiteral("Please enter a number from 0 to 2,147,483,647"))
            << goal.arg(QLatin1String("CSCTotalClients")) << QVariant(0);
    }
    void numberBoxes()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sql);
        QFETCH(QVariant, stored);
        const QVariant before = Stored(sql);
        ScriptedMessages messages;
        QPointer<RecordForm> form = Open(screen, tab);
        QVERIFY(form);
        QVERIFY2(Click(form, command.toLatin1().constData()), qPrintable(messages.Prompts().join(u'|')));
        if (command == QLatin1String("new"))
            Type(form, "txtEmployerName", QStringLiteral("Okonkwo-Lindqvist Home Care"));
        Type(form, box.toLatin1().constData(), typed);
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QByteArray row = QTest::currentDataTag();
        if (row == "income beyond the ceiling" || row == "placement days, a fraction" || row == "dependents beyond a short"
            || row == "frmVSPEPJDP month of a long" || row == "negative client goal")
            SaveScreenWithMessage(form, messages, m_backend, (row.replace(' ', '-') + ".png").constData());
        if (row == "income at the ceiling" && m_backend == QLatin1String("sqlite"))
            form->grab().save(QDir::temp().filePath(QStringLiteral("income-at-the-ceiling.png")));
        const QVariant now = Stored(sql);
        if (stored.isNull())
            QVERIFY2(now.isNull(), qPrintable(now.toString()));
        else
            QCOMPARE(QString::number(now.toDouble(), 'f', 2), QString::number(stored.toDouble(), 'f', 2));
        if (!message.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(form, box.toLatin1().constData())));
            QCOMPARE(Box(form, box.toLatin1().constData())->text(), typed);
            QCOMPARE(Stored(sql), before);
        }
        Close(screen);
        // What was stored goes back, for the rows after.
        if (message.isEmpty())
            TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Employers WHERE EmployerID <> 1"));
    }

    // Save with several boxes wrong tells the first in the order the Tab
    // key walks the form, its ZIP above the pay included, and puts the
    // focus there (a range of days or hours is told alone); each box put
    // right, Save tells the next, then stores.
    void refusalsInTabOrder()
    {
        struct Wrong {
            const char* box;
            const char* typed;
            QString message;
            const char* right;
        };
        const Wrong wrong[] = {
            {"txtEmployerZIP", "ab'c", NotZip("ab'c", "Employer's Zipcode"), "78501"},
            {"txtSupervisorPhone", "555-CALL",
             QStringLiteral("'555-CALL' is not a phone number.\r\n"
                            "Please enter the Supervisor's Phone Number in digits, such as (555) 123-4567."),
             "(956) 555-0142"},
            {"txtSalary", "12.345",
             QStringLiteral("'12.345' is not an amount in dollars and cents.\r\nPlease enter the Salary to the cent, such as $12.35."),
             "12.35"},
            {"txtDaysPerWeek", "9", QStringLiteral("Days Worked per Week must be in the range of  1 to 7 days"), "5"},
            {"txtHoursPerDay", "30", QStringLiteral("Hours Worked per Day must be in the range of  1 to 24 hours"), "8"},
        };
        ScriptedMessages messages;
        QPointer<RecordForm> form = Open(QStringLiteral("frmIntake"), 7);
        QVERIFY(form);
        QVERIFY(Click(form, "modify"));
        // Typed from the foot of the form up: the order of typing tells nothing.
        for (int i = int(std::size(wrong)) - 1; i >= 0; --i)
            Type(form, wrong[i].box, QString::fromUtf8(wrong[i].typed));
        QStringList told;
        for (const Wrong& w : wrong) {
            QVERIFY(Click(form, "save"));
            told << w.message;
            QCOMPARE(messages.Prompts(), told);
            if (!w.message.contains(QLatin1String("must be in the range")))
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(form, w.box)));
            if (QLatin1String(w.box) == QLatin1String("txtEmployerZIP"))
                SaveScreenWithMessage(form, messages, m_backend, "refused-in-tab-order.png");
            Type(form, w.box, QString::fromUtf8(w.right));
        }
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), told);
        QCOMPARE(Stored(QStringLiteral("SELECT Salary FROM Employers WHERE EmployerID = 1")).toDouble(), 12.35);
        Close(QStringLiteral("frmIntake"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = 12.5, SupervisorPhone = NULL WHERE EmployerID = 1"));
    }

    // A ZIP box holds 5 or 9 digits on every screen: stored as the box
    // shows it, or refused naming the box.
    void zipBoxes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("stored");
        const QString client = QStringLiteral("SELECT ZIP FROM Intake WHERE SocSecNo = '111223333'");
        const QString job = QStringLiteral("SELECT EmployerZIP FROM Employers WHERE EmployerID = 1");
        const QString district = QStringLiteral("SELECT ZIP FROM Districts WHERE DistNo = 10 AND BranchNo = 0");
        const QString branch = QStringLiteral("SELECT ZIP FROM Districts WHERE DistNo = 10 AND BranchNo = 3");
        QTest::newRow("client, quote and dashes") << "frmIntake" << 1 << "txtZIP" << "ab'c;--"
                                                  << NotZip("ab'c;--", "Client Zipcode") << client << "78501";
        QTest::newRow("client, nine digits") << "frmIntake" << 1 << "txtZIP" << "785011234" << "" << client
                                             << "78501-1234";
        QTest::newRow("job, quote and dashes") << "frmIntake" << 7 << "txtEmployerZIP" << "ab'c;--"
                                               << NotZip("ab'c;--", "Employer's Zipcode") << job << "78501";
        QTest::newRow("job, four digits") << "frmIntake" << 7 << "txtEmployerZIP" << "7850"
                                          << NotZip("7850", "Employer's Zipcode") << job << "78501";
        QTest::newRow("district, quote and dashes") << "frmDistricts" << 0 << "txtZIP" << "ab'c;--"
                                                    << NotZip("ab'c;--", "Zipcode") << district << "78501";
        QTest::newRow("district, five digits") << "frmDistricts" << 0 << "txtZIP" << "78539" << "" << district << "78539";
        QTest::newRow("branch, six digits") << "frmDistricts" << 1 << "txtBranchZIP" << "785201"
                                            << NotZip("785201", "Zipcode") << branch << "78520";
    }
    void zipBoxes()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sql);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        QPointer<RecordForm> form = Open(screen, tab);
        QVERIFY(form);
        QVERIFY(Click(form, "modify"));
        Type(form, box.toLatin1().constData(), typed);
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (QByteArray(QTest::currentDataTag()) == "job, quote and dashes")
            SaveScreenWithMessage(form, messages, m_backend, "zip-refused.png");
        QCOMPARE(Stored(sql).toString(), stored);
        Close(screen);
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Intake SET ZIP = '78501'"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Districts SET ZIP = '78501' WHERE BranchNo = 0"));
    }

    // A paste longer than its box keeps what the column holds, counted in
    // characters as the column counts them (an emoji is one), never half a
    // character nor a letter without its accent, and the user is told the
    // figure stored; a paste that fits is kept whole.
    void pasteLongerThanTheBox_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("messages");
        const QString fits = QStringLiteral("Zoë's café 😀, Rodriguez-Villanueva");
        QTest::newRow("fits") << fits << fits << QStringList();
        // 49 characters before the emoji: the 50th would be half of it.
        const QString longName = QStringLiteral("Rodriguez-Villanueva Landscaping and Tree Service ") + QStringLiteral("Zoë's café 😀");
        QTest::newRow("longer") << longName << longName.left(50)
                                << QStringList{QStringLiteral("The pasted text is longer than the Employer's Name holds.\r\n"
                                                              "It was cut to 50 characters: please check its end.")};
        // The 50th character an emoji: the column holds it whole.
        const QString emojiAtTheEdge = QString(49, u'x') + QStringLiteral("😀 and more");
        QTest::newRow("emoji at the edge")
            << emojiAtTheEdge << QString(49, u'x') + QStringLiteral("😀")
            << QStringList{QStringLiteral("The pasted text is longer than the Employer's Name holds.\r\n"
                                          "It was cut to 50 characters: please check its end.")};
        // The 50th character a letter whose accent is the 51st: both stay out.
        const QString accentAtTheEdge = QString(49, u'x') + QStringLiteral("e\u0301 and more");
        QTest::newRow("combining accent at the edge")
            << accentAtTheEdge << QString(49, u'x')
            << QStringList{QStringLiteral("The pasted text is longer than the Employer's Name holds.\r\n"
                                          "It was cut to 49 characters: please check its end.")};
        // Fifty emoji fill the column, a hundred units of the screen's text.
        QString emoji;
        for (int i = 0; i < 60; ++i)
            emoji += QStringLiteral("🌮");
        QTest::newRow("emoji to the limit")
            << emoji << emoji.left(100)
            << QStringList{QStringLiteral("The pasted text is longer than the Employer's Name holds.\r\n"
                                          "It was cut to 50 characters: please check its end.")};
        QString accents;  // "José " ten times: 60 characters
        for (int i = 0; i < 10; ++i)
            accents += QStringLiteral("Jose\u0301 ");
        QTest::newRow("combining accents to the limit")
            << accents << accents.left(50)
            << QStringList{QStringLiteral("The pasted text is longer than the Employer's Name holds.\r\n"
                                          "It was cut to 50 characters: please check its end.")};
    }
    void pasteLongerThanTheBox()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QStringList, messages);
        ScriptedMessages shown;
        QPointer<RecordForm> form = Open(QStringLiteral("frmIntake"), 7);
        QVERIFY(form);
        QVERIFY(Click(form, "modify"));
        QLineEdit* name = Box(form, "txtEmployerName");
        name->setFocus();
        name->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown.Prompts(), messages);
        QCOMPARE(name->text(), kept);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        if (!messages.isEmpty())
            SaveScreenWithMessage(form, shown, m_backend, "paste-cut-notice.png");
        QVERIFY(Click(form, "save"));
        QVERIFY2(shown.Prompts() == messages, qPrintable(shown.Prompts().join(u'|')));
        QCOMPARE(Stored(QStringLiteral("SELECT EmployerName FROM Employers WHERE EmployerID = 1")).toString(), kept);
        Close(QStringLiteral("frmIntake"));
    }

    // Every plan date box tells a mistyped date as it is left, keeps the
    // text and the focus; Save refuses it again and stores nothing.
    void planDateBoxes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("EPJDP vision assessment") << "frmVSPEPJDP" << 1 << "txtSDMVisionAssessmentDate" << "13/01/2024";
        QTest::newRow("CAST vision assessment") << "frmVSPCAST" << 1 << "txtSDMVisionAssessmentDate" << "02/30/2024";
        QTest::newRow("OST entry date") << "frmVSPOST" << 0 << "txtEntryDate" << "13/01/2024";
        QTest::newRow("JAR entry date") << "frmVSPJAR" << 0 << "txtEntryDate" << "00/00/0000";
    }
    void planDateBoxes()
    {
        QFETCH(QString, screen);
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        const QString message = u'\'' + typed + QStringLiteral("' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.");
        ScriptedMessages messages;
        QPointer<RecordForm> form = Open(screen, tab);
        QVERIFY(form);
        QVERIFY(Click(form, "modify"));
        QLineEdit* date = Box(form, box.toLatin1().constData());
        Type(form, box.toLatin1().constData(), typed);
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(date->text(), typed);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        if (screen == QLatin1String("frmVSPEPJDP"))
            SaveScreenWithMessage(form, messages, m_backend, "plan-date-refused.png");
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), (QStringList{message, message}));
        QCOMPARE(form->RecordModeOf(tab), qint16(ModeModify));
        Close(screen);
    }

    // A branch number the district has already is refused naming the
    // district and the branch, never with the database's own text.
    void duplicateBranchNamed()
    {
        ScriptedMessages messages;
        QPointer<RecordForm> form = Open(QStringLiteral("frmDistricts"), 1);
        QVERIFY(form);
        QVERIFY(Click(form, "new"));
        Type(form, "txtBranchNo", QStringLiteral("3"));
        Type(form, "txtBranchName", QStringLiteral("Lower Rio Grande Valley Branch Annex"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Branch 3 of District 10 already exists.\r\n\r\n"
                                            "Adding this record would cause a duplicate record to be added to the database.\r\n"
                                            "Add Canceled:  Unable to save information")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(form, "txtBranchNo")));
        QCOMPARE(form->RecordModeOf(1), qint16(ModeNew));
        SaveScreenWithMessage(form, messages, m_backend, "duplicate-branch.png");
        QCOMPARE(Stored(QStringLiteral("SELECT COUNT(*) FROM Districts WHERE DistNo = 10")).toInt(), 2);
        Close(QStringLiteral("frmDistricts"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestScreenBoxes)
#include "tst_screen_boxes.moc"
