// How a field of a plan screen reacts to the user's work, the same on every
// plan screen: the client boxes above the tabs show their prompt only; a data
// box selects its text on focus and Enter moves on without a line break; the
// milestone prompts carry the box's number; a date box is rewritten when left
// (the OST entry date excepted); a check box toggles with Space and ignores
// Enter; type-ahead in a list; and nothing counts as a change while a record
// is only shown. Driven offscreen by object name over the shipped databases.
#include "serviceplans/frmVSPEPJDP.h"
#include "serviceplans/frmVSPOST.h"
#include "forms/window/FormSetup.h"
#include "platform/data/connection/Connection.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/Session.h"
#include "serviceplans/PlanScreenTesting.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

const QString kBrown = QStringLiteral("222334444");  // a row of the EPJDP plan 2 and of the OST plan 1

void AddRows(Connection& c)
{
    for (const char* table : {"VSPEPJDP", "VSPOST", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    const QString user = QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (?, ?, ?, ?, 1)");
    c.Execute(user, {4, QStringLiteral("PAT"), QStringLiteral("Pat"), QStringLiteral("Provider")});
    c.Execute(user, {5, QStringLiteral("QUINN"), QStringLiteral("Quinn"), QStringLiteral("Placer")});
    c.Execute(user, {6, QStringLiteral("QUIGLEY"), QStringLiteral("Quincy"), QStringLiteral("Quigley")});
    c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, 'Bob', 'Brown', '5559876543')"),
              {kBrown});
    c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, EnteredBy) "
                             "VALUES (?, 2, #03/04/2024#, 5, 10, 1)"),
              {kBrown});
    c.Execute(QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerWeek, EnteredBy) "
                             "VALUES (?, 1, '03/04/2024', 5, 10, 1)"),
              {kBrown});
}

// A plan screen by name, with the plan to choose when the list does not
// choose one by itself.
struct Screen {
    std::function<RecordForm*()> make;
    QString plan;
};

Screen ScreenNamed(const QString& name)
{
    if (name == QLatin1String("frmVSPEPJDP"))
        return {[] { return new frmVSPEPJDP(TestSession()); }, QStringLiteral("EPJDP Employment Preparation")};
    return {[] { return new frmVSPOST(TestSession()); }, QString()};
}

QWidget* Control(QWidget* form, const QString& name) { return form->findChild<QWidget*>(name); }

