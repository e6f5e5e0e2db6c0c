// The department counselors screen over the shipped databases, on SQLite and
// on the MariaDB server: a counselor added under the next key with the
// installation's e-mail domain, the branch list of each district and the
// branch going back to the district office when another district is chosen,
// a counselor the database refuses, a save that meets another workstation's
// change, Find by name, and the commands of each user type.
#include "forms/window/DataControls.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmDRCounselors.h"
#include "reference/frmDRCounselorsData.h"
#include "services/Registry.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace platform;

namespace {

// Three districts (the east one without branches) and four counselors; the
// test's database keeps counselor names unique, so that it refuses a second
// counselor of a name.
const char* kRows = R"sql(
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 0, 'North District');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 1, 'Alpha Branch');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 2, 'Beta Branch');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (2, 0, 'South District');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (2, 1, 'Gamma Branch');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (3, 0, 'East District');
CREATE UNIQUE INDEX UX_DRCounselors_Name ON DRCounselors (CounselorName);
)sql";

const char* kCounselors[] = {
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
    "VALUES (1, 1, 1, 'Ann Adams', '5550001111', 1, 'ann@dr.example.gov', True)",
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
    "VALUES (2, 2, 1, 'Bob O''Brien', '5550002222', 2, 'bob@dr.example.gov', True)",
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
    "VALUES (4, 2, 0, 'Bob O''Adams', '5550004444', 1, 'boa@dr.example.gov', True)",
    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
    "VALUES (5, 3, 0, 'Zoe Zimmer', '0', 3, 'zoe@dr.example.gov', False)",
};

// Chooses a list's item by its text, as a click on it does: unlike Choose,
// the list takes the focus and a text it does not offer fails the case.
void ClickItem(QWidget* form, const char* name, const QString& text)
{
    QComboBox* list = List(form, name);
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setFocus();
    list->setCurrentIndex(index);
}

// A list's items, "|" between them; unlike Items, without their data.
QString Texts(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items.join(u'|');
}

// A counselor's row as stored: key, district, branch, name, phone, job title, e-mail, active.
QString Stored(const QString& name)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive "
                           "FROM DRCounselors WHERE CounselorName = ?"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {name});
    if (rs.Eof())
        return QStringLiteral("<no row>");
    QStringList values;
    for (int i = 0; i < 7; ++i)
        values << Render(rs.Value(i));
    values << (rs.Value(7).toInt() != 0 ? QStringLiteral("active") : QStringLiteral("inactive"));
    return values.join(u',');
}

long CounselorCount()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM DRCounselors"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toLongLong();
}

// Answers the search dialog once it shows: the first option for a text,
// Cancel for none.
void WhenSearchShows(const QString& text) { WhenSearchShows(text, text.isEmpty() ? -1 : 0); }

const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

} // namespace

