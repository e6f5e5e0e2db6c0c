// The access technology services plan screen over the shipped databases, on
// SQLite and on the MariaDB server, driven offscreen by object name with
// scripted message answers: a plan of the program's three chosen, its row
// added on the general tab, the activities page and the RASI lines (its
// third tab) saved, every column read back into a fresh screen; the page
// tab writing its own columns only; a stored list code that no item
// carries kept by a save; the RASI tab of a plan with more lines than it
// shows; the focus order and the prompts.
#include "serviceplans/frmVSPJAR.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // no plan row
const QString kBrown = QStringLiteral("222334444");  // a row of the technical evaluation plan (6)
const QString kPlans = QStringLiteral("Job Retention=5|Technical Evaluation=6|Accommodation=7");

void AddRows(Connection& c)
{
    for (const char* table : {"VSPJAR", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("UPDATE UserNames SET FirstName = 'Ada', LastName = 'Admin' WHERE ID = 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Tech")});
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, ?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("5551234567")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("5559876543")});
    // Brown's row: the general columns only, saved by user 1; the activities as a new row has them.
    c.Execute(QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, StatusIPE, HrsPerWeek, "
                             "EnteredBy) VALUES (?, 6, #03/04/2024#, 5, 1, 10, 1)"),
              {kBrown});
}

QString Stored(const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(QStringLiteral("VSPJAR"), client, columns);
}