void Focus(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace

class TestPlanFieldEditing : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    // The screen shown for Brown with his plan chosen, on tab TAB, in
    // modify mode when MODIFY.
    std::unique_ptr<RecordForm> Open(const QString& screen, int tab, bool modify)
    {
        TestSession().gCurrentSocSecNo = kBrown;
        const Screen s = ScreenNamed(screen);
        std::unique_ptr<RecordForm> form(s.make());
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("form not exposed");
        QApplication::setActiveWindow(form.get());
        if (!s.plan.isEmpty())
            Choose(form.get(), "cboServicePlan", s.plan);
        Tabs(form.get())->setCurrentIndex(tab);
        if (modify && !Click(form.get(), "modify"))
            qWarning("Modify not offered");
        return form;
    }

    static void AddScreens()
    {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"frmVSPEPJDP", "frmVSPOST"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("plan_editing_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup() { EndPlanCase(); }

    // The client's first name above the tabs shows its prompt, keeps its
    // text unselected and keeps the focus on Enter; the hours box selects
    // its whole text; Enter in the objectives box moves on and adds no line.
    void focusAndEnter_data() { AddScreens(); }
    void focusAndEnter()
    {
        QFETCH(QString, screen);
        auto form = Open(screen, 0, true);
        QWidget* first = Control(form.get(), QStringLiteral("txtFirstName"));
        QVERIFY(first);
        Focus(first);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Client's First Name"));
        auto* firstBox = qobject_cast<QLineEdit*>(first);
        QVERIFY(firstBox);
        QCOMPARE(firstBox->selectedText(), QString());
        QVERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), first);

        auto* hours = Box(form.get(), "txtHrsPerWeek");
        Focus(hours);
        QCOMPARE(hours->selectedText(), QStringLiteral("10"));
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Please enter the Approx Hours per Week"));

        auto* objectives = form->findChild<QPlainTextEdit*>(QStringLiteral("txtClientObjectives"));
        QVERIFY(objectives);
        Focus(objectives);
        QTest::keyClicks(objectives, QStringLiteral("Work"));
        QTest::keyClick(objectives, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(objectives->toPlainText(), QStringLiteral("Work"));
        QTRY_VERIFY(QApplication::focusWidget() != objectives);
    }

    // The second milestone box's prompt carries its number; all four RASI
    // boxes of a column show one prompt.
    void milestoneAndRasiPrompts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("milestone");
        QTest::newRow("EPJDP") << "frmVSPEPJDP" << "Please enter Milestone 2";
        QTest::newRow("OST") << "frmVSPOST" << "Please enter the Milestone 2 Description";
    }
    void milestoneAndRasiPrompts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, milestone);
        auto form = Open(screen, 0, false);
        Tabs(form.get())->setCurrentIndex(Tabs(form.get())->count() - 1);
        QVERIFY(Click(form.get(), "modify"));
        Focus(Control(form.get(), QStringLiteral("txtMilestone_1")));
        QCOMPARE(StatusPanelText(form.get(), 1), milestone);
        for (int i = 0; i < 4; ++i) {
            Focus(Control(form.get(), QStringLiteral("txtPersonAuthority_%1").arg(i)));
            QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Please enter the Person Who Has the Authority"));
        }
    }

    // Leaving a date box rewrites what it holds; a text that is no date is
    // told and kept, as in every date box, but in a milestone's date box,
    // which is left empty without a message. The OST entry date stays as typed.
    void dateRewrite_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("rasiTab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("EPJDP entry date") << "frmVSPEPJDP" << false << "txtEntryDate" << "1/2/2003" << "01/02/2003" << "";
        QTest::newRow("EPJDP entry date, letters")
            << "frmVSPEPJDP" << false << "txtEntryDate" << "soon" << "soon"
            << "'soon' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.";
        QTest::newRow("EPJDP milestone date") << "frmVSPEPJDP" << true << "txtMilestoneDate_0" << "1/2/2003" << "01/02/2003"
                                              << "";
        QTest::newRow("OST milestone date") << "frmVSPOST" << true << "txtMilestoneDate_2" << "12/31/2024" << "12/31/2024"
                                            << "";
        QTest::newRow("OST milestone date, letters") << "frmVSPOST" << true << "txtMilestoneDate_1" << "abc" << "" << "";
        QTest::newRow("OST entry date as typed") << "frmVSPOST" << false << "txtEntryDate" << "1/2/2003" << "1/2/2003" << "";
    }
    void dateRewrite()
    {
        QFETCH(QString, screen);
        QFETCH(bool, rasiTab);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(screen, 0, !rasiTab);
        if (rasiTab) {
            Tabs(form.get())->setCurrentIndex(Tabs(form.get())->count() - 1);
            QVERIFY(Click(form.get(), "modify"));
        }
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        Focus(Control(form.get(), box == QLatin1String("txtEntryDate") ? QStringLiteral("txtHrsPerWeek")
                                                                      : QStringLiteral("txtPersonResponsible_0")));
        QCOMPARE(Box(form.get(), name.constData())->text(), shown);
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Space ticks a check box and enables Save in modify mode; Enter leaves
    // it alone. Showing the record enabled nothing, nor did Modify itself.
    void checkBoxKeysAndChangeMark_data() { AddScreens(); }
    void checkBoxKeysAndChangeMark()
    {
        QFETCH(QString, screen);
        auto form = Open(screen, 0, false);
        QVERIFY(!Enabled(form.get(), "save"));
        QVERIFY(Click(form.get(), "modify"));
        QVERIFY(!Enabled(form.get(), "save"));
        auto* weekly = form->findChild<QCheckBox*>(QStringLiteral("chkIsWeeklyEmail"));
        QVERIFY(weekly);
        Focus(weekly);
        const bool before = weekly->isChecked();
        QTest::keyClick(weekly, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(weekly->isChecked(), before);
        QVERIFY(!Enabled(form.get(), "save"));
        QTest::keyClick(weekly, Qt::Key_Space);
        QApplication::processEvents();
        QCOMPARE(weekly->isChecked(), !before);
        QVERIFY(Enabled(form.get(), "save"));
    }

    // Letters typed into a provider list choose the first provider whose
    // name begins with them and mark the change.
    void typeAheadChoosesAndMarks_data() { AddScreens(); }
    void typeAheadChoosesAndMarks()
    {
        QFETCH(QString, screen);
        auto form = Open(screen, 0, true);
        QComboBox* providers = List(form.get(), "cboSecondProviderID");
        QVERIFY(providers);
        Focus(providers);
        QTest::keyClicks(providers, QStringLiteral("qui"));
        QApplication::processEvents();
        QVERIFY2(providers->currentText().startsWith(QStringLiteral("Qui")), qPrintable(providers->currentText()));
        QVERIFY(Enabled(form.get(), "save"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestPlanFieldEditing test{QStringLiteral("sqlite")};
    return QTest::qExec(&test, argc, argv);
}
#include "tst_plan_field_editing.moc"
