// The state-authorization screen over the shipped databases, on SQLite and
// on the MariaDB server, driven offscreen by object name with scripted
// message answers: authorizations added, changed and deleted; the lists; the
// delete refused while another table uses the authorization; stored values
// the lists do not offer kept on Save; the dates checked again on Save; the
// commands by user type; and the client list and the current client.
#include "authorizations/frmStateAuthorization.h"
#include "forms/clientlist/ClientList.h"
#include "forms/window/DataControls.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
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
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");
const QString kBrown = QStringLiteral("222334444");
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

// Two clients, three districts' counselors (one of them no longer active)
// and Adams's three authorizations: in document-number order ID 9 (a code
// the department's list does not hold), 5 and 7 (an inactive counselor).
void AddRows(Connection& c)
{
    for (const char* table : {"StateAuthorization", "CaseNotes", "StatusReport", "FollowUp", "Placements", "DRCounselors",
                              "Districts", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (?, 'Ann', 'Adams', '5551234567')"),
              {kAdams});
    c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES (?, 'Bob', 'Brown')"), {kBrown});
    c.Execute(QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 0, 'North District')"));
    c.Execute(QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (2, 0, 'South District')"));
    c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                             "VALUES (1, 1, 0, 'Carla Active', True)"));
    c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                             "VALUES (2, 2, 0, 'Dan Former', False)"));
    c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                             "VALUES (3, 2, 0, 'Abe Active', True)"));
    const QString insert = QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, DRAuth, "
        "EntryDate, ServiceCode, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    c.Execute(insert, {5, kAdams, QStringLiteral("A-100"), 1, QDate(2024, 1, 1), QDate(2024, 6, 30), true, QDate(2023, 12, 20),
                       QStringLiteral("1")});
    c.Execute(insert, {7, kAdams, QStringLiteral("B-200"), 2, QDate(2024, 2, 1), QDate(2024, 3, 31), false, QDate(2024, 1, 20),
                       QStringLiteral("2")});
    c.Execute(insert, {9, kAdams, QStringLiteral("123456789"), 3, QDate(2024, 4, 1), QDate(2024, 9, 30), false,
                       QDate(2024, 3, 20), QStringLiteral("7")});
}

QString DateText(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString().left(10); }

// An authorization as stored: client, document number, counselor, start and
// end, DR-authorized, entry date, service code, entered by.
QString StoredRow(int id)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM StateAuthorization WHERE ID = ?"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly,
            {id});
    if (rs.Eof())
        return QStringLiteral("<no row>");
    auto v = [&rs](const char* column) { return rs.Value(QString::fromLatin1(column)); };
    return QStringList{v("SocSecNo").toString(),
                       v("DocNo").toString(),
                       Render(v("DRCounselorID")),
                       DateText(v("CSCSvcStartDate")),
                       DateText(v("CSCSvcEndDate")),
                       QString::number(v("DRAuth").toInt() != 0),
                       DateText(v("EntryDate")),
                       Render(v("ServiceCode")),
                       Render(v("EnteredBy"))}
        .join(u',');
}

long CountOf(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toLongLong();
}

// Moves to the row of that document number in the screen's set.
void ShowDocument(frmStateAuthorization* form, const QString& docNo)
{
    form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
    for (int i = 0; i < 5 && Box(form, "txtDocNo")->text() != docNo; ++i)
        form->RunCommand(RecordForm::Command::Navigate, MoveNextRecord);
}

} // namespace

