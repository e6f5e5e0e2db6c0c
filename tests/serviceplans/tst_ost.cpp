// The OST plan screen over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: the only OST plan chosen by itself, the plan row added on the
// general tab, each training page writing its own columns only, the entry
// date shown as the platform writes a date and stored as the date typed (a
// text that is no date refused at Save), the training level list, and the
// prompts, the milestone prompts naming the milestone.
#include "serviceplans/frmVSPOST.h"
#include "forms/FormSetup.h"
#include "forms/SetToolBar.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"
#include "serviceplans/PlanScreenTesting.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // no plan row
const QString kBrown = QStringLiteral("222334444");  // a row of the OST plan (1)
const QString kPlan = QStringLiteral("Occupational Skills Training");

void AddRows(Connection& c)
{
    for (const char* table : {"VSPOST", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("UPDATE UserNames SET FirstName = 'Ada', LastName = 'Admin' WHERE ID = 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Trainer")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    // Brown's row: general columns and a few of each training page, saved by user 1.
    c.Execute(QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, EnteredBy, "
                             "SDMBraille, CDCLevel, CDCOtherDescription, NoteBL, DRPVM, ASJAWS) "
                             "VALUES (?, 1, #03/04/2024#, 5, 10, 1, False, 1, 'Desktop', True, False, True)"),
              {kBrown});
}

QString Stored(const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(QStringLiteral("VSPOST"), client, columns);
}


} // namespace

Q_DECLARE_METATYPE(Edits)