QString StoredLines(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *gDataConnection, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

QPlainTextEdit* Lines(QWidget* form, const char* name)
{
    return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
}

// One field of a tab: the value put in (a check box ticked "1" or not "0",
// a list's item, a box's text), the column and what it stores, and what the
// field shows when the plan is read again (null: what was put in).
struct Field {
    const char* control;
    QString value;
    const char* column;
    QString stored;
    const char* shown = nullptr;
};
using Fields = QList<Field>;

void Put(QWidget* form, const Field& field)
{
    const QString name = QString::fromLatin1(field.control);
    if (name.startsWith(QStringLiteral("chk")))
        Check(form, field.control)->setChecked(field.value == QStringLiteral("1"));
    else if (name.startsWith(QStringLiteral("cbo")))
        Choose(form, field.control, field.value);
    else if (auto* lines = Lines(form, field.control))
        lines->setPlainText(field.value);
    else
        Type(form, field.control, field.value);
}

QString Shown(QWidget* form, const Field& field)
{
    const QString name = QString::fromLatin1(field.control);
    if (name.startsWith(QStringLiteral("chk")))
        return Check(form, field.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (name.startsWith(QStringLiteral("cbo")))
        return List(form, field.control)->currentText();
    if (auto* lines = Lines(form, field.control))
        return lines->toPlainText();
    return Box(form, field.control)->text();
}

// Every field of the two plan tabs, as a user fills them for a new plan.
const Fields& GeneralFields()
{
    static const Fields fields{
        {"txtEntryDate", QStringLiteral("1/2/2003"), "EntryDate", QStringLiteral("2003-01-02"), "01/02/2003"},
        {"cboProviderID", QStringLiteral("Pat Provider"), "ProviderID", QStringLiteral("4")},
        {"cboSecondProviderID", QStringLiteral("<none>"), "SecondProviderID", QStringLiteral("-1")},
        {"cboThirdProviderID", QStringLiteral("Quinn Tech"), "ThirdProviderID", QStringLiteral("5")},
        {"txtClientObjectives", QStringLiteral("Keep the job at the library"), "ClientObjectives",
         QStringLiteral("Keep the job at the library")},
        {"cboStatusIPE", QStringLiteral("Objective does not agree with IPE"), "StatusIPE", QStringLiteral("2")},
        {"chkIsWeeklyEmail", QStringLiteral("0"), "IsWeeklyEmail", QStringLiteral("0")},
        {"chkIsMonthlyStatus", QStringLiteral("1"), "IsMonthlyStatus", QStringLiteral("-1")},
        {"txtHrsPerWeek", QString(), "HrsPerWeek", QStringLiteral("0"), "0"},
        {"txtHrsPerMonth", QStringLiteral("16"), "HrsPerMonth", QStringLiteral("16")},
    };
    return fields;
}
const Fields& ActivityFields()
{
    static const Fields fields{
        {"chkSDMPrelimInterview", QStringLiteral("1"), "SDMPrelimInterview", QStringLiteral("-1")},
        {"chkJARReview", QStringLiteral("1"), "JARReview", QStringLiteral("-1")},
        {"chkJARAnalysis", QStringLiteral("0"), "JARAnalysis", QStringLiteral("0")},
        {"chkJARAssessment", QStringLiteral("1"), "JARAssessment", QStringLiteral("-1")},
        {"chkJARRestructuring", QStringLiteral("0"), "JARRestructuring", QStringLiteral("0")},
        {"chkJARJaws", QStringLiteral("1"), "JARJaws", QStringLiteral("-1")},
        {"chkJARWindowEyes", QStringLiteral("1"), "JARWindowEyes", QStringLiteral("-1")},
        {"chkJARInstallation", QStringLiteral("0"), "JARInstallation", QStringLiteral("0")},
        {"chkJAREquipment", QStringLiteral("1"), "JAREquipment", QStringLiteral("-1")},
        {"chkJarReferOST", QStringLiteral("1"), "JarReferOST", QStringLiteral("-1")},
        {"chkJARVocational", QStringLiteral("0"), "JARReferVocational", QStringLiteral("0")},
        {"chkJARReport", QStringLiteral("1"), "JARReport", QStringLiteral("-1")},
        {"chkJARResearch", QStringLiteral("0"), "JARResearch", QStringLiteral("0")},
        {"chkJARFollowUp", QStringLiteral("1"), "JARFollowUp", QStringLiteral("-1")},
        {"chkJARClosure", QStringLiteral("0"), "JARClosure", QStringLiteral("0")},
        {"chkJAROther", QStringLiteral("0"), "JAROther", QStringLiteral("0")},
        {"txtOtherDescription", QStringLiteral("Braille embosser set-up"), "JAROtherDescription",
         QStringLiteral("Braille embosser set-up")},
    };
    return fields;
}

QStringList Columns(const Fields& fields)
{
    QStringList columns;
    for (const Field& field : fields)
        columns << QString::fromLatin1(field.column);
    return columns;
}
QStringList StoredValues(const Fields& fields)
{
    QStringList values;
    for (const Field& field : fields)
        values << field.stored;
    return values;
}

// The page tab's columns, who saved and two general columns, in this order.
const QStringList kPageColumns{QStringLiteral("SDMPrelimInterview"), QStringLiteral("JARReview"),
                               QStringLiteral("JARAnalysis"), QStringLiteral("JARAssessment"),
                               QStringLiteral("JARRestructuring"), QStringLiteral("JARJaws"),
                               QStringLiteral("JARWindowEyes"), QStringLiteral("JARInstallation"),
                               QStringLiteral("JAREquipment"), QStringLiteral("JARReferOST"),
                               QStringLiteral("JARReferVocational"), QStringLiteral("JARReport"),
                               QStringLiteral("JARResearch"), QStringLiteral("JARFollowUp"),
                               QStringLiteral("JARClosure"), QStringLiteral("JAROther"),
                               QStringLiteral("JAROtherDescription"), QStringLiteral("EnteredBy"),
                               QStringLiteral("EntryDate"), QStringLiteral("StatusIPE"), QStringLiteral("HrsPerWeek")};

} // namespace

Q_DECLARE_METATYPE(Fields)

class TestJar : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmVSPJAR> Open(const QString& client, const QString& plan)
    {
        gCurrentSocSecNo = client;
        auto form = ShowForm<frmVSPJAR>();
        Choose(form.get(), "cboServicePlan", plan);
        return form;
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("jar_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // Opened from the intake form by name, with the program's three plans
    // to choose from. New and Save on the general tab add the row of the
    // chosen plan; Modify and Save on the activities page and on the RASI
    // tab (the third) fill the rest. Every column and line is stored as put
    // in, and a fresh screen shows each again. Print opens the screen's
    // report menu for the plan.
    void planFilledTabByTabAndReadBack()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("frmIntake"), [] { return Stub("frmIntake"); });
        ScreenRegistry::Register(QStringLiteral("frmVSPJAR"), [] { return static_cast<QWidget*>(new frmVSPJAR); });
        QWidget* intake = ScreenRegistry::Show(QStringLiteral("frmIntake"));
        gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmVSPJAR*>(ScreenRegistry::Show(QStringLiteral("frmVSPJAR")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!intake->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Access Technology Services Vocational Service Plan"));
        QStringList captions;
        for (int t = 0; t < Tabs(form)->count(); ++t)
            captions << Tabs(form)->tabText(t);
        QCOMPARE(captions, (QStringList{QStringLiteral("General Information"), QStringLiteral("Processes && Strategies"),
                                        QStringLiteral("Milestones && RASI")}));
        QCOMPARE(Items(List(form, "cboServicePlan")), kPlans);
        QCOMPARE(List(form, "cboServicePlan")->currentIndex(), -1);  // several plans: the user chooses
        QVERIFY(!Enabled(form, "new"));
        Choose(form, "cboServicePlan", QStringLiteral("Accommodation"));
        QCOMPARE(gServiceID, 7);

        QVERIFY(Click(form, "new"));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtEntryDate"));
        for (const Field& field : GeneralFields())
            Put(form, field);
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        // The activities keep what the database gives a new row: false, no text.
        QCOMPARE(Stored(kAdams, QStringList{QStringLiteral("ServiceID"), QStringLiteral("EnteredBy")} + Columns(GeneralFields())
                                    + QStringList{QStringLiteral("JARReview"), QStringLiteral("JAROtherDescription")}),
                 (QStringList{QStringLiteral("7"), QStringLiteral("4")} + StoredValues(GeneralFields())
                  + QStringList{QStringLiteral("0"), QStringLiteral("<null>")})
                     .join(u','));

        Tabs(form)->setCurrentIndex(1);
        QCOMPARE(StatusPanelText(form, 1), QStringLiteral("Processes & Strategies Tab"));
        QVERIFY(Click(form, "modify"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Check(form, "chkSDMPrelimInterview")));
        for (const Field& field : ActivityFields())
            Put(form, field);
        gUserID = 5;
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(kAdams, QStringList{QStringLiteral("EnteredBy")} + Columns(ActivityFields()) + Columns(GeneralFields())),
                 (QStringList{QStringLiteral("5")} + StoredValues(ActivityFields()) + StoredValues(GeneralFields())).join(u','));

        Tabs(form)->setCurrentIndex(2);
        QCOMPARE(form->CurrentTab(), form->RasiTab());
        QVERIFY(Click(form, "modify"));
        QCOMPARE(QApplication::focusWidget(), Box(form, "txtPersonResponsible_0"));
        Type(form, "txtPersonResponsible_0", QStringLiteral("Ann Adams"));
        Type(form, "txtPersonInformed_1", QStringLiteral("Pat Provider"));
        Lines(form, "txtMilestone_1")->setPlainText(QStringLiteral("Screen reader scripted"));
        Type(form, "txtMilestoneDate_1", QStringLiteral("6/30/2025"));
        QVERIFY(Click(form, "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[2], int(ModeBrowse));
        QCOMPARE(StoredLines(QStringLiteral("SELECT SocSecNo, ServiceID, Sequence, PersonResponsible, PersonInformed FROM RASI "
                                            "ORDER BY Sequence")),
                 QStringLiteral("111223333,7,0,Ann Adams,|111223333,7,1,,Pat Provider"));
        QCOMPARE(StoredLines(QStringLiteral("SELECT ServiceID, Milestone, MilestoneDate FROM Milestones")),
                 QStringLiteral("7,Screen reader scripted,2025-06-30"));

        QString menuOf;
        gShowReportMenu = [&menuOf](const QString& name, const ReportRequest& request) {
            menuOf = name + QStringLiteral(" plan ") + QString::number(request.serviceID);
            return 0;
        };
        QVERIFY(Click(form, "print"));
        QCOMPARE(menuOf, QStringLiteral("frmVSPJAR plan 7"));
        QVERIFY(Click(form, "return"));
        QVERIFY(intake->isVisible());

        // A fresh screen reads every field back.
        auto again = Open(kAdams, QStringLiteral("Accommodation"));
        for (int tab : {0, 1}) {
            Tabs(again.get())->setCurrentIndex(tab);
            for (const Field& field : tab == 0 ? GeneralFields() : ActivityFields())
                QCOMPARE(Shown(again.get(), field), field.shown ? QString::fromUtf8(field.shown) : field.value);
        }
        Tabs(again.get())->setCurrentIndex(2);
        QCOMPARE(Box(again.get(), "txtPersonInformed_1")->text(), QStringLiteral("Pat Provider"));
        // The only milestone fills the first place.
        QCOMPARE(Lines(again.get(), "txtMilestone_0")->toPlainText(), QStringLiteral("Screen reader scripted"));
        QCOMPARE(Box(again.get(), "txtMilestoneDate_0")->text(), QStringLiteral("06/30/2025"));
    }

    // Modify and Save on the activities page of a row added on the general
    // tab write every box of the page (false when left clear), the
    // description as typed (a description never typed stays without a
    // value) and who saved, and nothing of the general tab; the Other box
    // and its description are independent.
    void pageWritesItsOwnColumns_data()
    {
        QTest::addColumn<Fields>("edits");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as read") << Fields{} << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,<null>,1,2024-03-04,1,10";
        QTest::newRow("description only")
            << Fields{{"txtOtherDescription", QStringLiteral("Magnifier"), "", ""}}
            << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,Magnifier,5,2024-03-04,1,10";
        QTest::newRow("Other without description") << Fields{{"chkJAROther", QStringLiteral("1"), "", ""}}
                                                   << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,<null>,5,2024-03-04,1,10";
        QTest::newRow("both referrals") << Fields{{"chkJarReferOST", QStringLiteral("1"), "", ""},
                                                        {"chkJARVocational", QStringLiteral("1"), "", ""}}
                                        << "0,0,0,0,0,0,0,0,0,-1,-1,0,0,0,0,0,<null>,5,2024-03-04,1,10";
    }
    void pageWritesItsOwnColumns()
    {
        QFETCH(Fields, edits);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kBrown, QStringLiteral("Technical Evaluation"));
        Tabs(form.get())->setCurrentIndex(1);
        for (const char* box : {"chkSDMPrelimInterview", "chkJARReview", "chkJAROther"})
            QVERIFY(!Check(form.get(), box)->isChecked());
        QCOMPARE(Box(form.get(), "txtOtherDescription")->text(), QString());
        if (!edits.isEmpty()) {
            QVERIFY(Click(form.get(), "modify"));
            for (const Field& edit : edits)
                Put(form.get(), edit);
            gUserID = 5;
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[1], int(ModeBrowse));
        }
        QCOMPARE(Stored(kBrown, kPageColumns), stored);
    }

    // A stored list code that no item of its list carries (a fixed list's
    // code, or a provider no longer on file) shows as an item of its own,
    // and a save of the tab keeps it; choosing a listed item replaces it,
    // and the marked item is gone once the row no longer holds the code.
    void unlistedCodeKeptOnSave()
    {
        gDataConnection->Execute(QStringLiteral("UPDATE VSPJAR SET StatusIPE = 9, ThirdProviderID = 77"));
        ScriptedMessages messages;
        auto form = Open(kBrown, QStringLiteral("Technical Evaluation"));
        QCOMPARE(List(form.get(), "cboStatusIPE")->currentData().toInt(), 9);
        QCOMPARE(List(form.get(), "cboThirdProviderID")->currentData().toInt(), 77);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtHrsPerWeek", QStringLiteral("12"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(kBrown, {QStringLiteral("StatusIPE"), QStringLiteral("ThirdProviderID"), QStringLiteral("HrsPerWeek")}),
                 QStringLiteral("9,77,12"));

        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), "cboStatusIPE", QStringLiteral("No IPE Provided"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(Stored(kBrown, {QStringLiteral("StatusIPE"), QStringLiteral("ThirdProviderID")}), QStringLiteral("0,77"));
        QCOMPARE(Items(List(form.get(), "cboStatusIPE")),
                 QStringLiteral("No IPE Provided=0|Objective Agrees with IPE=1|Objective does not agree with IPE=2"));
        QCOMPARE(List(form.get(), "cboStatusIPE")->currentText(), QStringLiteral("No IPE Provided"));
    }

    // The RASI tab of this screen is its third: a plan with more lines
    // stored than it has places shows the first ones and says so; Modify
    // starts on the first box; a plan without its row offers no Modify there
    // and keeps no lines.
    void rasiTabOfThePlan()
    {
        for (int sequence = 0; sequence < 5; ++sequence)
            gDataConnection->Execute(QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) "
                                                    "VALUES (?, 6, ?, ?)"),
                                     {kBrown, sequence, QStringLiteral("R%1").arg(sequence)});
        ScriptedMessages messages;
        auto form = Open(kBrown, QStringLiteral("Technical Evaluation"));
        Tabs(form.get())->setCurrentIndex(2);
        QCOMPARE(Box(form.get(), "txtPersonResponsible_3")->text(), QStringLiteral("R3"));
        QCOMPARE(StatusPanelText(form.get(), 1), frmVSPJAR::MoreLinesMessage());
        // The warning is read whole in the status bar, not cut off at its end.
        const auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"));
        QVERIFY(panel && panel->isVisible());
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(panel->fontMetrics().horizontalAdvance(panel->text()))
                                .arg(panel->contentsRect().width())));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtPersonResponsible_0"));
        QVERIFY(Click(form.get(), "cancel"));

        Tabs(form.get())->setCurrentIndex(0);
        Choose(form.get(), "cboServicePlan", QStringLiteral("Job Retention"));
        Tabs(form.get())->setCurrentIndex(2);
        QCOMPARE(Box(form.get(), "txtPersonResponsible_0")->text(), QString());
        QVERIFY(!Click(form.get(), "modify"));
        form->RunCommand(RecordForm::Command::Modify);
        QVERIFY(Box(form.get(), "txtPersonResponsible_0")->isReadOnly());
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), QStringList{frmVSPJAR::NoPlanRowMessage()});
        QCOMPARE(StoredLines(QStringLiteral("SELECT COUNT(*) FROM RASI WHERE ServiceID = 5")), QStringLiteral("0"));
    }

    // Enter moves on in the screen's reading order, and so does Tab between
    // the activity boxes, left box then right box, row by row.
    void focusOrder_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("entry date") << 0 << "txtEntryDate" << int(Qt::Key_Return) << "cboProviderID";
        QTest::newRow("hours") << 0 << "txtHrsPerWeek" << int(Qt::Key_Return) << "txtHrsPerMonth";
        QTest::newRow("activity row") << 1 << "chkJARReview" << int(Qt::Key_Tab) << "chkJARAnalysis";
        QTest::newRow("next activity row") << 1 << "chkJARAnalysis" << int(Qt::Key_Tab) << "chkJARAssessment";
        QTest::newRow("Other and its text") << 1 << "chkJAROther" << int(Qt::Key_Tab) << "txtOtherDescription";
        QTest::newRow("RASI line") << 2 << "txtPersonInformed_0" << int(Qt::Key_Return) << "txtPersonResponsible_1";
        QTest::newRow("milestone") << 2 << "txtMilestone_0" << int(Qt::Key_Return) << "txtMilestoneDate_0";
    }
    void focusOrder()
    {
        QFETCH(int, tab);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        ScriptedMessages messages;
        auto form = Open(kBrown, QStringLiteral("Technical Evaluation"));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Tabs(form.get())->setCurrentIndex(tab);
        QVERIFY(Click(form.get(), "modify"));
        auto* start = form->findChild<QWidget*>(from);
        QVERIFY(start);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        QTRY_VERIFY(QApplication::focusWidget());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    }

    // The status-bar prompt of a field of the tab being modified, as it
    // gets the focus, and the caption it carries where it differs.
    void prompts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("caption");
        QTest::newRow("entry date") << "txtEntryDate" << 0 << "Please enter the Entry Date" << "";
        QTest::newRow("monthly staffing") << "chkIsMonthlyStatus" << 0 << "onthly Staffing with ZOD?"
                                          << "Monthly Staffing With ZOD?";
        QTest::newRow("third provider") << "cboThirdProviderID" << 0 << "Please select a Select Terciary Provider" << "";
        QTest::newRow("phone assessment") << "chkSDMPrelimInterview" << 1 << "Preliminary Phone Assessment?"
                                          << "Preliminary Phone Assessment";
        QTest::newRow("WindowEyes") << "chkJARWindowEyes" << 1 << "WindowEyes Configuation"
                                    << "WindowEyes Configuration/Set Files";
        QTest::newRow("vocational referral") << "chkJARVocational" << 1 << "Refer to Vocational Program"
                                             << "Refer to Vocational Program for Assistance";
        QTest::newRow("Other") << "chkJAROther" << 1 << "Other Action" << "Other:";
        QTest::newRow("Other description") << "txtOtherDescription" << 1 << "Please enter the Other Description" << "";
        QTest::newRow("first milestone") << "txtMilestone_0" << 2 << "Please enter the Milestone 1 Description" << "";
        QTest::newRow("third milestone") << "txtMilestone_2" << 2 << "Please enter the Milestone 3 Description" << "";
        QTest::newRow("milestone date") << "txtMilestoneDate_2" << 2 << "Please enter the Date to be Completed" << "";
        QTest::newRow("informed, line 4") << "txtPersonInformed_3" << 2 << "Please enter the Person to be Informed" << "";
    }
    void prompts()
    {
        QFETCH(QString, field);
        QFETCH(int, tab);
        QFETCH(QString, prompt);
        QFETCH(QString, caption);
        ScriptedMessages messages;
        auto form = Open(kBrown, QStringLiteral("Technical Evaluation"));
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

INTAKE_TEST_MAIN_EACH_BACKEND(TestJar)
#include "tst_jar.moc"
