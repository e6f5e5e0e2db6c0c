// The contract goals screen over the shipped databases, on SQLite and on the
// MariaDB server: the goals of each service saved and read back, the goals
// the columns cannot hold refused with the focus on their box, a save that
// meets another workstation's change, the commands by user type, and the
// screen shown by report building before a contract report.
#include "reports/base/ReportFrame.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmContracts.h"
#include "reference/frmContractsData.h"
#include "reportmenu/PrintReports.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace platform;
using namespace report;

namespace {

// A service's row as stored: contract number, total goal, monthly goal.
QString StoredRow(int serviceId)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ContractNumber, CSCTotalClients, CSCClientsMonth FROM Contracts WHERE ServiceID = ?"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {serviceId});
    if (rs.Eof())
        return QStringLiteral("<no row>");
    QStringList values{rs.Value(0).toString()};
    for (int goal : {1, 2})
        values << (rs.Value(goal).isNull() ? QStringLiteral("<null>") : QString::number(rs.Value(goal).toLongLong()));
    return values.join(u',');
}

// A report layout that notes, as the report starts, which service it was asked
// for, whether the contract screen is still shown and the goals then stored.
class ContractProbe : public ReportFrame {
public:
    ContractProbe() : ReportFrame(QStringLiteral("rptContractProbe"), StartKind::LogoOnly)
    {
        Section* header = SetReportHeader(1800);
        AddLogoAndTitle(*header, 10800);
        SetDetail(300)->AddLabel(QStringLiteral("lblBody"), QStringLiteral("Body"), 0, 0, 2000, 255);
    }
    QStringList* seen = nullptr;
    bool ReportStart() override
    {
        QWidget* screen = ScreenRegistry::Find(QStringLiteral("frmContracts"));
        *seen << QString::number(Request.serviceID)
              << (screen && screen->isVisible() ? QStringLiteral("shown") : QStringLiteral("left"))
              << StoredRow(Request.serviceID);
        return ReportFrame::ReportStart();
    }
};

} // namespace