class TestOst : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmVSPOST> Open(const QString& client)
    {
        gCurrentSocSecNo = client;
        return ShowForm<frmVSPOST>();
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("ost_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // Opened from the intake form by name: the program's only plan is chosen
    // by itself. New and Save on the general tab add the row for the screen's
    // client and plan with the general columns alone, stamped with the user;
    // the training columns keep what the database gives a new row. Print
    // opens the screen's report menu.
    void planRowAddedOnGeneralTab()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmVSPOST"), [] { return static_cast<QWidget*>(new frmVSPOST); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmVSPOST*>(ScreenRegistry::Show(QStringLiteral("frmVSPOST")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!intake->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Occupational Skills Training Vocational Service Plan"));
        QStringList captions;
        for (int t = 0; t < Tabs(form)->count(); ++t)
            captions << Tabs(form)->tabText(t);
        QCOMPARE(captions, (QStringList{QStringLiteral("General Information"), QStringLiteral("Training, Page 1"),
                                        QStringLiteral("Training, Page 2"), QStringLiteral("Milestones && RASI")}));
        QCOMPARE(Items(List(form, "cboServicePlan")), kPlan + QStringLiteral("=1"));
        QCOMPARE(gServiceID, 1);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));

        QVERIFY(Click(form, "new"));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtEntryDate"));
        Type(form, "txtEntryDate", QStringLiteral("1/2/2003"));
        Choose(form, "cboProviderID", QStringLiteral("Pat Provider"));
        Choose(form, "cboThirdProviderID", QStringLiteral("<none>"));
        Choose(form, "cboStatusIPE", QStringLiteral("No IPE Provided"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtClientObjectives"))->setPlainText(QStringLiteral("Office work"));
        Check(form, "chkIsMonthlyStatus")->setChecked(true);
        Type(form, "txtHrsPerWeek", QStringLiteral("6"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Stored(kAdams, {QStringLiteral("ServiceID"), QStringLiteral("EntryDate"), QStringLiteral("ProviderID"),
                                 QStringLiteral("SecondProviderID"), QStringLiteral("ThirdProviderID"),
                                 QStringLiteral("ClientObjectives"), QStringLiteral("StatusIPE"),
                                 QStringLiteral("IsWeeklyEmail"), QStringLiteral("IsMonthlyStatus"),
                                 QStringLiteral("HrsPerWeek"), QStringLiteral("HrsPerMonth"), QStringLiteral("EnteredBy"),
                                 QStringLiteral("CDCLevel"), QStringLiteral("CDCOtherDescription")}),
                 QStringLiteral("1,2003-01-02,4,<null>,-1,Office work,0,0,-1,6,0,4,<null>,<null>"));
        QCOMPARE(Box(form, "txtEntryDate")->text(), QStringLiteral("1/2/2003"));

        QString menuOf;
        gShowReportMenu = [&menuOf](const QString& name, const ReportRequest& request) {
            menuOf = name + QStringLiteral(" plan ") + QString::number(request.serviceID);
            return 0;
        };
        QVERIFY(Click(form, "print"));
        QCOMPARE(menuOf, QStringLiteral("frmVSPOST plan 1"));
    }

    // Tab goes through the screen from the top: the client's boxes, the plan
    // list, the tabs' fields tab by tab (the RASI tab last), and on this
    // screen the tab strip after the last milestone date.
    void tabOrder()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QStringList stops{"txtSSN", "txtHomePhone", "txtFirstName", "txtLastName", "cboServicePlan", "txtEntryDate",
                                "txtHrsPerMonth", "chkSDMPrelimInterview", "txtAccessTechnologyTraining", "chkNoteME",
                                "chkDISPB40", "chkASZoomBone", "txtPersonResponsible_0", "txtPersonInformed_3",
                                "txtMilestone_0", "txtMilestoneDate_0", "txtMilestoneDate_2", "tab strip"};
        QWidget* strip = Tabs(form.get())->tabBar();
        QWidget* first = Box(form.get(), "txtSSN");
        QStringList chain;
        QWidget* w = first;
        do {
            const QString name = w == strip ? QStringLiteral("tab strip") : w->objectName();
            if (stops.contains(name) && !chain.contains(name))  // a locked box takes no focus, but keeps its place
                chain << name;
            w = w->nextInFocusChain();
        } while (w != first);
        QCOMPARE(chain, stops);

        Box(form.get(), "txtLastName")->setFocus();
        QTest::keyClick(Box(form.get(), "txtLastName"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List(form.get(), "cboServicePlan")));
        // The strip is reached from the last milestone date.
        Tabs(form.get())->setCurrentIndex(3);
        QVERIFY(Click(form.get(), "modify"));
        Box(form.get(), "txtMilestoneDate_2")->setFocus();
        QTest::keyClick(Box(form.get(), "txtMilestoneDate_2"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), strip);
    }

    // Modify and Save on a training page write that page's columns and who
    // saved, nothing of the other page or the general tab: an empty text is
    // stored as an empty text, an unticked box as false.
    void pageWritesItsOwnColumns_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QString>("stored");
        // EntryDate, HrsPerWeek, EnteredBy | SDMBraille, CDCLevel, CDCOtherDescription,
        // AccessTechnologyTraining, NoteBL | DRPVM, ASJAWS
        QTest::newRow("as read") << -1 << QString() << Edits{}
                                 << "2024-03-04,10,1,0,1,Desktop,<null>,-1,0,-1";
        QTest::newRow("Training, Page 1")
            << 1 << "chkSDMPrelimInterview"
            << Edits{{"chkSDMBraille", QStringLiteral("1")},
                     {"cboCDCLevel", QStringLiteral("Advanced")},
                     {"txtCDCOtherDescription", QString()},
                     {"txtAccessTechnologyTraining", QStringLiteral("Screen reader basics")},
                     {"chkNoteBL", QStringLiteral("0")}}
            << "2024-03-04,10,5,-1,2,,Screen reader basics,0,0,-1";
        QTest::newRow("Training, Page 2") << 2 << "chkDISPB40"
                                          << Edits{{"chkDRPVM", QStringLiteral("1")}, {"chkASJAWS", QStringLiteral("0")}}
                                          << "2024-03-04,10,5,0,1,Desktop,<null>,-1,-1,0";
    }
    void pageWritesItsOwnColumns()
    {
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(Edits, edits);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        if (tab >= 0) {
            Tabs(form.get())->setCurrentIndex(tab);
            QVERIFY(Click(form.get(), "modify"));
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            Apply(form.get(), edits);
            gUserID = 5;
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        }
        const QStringList columns{QStringLiteral("EntryDate"), QStringLiteral("HrsPerWeek"), QStringLiteral("EnteredBy"),
                                  QStringLiteral("SDMBraille"), QStringLiteral("CDCLevel"),
                                  QStringLiteral("CDCOtherDescription"), QStringLiteral("AccessTechnologyTraining"),
                                  QStringLiteral("NoteBL"), QStringLiteral("DRPVM"), QStringLiteral("ASJAWS")};
        QCOMPARE(Stored(kBrown, columns), stored);
        if (tab == 1)
            QCOMPARE(List(form.get(), "cboCDCLevel")->currentText(), QStringLiteral("Advanced"));
    }

    // The entry date is shown as the platform writes a date, stays as typed
    // when its box is left, and Save stores the date the text means; an
    // empty box stores no date, and a text that is no date is refused with
    // a message, the stored date kept and the tab still being edited.
    void entryDateAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("month and day without zeros") << "3/5/2024" << "2024-03-05" << "3/5/2024";
        QTest::newRow("with zeros") << "07/09/2023" << "2023-07-09" << "7/9/2023";
        QTest::newRow("two-digit year") << "12/24/24" << "2024-12-24" << "12/24/2024";
        QTest::newRow("empty") << "" << "<null>" << "";
        QTest::newRow("no date") << "next week" << "2024-03-04" << "next week";
        QTest::newRow("impossible day") << "2/30/2024" << "2024-03-04" << "2/30/2024";
    }
    void entryDateAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("3/4/2024"));
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtEntryDate", typed);
        List(form.get(), "cboProviderID")->setFocus();
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), typed);
        QVERIFY(messages.Prompts().isEmpty());
        QVERIFY(Click(form.get(), "save"));
        const bool refused = stored == QStringLiteral("2024-03-04");
        QCOMPARE(messages.Prompts().size(), refused ? 1 : 0);
        if (refused)
            QVERIFY2(messages.Prompts().first().contains(QStringLiteral("is not a valid date")),
                     qPrintable(messages.Prompts().first()));
        QCOMPARE(gRecordMode[0], int(refused ? ModeModify : ModeBrowse));
        QCOMPARE(Stored(kBrown, {QStringLiteral("EntryDate")}), stored);
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), shown);
    }

    // The screen's lists with their codes; a stored level no item carries
    // shows as an item of its own, after the list's items.
    void lists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("items");
        QTest::newRow("training level") << "cboCDCLevel" << "Beginner=0|Intermediate=1|Advanced=2";
        QTest::newRow("IPE status") << "cboStatusIPE"
                                    << "No IPE Provided=0|Objective Agrees with IPE=1|Objective does not agree with IPE=2";
        QTest::newRow("tertiary provider") << "cboThirdProviderID"
                                           << "<none>=-1|Ada Admin=1|Pat Provider=4|Quinn Trainer=5";
    }
    void lists()
    {
        QFETCH(QString, list);
        QFETCH(QString, items);
        gDataConnection->Execute(QStringLiteral("UPDATE VSPOST SET CDCLevel = 7"));
        auto form = Open(kBrown);
        QCOMPARE(Items(List(form.get(), qPrintable(list))), items);
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(List(form.get(), "cboCDCLevel")->currentIndex(), 3);
        QCOMPARE(List(form.get(), "cboCDCLevel")->currentData().toInt(), 7);
    }

    // The status-bar prompt of a field of the tab being modified, as it gets
    // the focus, and the caption it carries where it differs.
    void prompts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("caption");
        QTest::newRow("entry date") << "txtEntryDate" << 0 << "Please enter the Date Form Completed" << "";
        QTest::newRow("eligibility testing") << "chkSDMEligibilityTesting" << 1 << "CAST Eligibility Testing?"
                                             << "Eligibility Testing/Computer Skills Assessment";
        QTest::newRow("training level") << "cboCDCLevel" << 1 << "Please select a Training Level" << "";
        QTest::newRow("other course") << "txtCDCOtherDescription" << 1 << "Please enter the Other Description" << "";
        QTest::newRow("notetaker") << "chkNoteBnS" << 1 << "Braille 'n' Speak?" << "Braille \"n\" Speak";
        QTest::newRow("Braille display") << "chkDISPAS40" << 2 << "Alva Satillite 40/80?" << "Alva Satallite 40/80";
        QTest::newRow("first milestone") << "txtMilestone_0" << 3 << "Please enter the Milestone 1 Description" << "";
        QTest::newRow("third milestone") << "txtMilestone_2" << 3 << "Please enter the Milestone 3 Description" << "";
        QTest::newRow("milestone date") << "txtMilestoneDate_1" << 3 << "Please enter the Date to be Completed" << "";
        QTest::newRow("informed, line 4") << "txtPersonInformed_3" << 3 << "Please enter the Person to be Informed" << "";
    }
    void prompts()
    {
        QFETCH(QString, field);
        QFETCH(int, tab);
        QFETCH(QString, prompt);
        QFETCH(QString, caption);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));  // a locked field takes no focus
        auto* control = form->findChild<QWidget*>(field);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(StatusPanelText(form.get(), 1), prompt);
        if (!caption.isEmpty())
            QCOMPARE(qobject_cast<QCheckBox*>(control)->text(), caption);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestOst)
#include "tst_ost.moc"