class TestCounselors : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmDRCounselors> Open()
    {
        return ShowForm<frmDRCounselors>();
    }

    // Shows the counselor of that name by moving through the list.
    static bool ShowCounselor(frmDRCounselors* form, const QString& name)
    {
        form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
        for (int i = 0; i < 10; ++i) {
            if (Box(form, "txtCounselorName")->text() == name)
                return true;
            form->RunCommand(RecordForm::Command::Navigate, MoveNextRecord);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("counselors_test"), ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
        QString domain = QStringLiteral("dr.example.gov");
        QVERIFY(SetRegistryValue(HKEY_LOCAL_MACHINE, CounselorSettingsPath(), QStringLiteral("Counselor EMail Domain"), domain,
                                 REG_SZ));
        ScreenRegistry::Register(QStringLiteral("SearchScreen"), [] { return static_cast<QWidget*>(new SearchScreen); });
        ScreenRegistry::Register(QStringLiteral("frmDRCounselors"), [] { return static_cast<QWidget*>(new frmDRCounselors(TestSession())); });
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM DRCounselors"));
        for (const char* row : kCounselors)
            TestSession().gDataConnection->Execute(QString::fromLatin1(row));
        TestSession().gUserAccess[0] = 9;
        gCounselorEmailDomain.clear();
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        gCounselorsRecordset.Close();
        TestSession().gDataConnection.reset();
    }

    // New shows "NEW", the installation's e-mail domain and Active, and
    // offers Save only after a change; the saved counselor gets the highest
    // key plus one (1 in an empty table), its phone digits and its office.
    void addsCounselor_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shownPhone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("after the highest key") << false << "555-123-4567" << "(555) 123-4567"
                                               << "6,1,2,Carl Cole,5551234567,2,carl@dr.example.gov,active";
        QTest::newRow("empty table") << true << "5551234567" << "(555) 123-4567"
                                     << "1,1,2,Carl Cole,5551234567,2,carl@dr.example.gov,active";
        QTest::newRow("no phone number") << false << "" << "" << "6,1,2,Carl Cole,0,2,carl@dr.example.gov,active";
    }
    void addsCounselor()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QString, phone);
        QFETCH(QString, shownPhone);
        QFETCH(QString, stored);
        if (emptyTable)
            TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM DRCounselors"));
        ScriptedMessages messages;
        auto form = Open();
        QCOMPARE(form->windowTitle(), QStringLiteral("DR Counselors"));
        QCOMPARE(gRecordMode[0], int(emptyTable ? ModeNoRecord : ModeBrowse));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtCounselorID")->text(), QStringLiteral("NEW"));
        QCOMPARE(Box(form.get(), "txtEmail")->text(), QStringLiteral("@dr.example.gov"));
        QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chkIsActive"))->isChecked());
        QCOMPARE(List(form.get(), "cboBranch")->count(), 0);
        QVERIFY(!Enabled(form.get(), "save"));  // the defaults are no change
        QVERIFY(Box(form.get(), "txtCounselorName")->hasFocus());

        Type(form.get(), "txtCounselorName", QStringLiteral("Carl Cole"));
        QVERIFY(Enabled(form.get(), "save"));
        ClickItem(form.get(), "cboDistrict", QStringLiteral("North District"));
        ClickItem(form.get(), "cboBranch", QStringLiteral("Beta Branch"));
        Type(form.get(), "txtPhone", phone);
        ClickItem(form.get(), "cboJobTitle", QStringLiteral("Senior Rehabilitation Counselor"));
        Type(form.get(), "txtEmail", QStringLiteral("carl@dr.example.gov"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Stored(QStringLiteral("Carl Cole")), stored);
        // The saved counselor is shown under its key, locked.
        QCOMPARE(Box(form.get(), "txtCounselorID")->text(), stored.section(u',', 0, 0));
        QCOMPARE(Box(form.get(), "txtPhone")->text(), shownPhone);
        QCOMPARE(List(form.get(), "cboBranch")->currentText(), QStringLiteral("Beta Branch"));
        QVERIFY(Box(form.get(), "txtCounselorName")->isReadOnly());
    }

    // The branch list holds "District Office" and the district's branches
    // by name, for the counselor shown and for a district chosen.
    void branchListPerDistrict_data()
    {
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("branches");
        QTest::newRow("two branches") << "North District" << "District Office|Alpha Branch|Beta Branch";
        QTest::newRow("one branch") << "South District" << "District Office|Gamma Branch";
        QTest::newRow("no branch") << "East District" << "District Office";
    }
    void branchListPerDistrict()
    {
        QFETCH(QString, district);
        QFETCH(QString, branches);
        ScriptedMessages messages;
        auto form = Open();
        // A counselor shown: the district's branches, the stored branch selected.
        const QMap<QString, QPair<QString, QString>> shown{
            {QStringLiteral("North District"), {QStringLiteral("Ann Adams"), QStringLiteral("Alpha Branch")}},
            {QStringLiteral("South District"), {QStringLiteral("Bob O'Brien"), QStringLiteral("Gamma Branch")}},
            {QStringLiteral("East District"), {QStringLiteral("Zoe Zimmer"), QStringLiteral("District Office")}}};
        QVERIFY(ShowCounselor(form.get(), shown[district].first));
        QCOMPARE(List(form.get(), "cboDistrict")->currentText(), district);
        QCOMPARE(Texts(List(form.get(), "cboBranch")), branches);
        QCOMPARE(List(form.get(), "cboBranch")->currentText(), shown[district].second);
        // Chosen for a new counselor: the district office is selected.
        QVERIFY(Click(form.get(), "new"));
        ClickItem(form.get(), "cboDistrict", district);
        QCOMPARE(Texts(List(form.get(), "cboBranch")), branches);
        QCOMPARE(List(form.get(), "cboBranch")->currentText(), QStringLiteral("District Office"));
        QVERIFY(Enabled(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Another district chosen for a counselor selects its district office,
    // also where the district has a branch of the old branch's number (which
    // is another office); the counselor is saved with branch 0.
    void districtChangeSelectsDistrictOffice()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(ShowCounselor(form.get(), QStringLiteral("Ann Adams")));  // North, Alpha Branch (1)
        QVERIFY(Click(form.get(), "modify"));
        QVERIFY(!Enabled(form.get(), "save"));
        ClickItem(form.get(), "cboDistrict", QStringLiteral("South District"));  // has a branch 1 of its own
        QCOMPARE(List(form.get(), "cboBranch")->currentText(), QStringLiteral("District Office"));
        QVERIFY(Enabled(form.get(), "save"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Stored(QStringLiteral("Ann Adams")),
                 QStringLiteral("1,2,0,Ann Adams,5550001111,1,ann@dr.example.gov,active"));
        QCOMPARE(List(form.get(), "cboBranch")->currentText(), QStringLiteral("District Office"));
    }

    // A counselor the database refuses: the screen's message, nothing
    // written, and the typed values stay in the mode they were typed in.
    void duplicateRefused_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("new counselor") << true;
        QTest::newRow("changed counselor") << false;
    }
    void duplicateRefused()
    {
        QFETCH(bool, adding);
        ScriptedMessages messages;
        auto form = Open();
        if (!adding)
            QVERIFY(ShowCounselor(form.get(), QStringLiteral("Bob O'Brien")));
        QVERIFY(Click(form.get(), adding ? "new" : "modify"));
        Type(form.get(), "txtCounselorName", QStringLiteral("Ann Adams"));
        ClickItem(form.get(), "cboDistrict", QStringLiteral("East District"));
        Type(form.get(), "txtPhone", QStringLiteral("5559998888"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This Counselor already exists in the database.\r\nUpdate Canceled.")});
        QCOMPARE(gRecordMode[0], int(adding ? ModeNew : ModeModify));
        QCOMPARE(Box(form.get(), "txtCounselorID")->text(), adding ? QStringLiteral("NEW") : QStringLiteral("2"));
        QCOMPARE(Box(form.get(), "txtCounselorName")->text(), QStringLiteral("Ann Adams"));
        QCOMPARE(List(form.get(), "cboDistrict")->currentText(), QStringLiteral("East District"));
        QCOMPARE(Box(form.get(), "txtPhone")->text(), QStringLiteral("(555) 999-8888"));
        QVERIFY(!Box(form.get(), "txtCounselorName")->isReadOnly());
        QCOMPARE(CounselorCount(), 4L);
        QCOMPARE(Stored(QStringLiteral("Ann Adams")), QStringLiteral("1,1,1,Ann Adams,5550001111,1,ann@dr.example.gov,active"));
        QCOMPARE(Stored(QStringLiteral("Bob O'Brien")),
                 QStringLiteral("2,2,1,Bob O'Brien,5550002222,2,bob@dr.example.gov,active"));
        // Corrected, the same entry is saved.
        Type(form.get(), "txtCounselorName", QStringLiteral("Dee Dunn"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Stored(QStringLiteral("Dee Dunn")).section(u',', 0, 4),
                 QStringLiteral("%1,3,0,Dee Dunn,5559998888").arg(adding ? 6 : 2));
    }

    // A counselor saved at another workstation after this one began editing:
    // the template's message, the typed values stay in modify mode, the other
    // workstation's change stands, and Cancel shows it.
    void saveMeetsAnotherWorkstation()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(ShowCounselor(form.get(), QStringLiteral("Bob O'Brien")));
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtPhone", QStringLiteral("5553334444"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE DRCounselors SET Phone = '5557776666' WHERE DRCounselorID = 2"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                            "Your changes have not been saved. Cancel them to see the record as it is now.")});
        QVERIFY(form->isVisible());
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtPhone")->text(), QStringLiteral("5553334444"));
        QCOMPARE(Stored(QStringLiteral("Bob O'Brien")).section(u',', 4, 4), QStringLiteral("5557776666"));
        messages.Answer(vbYes);  // drop the typed change
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtPhone")->text(), QStringLiteral("(555) 777-6666"));
    }

    // Find by name shows the first counselor whose name sorts at or after
    // the text, apostrophes and all; a text after the last name is told and
    // the counselor shown stays; Find Next goes on in name order.
    void findByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole name with apostrophe") << "Bob O'Brien" << "Bob O'Brien" << "Zoe Zimmer" << "";
        QTest::newRow("beginning with apostrophe") << "Bob O'" << "Bob O'Adams" << "Bob O'Brien" << "";
        QTest::newRow("quote that would end the text") << "B' OR 1=1 OR ''='" << "Bob O'Adams" << "Bob O'Brien" << "";
        QTest::newRow("one letter") << "c" << "Zoe Zimmer" << "Zoe Zimmer" << "";
        QTest::newRow("after the last name") << "Zz" << "Ann Adams" << "Ann Adams"
                                             << "No information found for 'Zz'\r\n"
                                                "Be sure the correct key and search function were specified";
    }
    void findByName()
    {
        QFETCH(QString, text);
        QFETCH(QString, found);
        QFETCH(QString, next);
        QFETCH(QString, message);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = 1;  // browsing users search too
        auto form = Open();
        QCOMPARE(form->Menu(QStringLiteral("mnuFind"))->text(), QStringLiteral("&Find..."));
        WhenSearchShows(text);
        QVERIFY(Click(form.get(), "search"));
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Box(form.get(), "txtCounselorName")->text(), found);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(Click(form.get(), "findnext"));
        QCOMPARE(Box(form.get(), "txtCounselorName")->text(), next);
    }

    // Find Next before any search beeps and stays on the counselor shown:
    // no search dialog opens.
    void findNextWithoutSearch()
    {
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(ShowCounselor(form.get(), QStringLiteral("Bob O'Brien")));
        bool asked = false;
        QTimer watch;  // a search dialog that opens is noted and cancelled
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&asked] {
            auto* dialog = qobject_cast<SearchScreen*>(ScreenRegistry::Find(QStringLiteral("SearchScreen")));
            if (dialog && dialog->isVisible()) {
                asked = true;
                dialog->CancelSearch();
            }
        });
        watch.start();
        QVERIFY(Click(form.get(), "findnext"));
        form->Menu(QStringLiteral("mnuFindNext"))->trigger();
        QVERIFY(!asked);
        QCOMPARE(Box(form.get(), "txtCounselorName")->text(), QStringLiteral("Bob O'Brien"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Data entry users and administrators add and change counselors;
    // providers and view-only users browse, find and print; other types only
    // browse. A command outside the type's mask is refused from the menu and
    // its shortcut alike; Delete is refused to everyone.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("administrator") << 9 << true << true;
        QTest::newRow("data entry") << 3 << true << true;
        QTest::newRow("provider") << 1 << false << true;
        QTest::newRow("view only") << 7 << false << true;
        QTest::newRow("inactive") << 0 << false << false;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, changes);
        QFETCH(bool, toolbar);
        ScriptedMessages messages;
        // The type of the user signed in when the screen loads counts.
        TestSession().gUserAccess[0] = 9 - userType;
        auto form = std::make_unique<frmDRCounselors>(TestSession());
        TestSession().gUserAccess[0] = userType;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (const char* key : {"new", "modify", "save", "cancel"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, changes);
        for (const char* key : {"print", "movefirst", "movenext", "search", "findnext", "return"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, toolbar);
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("delete")));
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), changes);
        QVERIFY(!form->Menu(QStringLiteral("mnuDelete"))->isVisible());

        // The menu commands themselves are refused; the shortcuts of hidden
        // items do nothing.
        if (changes) {
            form->RunCommand(RecordForm::Command::Modify);
            QCOMPARE(gRecordMode[0], int(ModeModify));
            QVERIFY(!Box(form.get(), "txtCounselorName")->isReadOnly());
            form->RunCommand(RecordForm::Command::Delete);
            QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        } else {
            QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
            QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QCOMPARE(messages.Prompts(), QStringList());
            for (RecordForm::Command command : {RecordForm::Command::New, RecordForm::Command::Modify,
                                                RecordForm::Command::Save, RecordForm::Command::Cancel,
                                                RecordForm::Command::Delete})
                form->RunCommand(command);
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QVERIFY(Box(form.get(), "txtCounselorName")->isReadOnly());
            QCOMPARE(messages.Prompts(), QStringList(5, kNotAvailable));
        }
        QCOMPARE(CounselorCount(), 4L);
    }

    // Print opens the report menu of the screen's reports.
    void printOpensReportMenu()
    {
        ScriptedMessages messages;
        QStringList asked;
        gShowReportMenu = [&asked](const QString& form, const ReportRequest&) {
            asked << form;
            return 1;
        };
        TestSession().gUserAccess[0] = 7;
        auto form = Open();
        QVERIFY(Click(form.get(), "print"));
        gShowReportMenu = nullptr;
        QCOMPARE(asked, QStringList{QStringLiteral("frmDRCounselors")});
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Return and the close box: unsaved changes are asked about, No keeps
    // the screen open with them, Yes leaves; the main menu hidden while the
    // screen is open comes back.
    void returnAndCloseBox_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Return") << false;
        QTest::newRow("close box") << true;
    }
    void returnAndCloseBox()
    {
        QFETCH(bool, closeBox);
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] {
            auto* menu = new QWidget;
            menu->setObjectName(QStringLiteral("MainMenu"));
            return menu;
        });
        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QWidget* menu = ScreenRegistry::Find(QStringLiteral("MainMenu"));
        QVERIFY(menu);
        QWidget* screen = ScreenRegistry::Load(QStringLiteral("frmDRCounselors"));
        ScreenRegistry::Show(QStringLiteral("frmDRCounselors"));
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QVERIFY(!menu->isVisible());
        QVERIFY(Click(screen, "modify"));
        Type(screen, "txtCounselorName", QStringLiteral("Ann Adams-Baker"));
        const auto leave = [&] {
            if (closeBox)
                screen->close();
            else
                QVERIFY(Click(screen, "return"));
        };
        messages.Answer(vbNo);
        leave();
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(screen->isVisible());
        QCOMPARE(Box(screen, "txtCounselorName")->text(), QStringLiteral("Ann Adams-Baker"));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        messages.Answer(vbYes);
        leave();
        QCOMPARE(messages.Prompts().size(), 2);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmDRCounselors")));
        QVERIFY(menu->isVisible());
        QCOMPARE(Stored(QStringLiteral("Ann Adams")).section(u',', 0, 0), QStringLiteral("1"));  // nothing saved
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestCounselors)
#include "tst_counselors.moc"