class TestContracts : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmContracts> Open(int serviceId)
    {
        return ShowForm<frmContracts>(serviceId);
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("contracts_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        TestSession().gDataConnection->Execute(
            QStringLiteral("UPDATE Contracts SET CSCTotalClients = 100 * ServiceID, CSCClientsMonth = 10 * ServiceID"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Contracts SET ContractNumber = ? WHERE ServiceID = 1"), {QStringLiteral("OST-7")});
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Contracts SET ContractNumber = ? WHERE ServiceID = 2"), {QStringLiteral("EP-9")});
        TestSession().gUserAccess[0] = 9;
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        gContractsRecordset.Close();
        TestSession().gDataConnection.reset();
        gReportLayoutFactory = nullptr;
        gShowReportOverride = nullptr;
    }

    // The goals of either service are saved as whole numbers (an empty box
    // as 0) and shown again; the contract number
    // goes back unchanged and the other service's row is left alone.
    void savesGoals_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("other");
        QTest::newRow("OST") << 1 << "240" << "20" << "OST-7,240,20" << "OST" << "EP-9,200,20";
        QTest::newRow("EPJDP") << 2 << "36" << "3" << "EP-9,36,3" << "EPJDP" << "OST-7,100,10";
        QTest::newRow("empty and none") << 2 << "" << "0" << "EP-9,0,0" << "EPJDP" << "OST-7,100,10";
        QTest::newRow("largest whole number") << 1 << "2147483647" << "2147483647" << "OST-7,2147483647,2147483647" << "OST"
                                              << "EP-9,200,20";
    }
    void savesGoals()
    {
        QFETCH(int, service);
        QFETCH(QString, total);
        QFETCH(QString, month);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, other);
        ScriptedMessages messages;
        auto form = Open(service);
        QCOMPARE(form->windowTitle(), QStringLiteral("Department of Rehabilitation Contracts"));
        QCOMPARE(Box(form.get(), "txtServiceType")->text(), shown);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(Box(form.get(), "txtCSCTotalClients")->isReadOnly());
        QVERIFY(Click(form.get(), "modify"));
        QVERIFY(Box(form.get(), "txtCSCTotalClients")->hasFocus());
        QVERIFY(Box(form.get(), "txtServiceType")->isReadOnly());  // never typed
        // Clicked into, it shows its prompt; its text is not selected to be typed over.
        Box(form.get(), "txtServiceType")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QVERIFY(!Box(form.get(), "txtServiceType")->hasSelectedText());
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Service Type (OST or EPJDP)"));
        Type(form.get(), "txtCSCTotalClients", total);
        Type(form.get(), "txtCSCClientsMonth", month);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StoredRow(service), stored);
        QCOMPARE(StoredRow(3 - service), other);
        // Shown again as stored, and read back by a fresh loading.
        const QStringList values = stored.split(u',');
        QCOMPARE(Box(form.get(), "txtCSCTotalClients")->text(), values.at(1));
        form.reset();
        form = Open(service);
        QCOMPARE(Box(form.get(), "txtCSCTotalClients")->text(), values.at(1));
        QCOMPARE(Box(form.get(), "txtCSCClientsMonth")->text(), values.at(2));
        QCOMPARE(Box(form.get(), "txtContractNumber")->text(), values.at(0));
    }

    // A goal the whole-number column cannot hold, below 0 (a goal counts
    // clients), or that is no number, is told; the focus goes back to its box, the screen stays in modify mode
    // with what was typed and nothing is written.
    void refusesGoal_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large") << "txtCSCTotalClients" << "2147483648"
                                   << "'2147483648' is too large for the CSC Total Clients\r\n"
                                      "Please enter a number from 0 to 2,147,483,647";
        // A goal counts clients in whole numbers: a fraction is told, not rounded.
        QTest::newRow("fraction") << "txtCSCTotalClients" << "2.5"
                                  << "'2.5' is not a whole number\r\nPlease enter a whole number for the CSC Total Clients";
        QTest::newRow("fraction past the largest") << "txtCSCTotalClients" << "2147483647.5"
                                                   << "'2147483647.5' is not a whole number\r\n"
                                                      "Please enter a whole number for the CSC Total Clients";
        QTest::newRow("too small") << "txtCSCClientsMonth" << "-2147483649"
                                   << "'-2147483649' is too small for the CSC Clients per Month\r\n"
                                      "Please enter a number from 0 to 2,147,483,647";
        QTest::newRow("far too large") << "txtCSCClientsMonth" << "99999999999"
                                       << "'99999999999' is too large for the CSC Clients per Month\r\n"
                                          "Please enter a number from 0 to 2,147,483,647";
        QTest::newRow("negative") << "txtCSCTotalClients" << "-5"
                                  << "'-5' is too small for the CSC Total Clients\r\n"
                                     "Please enter a number from 0 to 2,147,483,647";
        QTest::newRow("letters") << "txtCSCTotalClients" << "many"
                                 << "'many' is not a number\r\nPlease enter a number for the CSC Total Clients";
        QTest::newRow("number and letters") << "txtCSCClientsMonth" << "12 a month"
                                            << "'12 a month' is not a number\r\nPlease enter a number for the CSC Clients per Month";
    }
    void refusesGoal()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(1);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtCSCTotalClients", QStringLiteral("5"));
        Type(form.get(), "txtCSCClientsMonth", QStringLiteral("6"));
        Type(form.get(), box.toLatin1().constData(), typed);
        // Save straight from the box, as the toolbar or Ctrl+S does.
        QVERIFY(Click(form.get(), "save"));
        QVERIFY(!messages.Prompts().isEmpty());
        QCOMPARE(messages.Prompts().first(), message);
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), box.toLatin1().constData()));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), box.toLatin1().constData())->text(), typed);
        QCOMPARE(StoredRow(1), QStringLiteral("OST-7,100,10"));
        QVERIFY(form->isVisible());
    }

    // A goal saved at another workstation after this one began editing: the
    // template's message, the typed goal stays in modify mode and the other
    // workstation's goal stands; Cancel shows it.
    void saveMeetsAnotherWorkstation()
    {
        ScriptedMessages messages;
        auto form = Open(2);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtCSCTotalClients", QStringLiteral("55"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE Contracts SET CSCTotalClients = 77 WHERE ServiceID = 2"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                            "Your changes have not been saved. Cancel them to see the record as it is now.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtCSCTotalClients")->text(), QStringLiteral("55"));
        QCOMPARE(StoredRow(2), QStringLiteral("EP-9,77,20"));
        messages.Answer(vbYes);  // drop the typed goal
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(Box(form.get(), "txtCSCTotalClients")->text(), QStringLiteral("77"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Data entry users and administrators change the goals; the other user
    // types only return: no Modify on the toolbar or the menu, and its
    // shortcut is refused.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("changes");
        QTest::newRow("administrator") << 9 << true;
        QTest::newRow("data entry") << 3 << true;
        QTest::newRow("view only") << 7 << false;
        QTest::newRow("provider") << 1 << false;
        QTest::newRow("inactive") << 0 << false;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, changes);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        auto form = Open(1);
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("modify")) != nullptr, changes);
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("save")) != nullptr, changes);
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("return")));
        QCOMPARE(form->Menu(QStringLiteral("mnuModify"))->isVisible(), changes);
        QVERIFY(!form->Menu(QStringLiteral("mnuNew"))->isVisible());
        QVERIFY(!form->Menu(QStringLiteral("mnuDelete"))->isVisible());
        QVERIFY(!form->Menu(QStringLiteral("mnuPrint"))->isVisible());
        form->RunCommand(RecordForm::Command::Modify);
        QCOMPARE(gRecordMode[0], int(changes ? ModeModify : ModeBrowse));
        QCOMPARE(Box(form.get(), "txtCSCTotalClients")->isReadOnly(), !changes);
        QCOMPARE(messages.Prompts(),
                 changes ? QStringList() : QStringList{QStringLiteral("This menu selection is not currently available")});
    }

    // Report 24 shows the screen on the OST row and 25 on the EPJDP row; the
    // report is built once the screen has been left, with the goals saved on
    // it; a second contract report shows the screen anew on its own row.
    void shownByReportBuilding()
    {
        ReportRequest asked;  // as the main menu's report menu hands it on
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmContracts"), [] { return static_cast<QWidget*>(new frmContracts(TestSession())); });
        // The report menu that runs report building stays loaded while the
        // contract screen returns: its own handler is still running.
        ScreenRegistry::Register(QStringLiteral("frmReports"), [] { return new QWidget; });
        const QPointer<QWidget> reportMenu = ScreenRegistry::Show(QStringLiteral("frmReports"));
        QStringList seen;
        gReportLayoutFactory = [&](const QString&) {
            auto probe = std::make_unique<ContractProbe>();
            probe->seen = &seen;
            return std::unique_ptr<ReportFrame>(std::move(probe));
        };
        int shownReports = 0;
        gShowReportOverride = [&](const Document&, const QString&, bool) { ++shownReports; };
        asked.outputMode = OutputView;
        asked.start = QDate(2024, 3, 1);
        asked.end = QDate(2024, 3, 31);

        // The screen is answered once report building waits for it.
        QStringList onScreen;
        std::function<void(const QString&)> answer = [&](const QString& goal) {
            QTimer::singleShot(0, [&, goal] {
                auto* screen = qobject_cast<frmContracts*>(ScreenRegistry::Find(QStringLiteral("frmContracts")));
                // Loading pumps events: the screen is answered once it shows its row.
                if (!screen || !screen->isVisible() || !ToolbarButton(screen, QStringLiteral("return"))
                    || Box(screen, "txtServiceType")->text().isEmpty() || IsCommandRunning()) {
                    answer(goal);
                    return;
                }
                onScreen << Box(screen, "txtServiceType")->text()
                         << screen->findChild<QLabel*>(QStringLiteral("lblView"))->text();
                if (!goal.isEmpty()) {
                    Click(screen, "modify");
                    Type(screen, "txtCSCTotalClients", goal);
                    Click(screen, "save");
                }
                Click(screen, "return");
            });
        };
        answer(QStringLiteral("321"));
        asked.number = 24;
        asked.title = QStringLiteral("OST Contract Performance");
        PrintReports(asked, TestSession().gDataConnection.get());

        const QString note = QStringLiteral("Make any needed changes, then exit this form to print the report.");
        QCOMPARE(onScreen, (QStringList{QStringLiteral("OST"), note}));
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("left"), QStringLiteral("OST-7,321,10")}));
        QCOMPARE(shownReports, 1);

        // The second contract report at once, before any event has run: the
        // screen left for the first report is gone, a new one shows row 2.
        onScreen.clear();
        seen.clear();
        answer(QString());
        asked.number = 25;
        asked.title = QStringLiteral("EPJDP Contract Performance");
        PrintReports(asked, TestSession().gDataConnection.get());
        QCOMPARE(onScreen, (QStringList{QStringLiteral("EPJDP"), note}));
        QCOMPARE(seen.mid(0, 2), (QStringList{QStringLiteral("2"), QStringLiteral("left")}));
        QCOMPARE(shownReports, 2);
        QCOMPARE(messages.Prompts(), QStringList());

        // Without the report's layout the goals can still be kept first.
        onScreen.clear();
        gReportLayoutFactory = [](const QString&) { return std::unique_ptr<ReportFrame>(); };
        answer(QStringLiteral("77"));
        asked.number = 24;
        asked.title = QStringLiteral("OST Contract Performance");
        PrintReports(asked, TestSession().gDataConnection.get());
        QCOMPARE(onScreen, (QStringList{QStringLiteral("OST"), note}));
        QCOMPARE(StoredRow(1), QStringLiteral("OST-7,77,10"));
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(messages.Prompts().constFirst().startsWith(QStringLiteral("Report 24 (OST Contract Performance) is not available")));

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(reportMenu && ScreenRegistry::IsFormLoaded(QStringLiteral("frmReports")));
        ScreenRegistry::Unload(QStringLiteral("frmReports"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestContracts)
#include "tst_contracts.moc"