class TestStateAuthorization : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmStateAuthorization> Open(const QString& client)
    {
        TestSession().gCurrentSocSecNo = client;
        auto form = ShowForm<frmStateAuthorization>();
        // The list holds the client alone until the whole list is read aside.
        QComboBox* clients = List(form.get(), "cboClients");
        [&] { QTRY_VERIFY(ClientListRead(TestSession()) && clients->model() == SharedClientList(TestSession())); }();
        return form;
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("stateauth_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        AddRows(*TestSession().gDataConnection);
        TestSession().gUserAccess[0] = 9;
        TestSession().gUserID = 4;
        TestSession().gCurrentSocSecNo.clear();
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // A new authorization takes the next ID (highest + 1), the program clock's
    // date as its entry date and the client the screen shows, even when another window has made
    // another client current meanwhile; its document number is kept as
    // typed. It is then changed and deleted.
    void addChangeDelete()
    {
        ScriptedMessages messages;
        const platform::ScopedClock clock(QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
        auto form = Open(kBrown);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtDocNo"));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("02/29/2024"));
        Type(form.get(), "txtDocNo", QStringLiteral("987654321"));
        Choose(form.get(), "cboDRCounselor", QStringLiteral("Carla Active"));
        QCOMPARE(Box(form.get(), "txtDistrictName")->text(), QStringLiteral("North District"));
        Type(form.get(), "txtCSCSvcStartDate", QStringLiteral("1/2/2024"));
        Type(form.get(), "txtCSCSvcEndDate", QStringLiteral("06/30/2024"));
        QCOMPARE(Box(form.get(), "txtCSCSvcStartDate")->text(), QStringLiteral("01/02/2024"));  // left: formatted
        Choose(form.get(), "cboServiceCode", QStringLiteral("69"));
        form->findChild<QCheckBox*>(QStringLiteral("chkDRAuth"))->setChecked(true);
        TestSession().gCurrentSocSecNo = kAdams;  // another window's choice
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        const QString isoToday = QStringLiteral("2024-02-29");
        QCOMPARE(StoredRow(10), kBrown + QStringLiteral(",987654321,1,2024-01-02,2024-06-30,1,") + isoToday + QStringLiteral(",2,4"));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("10"));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("987654321"));
        QCOMPARE(List(form.get(), "cboServiceCode")->currentText(), QStringLiteral("69"));

        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDocNo", QStringLiteral("C-300"));
        Choose(form.get(), "cboServiceCode", QStringLiteral("40"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredRow(10), kBrown + QStringLiteral(",C-300,1,2024-01-02,2024-06-30,1,") + isoToday + QStringLiteral(",1,4"));

        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
        QCOMPARE(StoredRow(10), QStringLiteral("<no row>"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QString());
    }

    // The ID is taken when the row is saved: an authorization another
    // workstation saved meanwhile keeps its ID and the new one takes the next.
    void idTakenAtSave()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDocNo", QStringLiteral("N-1"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo) VALUES (10, ?, 'other')"), {kAdams});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredRow(10).section(u',', 0, 1), kAdams + QStringLiteral(",other"));
        QCOMPARE(StoredRow(11).section(u',', 0, 1), kBrown + QStringLiteral(",N-1"));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("11"));
    }

    // Cancel right after New asks whether to drop the filled-in entry date;
    // Yes shows the row shown before again.
    void cancelAfterNewAsks()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "new"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("9"));
        QCOMPARE(CountOf(QStringLiteral("SELECT COUNT(*) FROM StateAuthorization")), 3L);
    }

    // The lists: every client by name, the active counselors by name, the
    // department's two service codes.
    void lists()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(Items(List(form.get(), "cboClients")), QStringLiteral("Adams, Ann=111223333|Brown, Bob=222334444"));
        QCOMPARE(Items(List(form.get(), "cboServiceCode")).section(u'|', 0, 1), QStringLiteral("40=1|69=2"));
        ShowDocument(form.get(), QStringLiteral("A-100"));
        QCOMPARE(Items(List(form.get(), "cboDRCounselor")), QStringLiteral("Abe Active=3|Carla Active=1"));
        QCOMPARE(List(form.get(), "cboDRCounselor")->currentText(), QStringLiteral("Carla Active"));
        QCOMPARE(Box(form.get(), "txtDistrictName")->text(), QStringLiteral("North District"));
        QCOMPARE(List(form.get(), "cboServiceCode")->currentText(), QStringLiteral("40"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // An authorization that another table still points at is not deleted;
    // the message names the first such table, asked in the order case notes,
    // status reports, follow-ups, placements. One that nothing uses is
    // deleted after the question.
    void deleteRefusedWhileUsed_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("named");
        QTest::newRow("case note") << QStringList{QStringLiteral("CaseNotes")} << "CaseNotes";
        QTest::newRow("status report") << QStringList{QStringLiteral("StatusReport")} << "StatusReport";
        QTest::newRow("follow-up") << QStringList{QStringLiteral("FollowUp")} << "FollowUp";
        QTest::newRow("placement") << QStringList{QStringLiteral("Placements")} << "Placements";
        QTest::newRow("case note and status report")
            << QStringList{QStringLiteral("StatusReport"), QStringLiteral("CaseNotes")} << "CaseNotes";
        QTest::newRow("follow-up and placement")
            << QStringList{QStringLiteral("Placements"), QStringLiteral("FollowUp")} << "FollowUp";
        QTest::newRow("nothing") << QStringList() << "";
    }
    void deleteRefusedWhileUsed()
    {
        QFETCH(QStringList, users);
        QFETCH(QString, named);
        const QHash<QString, QString> inserts{
            {QStringLiteral("CaseNotes"), QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, AuthorizationID) VALUES ('111223333', 1, 9)")},
            {QStringLiteral("StatusReport"), QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, AuthorizationID) VALUES (1, '111223333', 9)")},
            {QStringLiteral("FollowUp"), QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID) VALUES ('111223333', 4, 9)")},
            {QStringLiteral("Placements"), QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, AuthorizationID) VALUES ('111223333', 4, 9)")},
        };
        for (const QString& table : users)
            TestSession().gDataConnection->Execute(inserts.value(table));
        // Another authorization's use does not count.
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, AuthorizationID) VALUES ('111223333', 2, 5)"));
        ScriptedMessages messages;
        messages.Answer(vbYes);
        auto form = Open(kAdams);
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("9"));
        QVERIFY(Click(form.get(), "delete"));
        if (named.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
            QCOMPARE(StoredRow(9), QStringLiteral("<no row>"));
            QCOMPARE(gRecordCount[0], 2L);
            return;
        }
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("This record may not be deleted because the Authorization Number is currently being "
                                            "used by at least one ")
                             + named + QStringLiteral("\r\nDelete function canceled")});
        QVERIFY(StoredRow(9) != QStringLiteral("<no row>"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("9"));
    }

    // A counselor who is no longer active and a service code the list does
    // not offer are shown as stored and kept by a save that leaves them.
    void storedValuesKeptOnSave_data()
    {
        QTest::addColumn<QString>("docNo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("counselor");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inactive counselor") << "B-200" << 7 << "Dan Former (inactive)" << "South District" << "69"
                                            << "111223333,changed,2,2024-02-01,2024-03-31,0,2024-01-20,2,4";
        QTest::newRow("unknown service code") << "123456789" << 9 << "Abe Active" << "South District" << "7"
                                              << "111223333,changed,3,2024-04-01,2024-09-30,0,2024-03-20,7,4";
    }
    void storedValuesKeptOnSave()
    {
        QFETCH(QString, docNo);
        QFETCH(int, id);
        QFETCH(QString, counselor);
        QFETCH(QString, district);
        QFETCH(QString, code);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        ShowDocument(form.get(), docNo);
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), docNo);  // as stored, nine digits included
        QCOMPARE(List(form.get(), "cboDRCounselor")->currentText(), counselor);
        QCOMPARE(Box(form.get(), "txtDistrictName")->text(), district);
        QCOMPARE(List(form.get(), "cboServiceCode")->currentText(), code);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDocNo", QStringLiteral("changed"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredRow(id), stored);
        // The next row shows only what it holds: the added items are gone.
        ShowDocument(form.get(), QStringLiteral("A-100"));
        QCOMPARE(Items(List(form.get(), "cboDRCounselor")), QStringLiteral("Abe Active=3|Carla Active=1"));
        QCOMPARE(Items(List(form.get(), "cboServiceCode")), QStringLiteral("40=1|69=2"));
    }

    // Save checks every date box again: a text that is no date is told and
    // keeps the focus, nothing is written; an emptied optional date stores no date.
    void datesCheckedOnSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString unchanged = QStringLiteral("111223333,A-100,1,2024-01-01,2024-06-30,1,2023-12-20,1,1");
        QTest::newRow("start date no date") << "txtCSCSvcStartDate" << "13/45/2024"
                                            << "'13/45/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY."
                                            << unchanged;
        QTest::newRow("entry date no date") << "txtEntryDate" << "soon"
                                            << "'soon' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY." << unchanged;
        QTest::newRow("end date emptied") << "txtCSCSvcEndDate" << "" << ""
                                          << "111223333,A-100,1,2024-01-01,<null>,1,2023-12-20,1,4";
        QTest::newRow("start date emptied") << "txtCSCSvcStartDate" << "" << ""
                                            << "111223333,A-100,1,<null>,2024-06-30,1,2023-12-20,1,4";
    }
    void datesCheckedOnSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        ShowDocument(form.get(), QStringLiteral("A-100"));
        QVERIFY(Click(form.get(), "modify"));
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        QVERIFY(Click(form.get(), "save"));  // straight from the box
        QCOMPARE(StoredRow(5), stored);
        if (message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), name.constData()));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), name.constData())->text(), typed);
    }

    // The commands by user type: providers and view-only users browse; other
    // types without a toolbar browse only. Print only where the catalogue
    // has a report of the screen for the type (its one report is of level 3:
    // not for providers). New is refused from the menu command, and its
    // shortcut adds nothing.
    void commandsByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("prints");
        const QStringList browse{QStringLiteral("movefirst"), QStringLiteral("moveprior"), QStringLiteral("movenext"),
                                 QStringLiteral("movelast"), QStringLiteral("return")};
        QTest::newRow("administrator") << 9 << true
                                       << QStringList{QStringLiteral("new"), QStringLiteral("modify"), QStringLiteral("save"),
                                                      QStringLiteral("cancel"), QStringLiteral("delete"),
                                                      QStringLiteral("print")} + browse
                                       << true;
        QTest::newRow("data entry") << 3 << true
                                    << QStringList{QStringLiteral("new"), QStringLiteral("delete"), QStringLiteral("print")}
                + browse << true;
        QTest::newRow("provider") << 1 << false << browse << false;
        QTest::newRow("view only") << 7 << false << browse + QStringList{QStringLiteral("print")} << true;
        QTest::newRow("inactive") << 0 << false << QStringList() << false;
    }
    void commandsByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, edits);
        QFETCH(QStringList, buttons);
        QFETCH(bool, prints);
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = userType;
        auto form = Open(kAdams);
        for (const QString& key : buttons)
            QVERIFY2(ToolbarButton(form.get(), key), qPrintable(key));
        for (const char* key : {"new", "modify", "save", "cancel", "delete"})
            QCOMPARE(ToolbarButton(form.get(), QString::fromLatin1(key)) != nullptr, edits);
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete"})
            QCOMPARE(form->Menu(QString::fromLatin1(item))->isVisible(), edits);
        // Print only where the user's type has a report of the screen.
        QCOMPARE(ToolbarButton(form.get(), QStringLiteral("print")) != nullptr, prints);
        QCOMPARE(form->Menu(QStringLiteral("mnuPrint"))->isVisible(), prints);
        // A type not offered the editing commands has no such items: their
        // keys do nothing.
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(gRecordMode[0], int(edits ? ModeNew : ModeBrowse));
        if (edits)
            return;
        QCOMPARE(messages.Prompts(), QStringList());
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(), QStringList());
        // The menu items themselves, hidden as they are, refuse their command
        // (Save and Cancel are switched off while browsing); so does the
        // command reached by any other way.
        for (const char* item : {"mnuNew", "mnuModify", "mnuSave", "mnuDelete", "mnuCancel"})
            form->Menu(QString::fromLatin1(item))->trigger();
        QCOMPARE(messages.Prompts(), QStringList(3, kNotAvailable));
        form->RunCommand(RecordForm::Command::Save);
        form->RunCommand(RecordForm::Command::Cancel);
        QCOMPARE(messages.Prompts(), QStringList(5, kNotAvailable));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(CountOf(QStringLiteral("SELECT COUNT(*) FROM StateAuthorization")), 3L);
        // Browsing goes on.
        form->RunCommand(RecordForm::Command::Navigate, MoveNextRecord);
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("A-100"));
    }

    // Opened while another window has made a client current, the screen
    // selects that client and shows its first authorization; choosing
    // another client in the list makes that one current.
    void currentClientSelected()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(Box(form.get(), "txtHomePhone")->text(), QStringLiteral("(555) 123-4567"));
        QCOMPARE(Box(form.get(), "txtID")->text(), QStringLiteral("9"));
        QCOMPARE(gRecordCount[0], 3L);
        QCOMPARE(gRecordPosition[0], 1L);

        Choose(form.get(), "cboClients", QStringLiteral("Brown, Bob"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBrown);
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("222-33-4444"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QString());
        QVERIFY(ToolbarButton(form.get(), QStringLiteral("new"))->isEnabled());
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Without a current client nothing is shown and no authorization can be
    // added until a client is chosen.
    void noClientNoNew()
    {
        ScriptedMessages messages;
        auto form = Open(QString());
        QCOMPARE(List(form.get(), "cboClients")->currentIndex(), -1);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new"))->isEnabled());
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        Choose(form.get(), "cboClients", QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
    }

    // Choosing another client while an edit is pending asks first; No keeps
    // the edit and its client.
    void clientChangeAsksWhileEditing()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDocNo", QStringLiteral("typed"));
        messages.Answer(vbNo);
        Choose(form.get(), "cboClients", QStringLiteral("Brown, Bob"));
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtDocNo")->text(), QStringLiteral("typed"));
    }

    // Print opens the report menu of the screen's reports; Return and the
    // close box show the main menu again, the close box asking first about
    // a pending change (No keeps the screen open in its mode).
    void printReturnAndCloseBox()
    {
        ScriptedMessages messages;
        ScreenRegistry::Register(QStringLiteral("MainMenu"), [] {
            auto* menu = new QWidget;
            menu->setObjectName(QStringLiteral("MainMenu"));
            return menu;
        });
        ScreenRegistry::Register(QStringLiteral("frmStateAuthorization"),
                                 [] { return static_cast<QWidget*>(new frmStateAuthorization(TestSession())); });
        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        QStringList printed;
        gShowReportMenu = [&printed](const QString& formName, const ReportRequest&) {
            printed << formName;
            return 0;
        };
        TestSession().gCurrentSocSecNo = kAdams;
        auto* form = qobject_cast<frmStateAuthorization*>(ScreenRegistry::Show(QStringLiteral("frmStateAuthorization")));
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(!ScreenRegistry::Find(QStringLiteral("MainMenu"))->isVisible());
        QVERIFY(Click(form, "print"));
        gShowReportMenu = nullptr;
        QCOMPARE(printed, QStringList{QStringLiteral("frmStateAuthorization")});

        QVERIFY(Click(form, "modify"));
        Type(form, "txtDocNo", QStringLiteral("pending"));
        messages.Answer(vbNo);
        QVERIFY(!form->close());
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("The changes that you are currently working on have not been "
                                                                "saved\r\nDo you want to abandon the changes that you have made?")});
        QVERIFY(form->isVisible());
        QCOMPARE(gRecordMode[0], int(ModeModify));
        messages.Answer(vbYes);
        QVERIFY(form->close());
        QVERIFY(ScreenRegistry::Find(QStringLiteral("MainMenu"))->isVisible());
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmStateAuthorization")));
        QCOMPARE(StoredRow(9).section(u',', 1, 1), QStringLiteral("123456789"));
    }

    // A client made current by another window since is shown when the
    // screen becomes active again while nothing is being edited.
    void followsCurrentClientOnActivation()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        TestSession().gCurrentSocSecNo = kBrown;
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Brown, Bob"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("222-33-4444"));
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QCOMPARE(messages.Prompts(), QStringList());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestStateAuthorization)

#include "tst_stateauthorization.moc"
