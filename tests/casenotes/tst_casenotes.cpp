// The case-note journal over the shipped databases, on SQLite and on the
// MariaDB server, driven offscreen by object name with scripted message
// answers: notes added for two clients and their numbers; the own and all
// views; another provider's note refused Modify and Delete whichever way the
// command comes, also when it changes hands as it is saved or deleted; a
// note modified at two workstations; the program group written; the authorization list by program
// and month; the contract warnings; the date search; a date changed in Modify
// and the authorization checked against it; dates checked again on Save.
#include "casenotes/frmCaseNoteHistory.h"
#include "casenotes/frmCaseNotes.h"
#include "forms/clientlist/ClientList.h"
#include "forms/controls/ControlKinds.h"
#include "forms/window/DataControls.h"
#include "forms/search/SearchScreen.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");
const QString kBrown = QStringLiteral("222334444");
const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");
const QString kOthersNote = QStringLiteral("Only the provider who wrote this case note can change or delete it.");
// The fixture's authorizations ended in 2024: Modify of a note against one warns.
const QString kExpired = QStringLiteral("Warning!  This Service Contract has EXPIRED\r\nPlease do not provide any Contract Services");
const QString kConflict = QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                         "Your changes have not been saved. Cancel them to see the record as it is now.");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this record?");

// Two clients; providers 4 (signed in) and 5, an administrator 9; Adams's
// authorizations A-100 (OST, mid-January to March 10), B-200 (EPJDP, January
// to June) and C-300 (OST, April to December 2024); Adams's notes 1 (provider
// 4, OST), 2 (provider 5, EPJDP) and 3 (no provider, no program).
void AddRows(Connection& c)
{
    for (const char* table : {"CaseNotes", "StateAuthorization", "DRCounselors", "Intake", "UserNames"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    for (const char* row : {
             "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (4, 'PLEE', 'Pat', 'Lee', 1)",
             "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (5, 'OOTHER', 'Olga', 'Other', 1)",
             "INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (9, 'ADMIN', 'Ada', 'Admin', 9)",
             "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone, ProgCSC) VALUES ('111223333', 'Ann', 'Adams', '5551234567', False)",
             "INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('222334444', 'Bob', 'Brown', True)",
             "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (1, 3, 0, 'Carla', True)",
             "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
             "VALUES (5, '111223333', 'A-100', 1, #01/15/2024#, #03/10/2024#, '1')",
             "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
             "VALUES (7, '111223333', 'B-200', 1, #01/01/2024#, #06/30/2024#, '2')",
             "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
             "VALUES (9, '111223333', 'C-300', 1, #04/01/2024#, #12/31/2024#, '1')",
             "INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], Evaluation, OST, OSTContacts, OSTUnits, EPJDP, "
             "EPJDPContacts, EPJDPUnits, CaseNote, AuthorizationID) VALUES ('111223333', 1, 4, #02/01/2024#, True, True, 3, 8, "
             "False, 0, 0, 'first', 5)",
             "INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, EPJDP, EPJDPContacts, "
             "EPJDPUnits, CaseNote, AuthorizationID) VALUES ('111223333', 2, 5, #02/15/2024#, False, 0, 0, True, 1, 4, "
             "'other''s', 7)",
             "INSERT INTO CaseNotes (SocSecNo, Sequence, [Date], CaseNote) VALUES ('111223333', 3, #03/01/2024#, 'nobody''s')",
         })
        c.Execute(QString::fromLatin1(row));
}

QString Query(const QString& sql, const QVariantList& parameters = {})
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, parameters);
    return Rows(rs);
}

// A note as stored: provider, date, the six program columns, authorization, text.
QString StoredNote(const QString& client, int sequence)
{
    const QString row = Query(QStringLiteral("SELECT ProviderID, [Date], OST, OSTContacts, OSTUnits, EPJDP, EPJDPContacts, "
                                             "EPJDPUnits, AuthorizationID, CaseNote FROM CaseNotes WHERE SocSecNo = ? AND Sequence = ?"),
                              {client, sequence});
    return row.isEmpty() ? QStringLiteral("<no row>") : row;
}


void Search(frmCaseNotes* form, const QString& text)
{
    WhileSearchShown([text](SearchScreen* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(text);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_0"))->click();
    });
    form->RunCommand(RecordForm::Command::Find);
}

// What the journal says when the authorization kept for a note no longer
// covers its date and program, as it drops it.
QString Dropped(const QString& docNo)
{
    return QStringLiteral("Authorization ") + docNo
        + QStringLiteral(" does not cover the date and program of this case note.\r\n"
                         "It is no longer chosen: please choose another authorization, or none.");
}

QString DateOf(int daysFromToday) { return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("MM/dd/yyyy")); }

} // namespace

class TestCaseNotes : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    std::unique_ptr<frmCaseNotes> Open(const QString& client)
    {
        TestSession().gCurrentSocSecNo = client;
        auto form = ShowForm<frmCaseNotes>();
        // The list holds the client alone until the window has stood a while.
        QComboBox* clients = List(form.get(), "cboClients");
        [&] { QTRY_VERIFY(ClientListRead(TestSession()) && clients->model() == SharedClientList(TestSession())); }();
        return form;
    }

    void ViewAll(frmCaseNotes* form) { form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_1"))->trigger(); }

    // Stands on the note of that Sequence in the form's list.
    void ShowNote(frmCaseNotes* form, int sequence)
    {
        form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
        for (int i = 0; i < 5 && form->ReportContext().note.sequence != sequence; ++i)
            form->RunCommand(RecordForm::Command::Navigate, MoveNextRecord);
        QCOMPARE(form->ReportContext().note.sequence, long(sequence));
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("casenotes_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
        ScreenRegistry::Register(QStringLiteral("SearchScreen"), [] { return static_cast<QWidget*>(new SearchScreen); });
        ScreenRegistry::Register(QStringLiteral("frmCaseNoteHistory"),
                                 [] { return static_cast<QWidget*>(new frmCaseNoteHistory(TestSession())); });
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init()
    {
        OpenDataConnection(m_connect);
        AddRows(*TestSession().gDataConnection);
        TestSession().gUserAccess[0] = 1;
        TestSession().gUserID = 4;
        TestSession().gUserFullName = QStringLiteral("Pat Lee");
        TestSession().gCurrentSocSecNo.clear();
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        TestSession().gDataConnection.reset();
        TestSession().gCurrentSocSecNo.clear();
    }

    // The own view at opening shows the user's newest note with its program,
    // authorization and details; the view of all notes shows every
    // provider's, newest first, and the own view hides them again.
    void ownAndAllViews()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(form->windowTitle(), QStringLiteral("Client Case Notes - Pat Lee"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblView"))->text(), QStringLiteral("Viewing Case Notes for Pat Lee"));
        QCOMPARE(gRecordCount[0], 1L);
        QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QStringLiteral("02/01/2024"));
        QCOMPARE(List(form.get(), "cboProgramType")->currentText(), QStringLiteral("OST"));
        QCOMPARE(Box(form.get(), "txtContacts")->text() + u'/' + Box(form.get(), "txtUnits")->text(), QStringLiteral("3/8"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-100"));
        QCOMPARE(Box(form.get(), "txtServiceDates")->text(), QStringLiteral("01/15/2024 - 03/10/2024"));
        QCOMPARE(Box(form.get(), "txtServiceCode")->text(), QStringLiteral("3-40"));
        QCOMPARE(Box(form.get(), "txtDistrict")->text(), QStringLiteral("3"));
        QCOMPARE(Box(form.get(), "txtEnteredBy")->text(), QStringLiteral("PLEE"));
        QCOMPARE(Box(form.get(), "txtFeeType")->text(), QStringLiteral("FFS"));
        QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chkEvaluation"))->isChecked());
        QVERIFY(Enabled(form.get(), "modify") && Enabled(form.get(), "delete"));

        ViewAll(form.get());
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblView"))->text(),
                 QStringLiteral("Viewing Case Notes for ALL Providers"));
        QCOMPARE(gRecordCount[0], 3L);
        QCOMPARE(form->ReportContext().note.sequence, 3L);  // the newest note
        QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QStringLiteral("03/01/2024"));
        form->RunCommand(RecordForm::Command::Navigate, MovePriorRecord);
        QCOMPARE(form->ReportContext().note.sequence, 2L);
        QCOMPARE(List(form.get(), "cboProgramType")->currentText(), QStringLiteral("EPJDP"));
        QCOMPARE(Box(form.get(), "txtContacts")->text() + u'/' + Box(form.get(), "txtUnits")->text(), QStringLiteral("1/4"));
        QCOMPARE(Box(form.get(), "txtServiceCode")->text(), QStringLiteral("3-69"));
        QCOMPARE(Box(form.get(), "txtEnteredBy")->text(), QStringLiteral("OOTHER"));

        form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_0"))->trigger();
        QCOMPARE(gRecordCount[0], 1L);
        QCOMPARE(form->ReportContext().note.sequence, 1L);
        // Choosing the view already checked changes nothing, its check mark included.
        form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_0"))->trigger();
        QVERIFY(form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_0"))->isChecked());
        QVERIFY(!form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_1"))->isChecked());
        QCOMPARE(gRecordCount[0], 1L);
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Print opens the report menu of the screen with the note shown as the
    // one-note report's note; the history command opens the month of the
    // note shown, and is off for a client without notes; spell check is on
    // only while a note is edited.
    void printHistoryAndSpellCheck()
    {
        ScriptedMessages messages;
        QString printedFrom;
        long printedNote = 0;
        QString printedClient;
        gShowReportMenu = [&](const QString& formName, const ReportRequest& request) {
            printedFrom = formName;
            printedNote = request.note.sequence;
            printedClient = request.note.socSecNo;
            return -1;
        };
        {
            auto form = Open(kBrown);
            QVERIFY(!form->Menu(QStringLiteral("mnuCaseNoteHistory"))->isEnabled());
            // No note shown: the one-note report has none to print.
            QCOMPARE(form->ReportContext().note.sequence, 0L);
            QVERIFY(form->ReportContext().note.socSecNo.isEmpty());
        }
        ScreenRegistry::UnloadAll();
        auto form = Open(kAdams);
        ViewAll(form.get());
        ShowNote(form.get(), 2);
        QVERIFY(Click(form.get(), "print"));
        QCOMPARE(printedFrom, QStringLiteral("frmCaseNotes"));
        QCOMPARE(printedNote, 2L);
        QCOMPARE(printedClient, kAdams);  // the note's own client goes with its number
        gShowReportMenu = nullptr;

        QVERIFY(!form->Menu(QStringLiteral("mnuSpellCheck"))->isEnabled());
        QVERIFY(form->Menu(QStringLiteral("mnuCaseNoteHistory"))->isEnabled());
        form->Menu(QStringLiteral("mnuCaseNoteHistory"))->trigger();
        QWidget* history = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
        QVERIFY(history);
        QCOMPARE(history->windowTitle(), QStringLiteral("Case Note History for Ann Adams"));
        QCOMPARE(history->findChild<QLineEdit*>(QStringLiteral("txtDate"))->text(), QStringLiteral("02/15/2024"));
        form->activateWindow();
        QVERIFY(Click(form.get(), "new"));
        QVERIFY(form->Menu(QStringLiteral("mnuSpellCheck"))->isEnabled());
    }

    // Becoming active again in browse mode, the screen follows a client made
    // current by another window, with its newest note; while a note is being
    // added it keeps its client and the typing.
    void followsCurrentClientOnActivation()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        QApplication::setActiveWindow(&other);
        TestSession().gCurrentSocSecNo = kAdams;
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("222-33-4444"));
        QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QStringLiteral("03/04/2024"));

        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(form->ReportContext().note.sequence, 1L);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Notes are numbered per client when saved: the client's highest + 1.
    // A new note belongs to the client the screen shows, even when another
    // window has made another client current meanwhile.
    void notesOfTwoClients()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        for (const char* date : {"03/04/2024", "03/05/2024"}) {
            QVERIFY(Click(form.get(), "new"));
            QCOMPARE(Box(form.get(), "txtFeeType")->text(), QStringLiteral("CSC"));
            Type(form.get(), "txtDateEntered", QString::fromLatin1(date));
            form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(QStringLiteral("note"));
            TestSession().gCurrentSocSecNo = kAdams;  // another window's choice
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList());
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QString::fromLatin1(date));  // the saved note is shown
        }
        QCOMPARE(Query(QStringLiteral("SELECT Sequence, ProviderID, [Date] FROM CaseNotes WHERE SocSecNo = ? ORDER BY Sequence"), {kBrown}),
                 QStringLiteral("1,4,2024-03-04|2,4,2024-03-05"));
        QCOMPARE(gRecordCount[0], 2L);

        Choose(form.get(), "cboClients", QStringLiteral("Adams, Ann"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kAdams);
        QVERIFY(!IsLocked(List(form.get(), "cboClients")));
        QVERIFY(Click(form.get(), "new"));
        QVERIFY(IsLocked(List(form.get(), "cboClients")));
        Choose(form.get(), "cboClients", QStringLiteral("Brown, Bob"));  // locked while a note is added
        QCOMPARE(List(form.get(), "cboClients")->currentText(), QStringLiteral("Adams, Ann"));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/06/2024"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredNote(kAdams, 4), QStringLiteral("4,2024-03-06,0,<null>,<null>,0,<null>,<null>,<null>,"));
        QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM CaseNotes WHERE SocSecNo = ?"), {kBrown}), QStringLiteral("2"));
    }

    // A note's text is read when the note is shown, not with the client's
    // notes: each step shows the note's own text as stored at that moment,
    // and a note saved with a text shows it when stepped back to.
    void eachNoteShowsItsOwnText()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        ViewAll(form.get());
        auto* text = form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"));
        QCOMPARE(form->ReportContext().note.sequence, 3L);  // the newest
        QCOMPARE(text->toPlainText(), QStringLiteral("nobody's"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE CaseNotes SET CaseNote = 'first, edited' WHERE SocSecNo = ? AND Sequence = 1"),
                      {kAdams});
        const QString texts[] = {QStringLiteral("first, edited"), QStringLiteral("other's"), QStringLiteral("nobody's")};
        form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
        for (int sequence = 1; sequence <= 3; ++sequence) {
            QCOMPARE(form->ReportContext().note.sequence, long(sequence));
            QCOMPARE(text->toPlainText(), texts[sequence - 1]);
            form->RunCommand(RecordForm::Command::Navigate, MoveNextRecord);
        }
        for (int sequence = 2; sequence >= 1; --sequence) {
            form->RunCommand(RecordForm::Command::Navigate, MovePriorRecord);
            QCOMPARE(form->ReportContext().note.sequence, long(sequence));
            QCOMPARE(text->toPlainText(), texts[sequence - 1]);
        }

        // A new note's text is stored with it; a change of the text alone is stored too.
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/06/2024"));
        text->setPlainText(QStringLiteral("new visit"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(form->ReportContext().note.sequence, 4L);
        QCOMPARE(text->toPlainText(), QStringLiteral("new visit"));
        QVERIFY(Click(form.get(), "modify"));
        text->setPlainText(QStringLiteral("new visit, longer"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
        QCOMPARE(text->toPlainText(), texts[0]);
        form->RunCommand(RecordForm::Command::Navigate, MoveLastRecord);
        QCOMPARE(form->ReportContext().note.sequence, 4L);
        QCOMPARE(text->toPlainText(), QStringLiteral("new visit, longer"));
        QCOMPARE(Query(QStringLiteral("SELECT CaseNote FROM CaseNotes WHERE SocSecNo = ? AND Sequence = 4"), {kAdams}),
                 QStringLiteral("new visit, longer"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The number is taken when the note is saved: a note another
    // workstation saved for the client meanwhile keeps its number.
    void sequenceTakenAtSave()
    {
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, CaseNote) VALUES (?, 1, 5, 'theirs')"),
                      {kBrown});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(Query(QStringLiteral("SELECT Sequence, ProviderID FROM CaseNotes WHERE SocSecNo = ? ORDER BY Sequence"), {kBrown}),
                 QStringLiteral("1,5|2,4"));
        QCOMPARE(form->ReportContext().note.sequence, 2L);
    }

    // A client deleted at another workstation while a note of theirs is
    // typed: the note (numbered, or its text and columns changed, in the
    // save's own transaction) is not stored, and the typing stays.
    void noNoteForAClientDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QStringList>("before");  // the warnings before Save
        QTest::addColumn<QString>("stored");      // Sequence, CaseNote of the client's notes
        QTest::newRow("new note") << kBrown << true << QStringList() << QString();
        QTest::newRow("stored note") << kAdams << false << QStringList{kExpired}
                                     << QStringLiteral("1,first|2,other's|3,nobody's");
    }
    void noNoteForAClientDeletedElsewhere()
    {
        QFETCH(QString, client);
        QFETCH(bool, adding);
        QFETCH(QStringList, before);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(client);
        QVERIFY(Click(form.get(), adding ? "new" : "modify"));
        if (adding)
            Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        const QString typed = QStringLiteral("Met Rodriguez-Villanueva, Maria Guadalupe at the café");
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(typed);
        Connection other;
        other.Open(m_connect);
        QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {client}), 1LL);

        QVERIFY(Click(form.get(), "save"));
        const QString refusal = QStringLiteral("The client %1-%2-%3 was deleted at another workstation.\r\n"
                                               "Your changes have not been saved. Press Cancel to leave them.")
                                    .arg(client.left(3), client.mid(3, 2), client.right(4));
        QCOMPARE(messages.Prompts().join(u'|'), (before + QStringList{refusal}).join(u'|'));
        QCOMPARE(messages.Shown().last().title, form->ScreenTitle());
        QCOMPARE(Query(QStringLiteral("SELECT Sequence, CaseNote FROM CaseNotes WHERE SocSecNo = ? ORDER BY Sequence"), {client}),
                 stored);
        QCOMPARE(gRecordMode[0], int(adding ? ModeNew : ModeModify));
        QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->toPlainText(), typed);
        messages.Answer(vbYes);  // the typing abandoned on closing
    }

    // Choosing the other view while a note is edited asks first; No keeps
    // the edit and the view.
    void viewChangeDuringEditAsks()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        messages.Answer(vbNo);
        ViewAll(form.get());
        QCOMPARE(messages.Prompts().size(), 1);
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QVERIFY(!form->ViewsAllNotes());
        QVERIFY(!form->findChild<QAction*>(QStringLiteral("mnuViewCaseNotes_1"))->isChecked());
        QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QStringLiteral("03/04/2024"));
        messages.Answer(vbYes);
        ViewAll(form.get());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(gRecordCount[0], 3L);
    }

    // Another provider's note, and a note without a provider for anyone but
    // an administrator, is neither changed nor deleted: the commands are off
    // after display and after the tab-stop option, and a command that comes
    // anyway (menu item, shortcut or toolbar button switched on by any path)
    // is refused with nothing written.
    void othersNotesRefused_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        for (const char* path : {"menu", "shortcut", "toolbar"})
            QTest::addRow("other provider, Modify, %s", path) << 2 << QString::fromLatin1(path) << "modify" << kOthersNote;
        for (const char* path : {"menu", "toolbar"})
            QTest::addRow("other provider, Delete, %s", path) << 2 << QString::fromLatin1(path) << "delete" << kOthersNote;
        QTest::newRow("no provider, Modify") << 3 << "toolbar" << "modify" << kNotAvailable;
        QTest::newRow("no provider, Delete") << 3 << "menu" << "delete" << kNotAvailable;
    }
    void othersNotesRefused()
    {
        QFETCH(int, sequence);
        QFETCH(QString, path);
        QFETCH(QString, command);
        QFETCH(QString, message);
        ScriptedMessages messages;
        messages.Answer(vbYes);
        auto form = Open(kAdams);
        ViewAll(form.get());
        ShowNote(form.get(), sequence);
        const QString before = StoredNote(kAdams, sequence);
        const QByteArray key = command.toLatin1();
        QAction* item = form->Menu(command == QLatin1String("modify") ? QStringLiteral("mnuModify") : QStringLiteral("mnuDelete"));
        QAction* button = ToolbarButton(form.get(), command);
        QVERIFY(!item->isEnabled() && !button->isEnabled());
        // The tab-stop option sets the toolbar by the mode: the note still rules.
        form->findChild<QAction*>(QStringLiteral("mnuTabStop"))->trigger();
        QVERIFY(!item->isEnabled() && !button->isEnabled());

        item->setEnabled(true);
        button->setEnabled(true);
        if (path == QLatin1String("menu")) {
            item->trigger();
        } else if (path == QLatin1String("toolbar")) {
            button->trigger();
        } else {
            QApplication::setActiveWindow(form.get());
            form->activateWindow();
            QTest::keyClick(Box(form.get(), "txtCaseNotes") ? static_cast<QWidget*>(Box(form.get(), "txtCaseNotes"))
                                                              : static_cast<QWidget*>(form.get()),
                            Qt::Key_M, Qt::ControlModifier);
        }
        QCOMPARE(messages.Prompts(), QStringList{message});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(StoredNote(kAdams, sequence), before);
        QVERIFY(!item->isEnabled() && !button->isEnabled());  // shown again as read-only
        form->RunCommand(RecordForm::Command::Save);  // no edit: nothing to save
        QCOMPARE(StoredNote(kAdams, sequence), before);
    }

    // A note modified at two workstations: a column both changed keeps the
    // first save and the second is told; a column only the first changed
    // is not written back by the second, whose own change is stored.
    void noteChangedAtTwoWorkstations_data()
    {
        QTest::addColumn<QString>("theirChange");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("stored");  // Student, OSTUnits, CaseNote
        QTest::newRow("the same column") << "CaseNote = 'theirs'" << "txtCaseNotes" << "mine" << QStringList{kExpired, kConflict}
                                         << "0,8,theirs";
        QTest::newRow("another column") << "CaseNote = 'theirs'" << "txtUnits" << "9" << QStringList{kExpired} << "0,9,theirs";
        QTest::newRow("a flag of theirs, the text of mine") << "Student = True" << "txtCaseNotes" << "mine"
                                                            << QStringList{kExpired} << "-1,8,mine";
    }
    void noteChangedAtTwoWorkstations()
    {
        QFETCH(QString, theirChange);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, told);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "modify"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE CaseNotes SET ") + theirChange + QStringLiteral(" WHERE SocSecNo = ? AND Sequence = 1"),
                      {kAdams});
        if (box == QLatin1String("txtCaseNotes"))
            form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(typed);
        else
            Type(form.get(), box.toLatin1().constData(), typed);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), told);
        const QString note = QStringLiteral("SELECT Student, OSTUnits, CaseNote FROM CaseNotes WHERE SocSecNo = ? AND Sequence = 1");
        QCOMPARE(Query(note, {kAdams}), stored);
        if (told.contains(kConflict)) {
            // The typed values stay; Cancel shows the note as stored now.
            QCOMPARE(gRecordMode[0], int(ModeModify));
            QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->toPlainText(), typed);
            messages.Answer(vbYes);
            QVERIFY(Click(form.get(), "cancel"));
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
            QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->toPlainText(), QStringLiteral("theirs"));
        } else {
            QCOMPARE(gRecordMode[0], int(ModeBrowse));
        }
    }

    // A note that another workstation gave to another provider after it was
    // shown: Modify reads it again and refuses it before anything is typed,
    // showing it read-only with the client list open; nothing is written.
    void noteGivenAwayBeforeModify()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QCOMPARE(form->ReportContext().note.sequence, 1L);  // the user's own note
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE CaseNotes SET ProviderID = 5 WHERE SocSecNo = ? AND Sequence = 1"), {kAdams});
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(messages.Prompts(), QStringList{kOthersNote});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("modify"))->isEnabled());
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("delete"))->isEnabled());
        QVERIFY(!IsLocked(List(form.get(), "cboClients")));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("5,2024-02-01,-1,3,8,0,0,0,5,first"));
    }

    // Without a client chosen there is nothing to add a note to: New is off
    // and, reached anyway, refused with nothing entered.
    void newNeedsAClient()
    {
        ScriptedMessages messages;
        auto form = Open(QString());
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!ToolbarButton(form.get(), QStringLiteral("new"))->isEnabled());
        form->RunCommand(RecordForm::Command::New);
        QCOMPARE(messages.Prompts(), QStringList{kNotAvailable});
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
        QVERIFY(!IsLocked(List(form.get(), "cboClients")));
        QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM CaseNotes")), QStringLiteral("3"));
    }

    // A note that another workstation gave to another provider while it was
    // being modified is not written: the change names the provider it was
    // read with, and is told as another workstation's change. Cancel shows
    // the note as stored, so no longer among the user's own notes.
    void noteOfAnotherProviderNotSaved()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "modify"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(QStringLiteral("changed"));
        Connection other;
        other.Open(m_connect);
        other.Execute(QStringLiteral("UPDATE CaseNotes SET ProviderID = 5 WHERE SocSecNo = ? AND Sequence = 1"), {kAdams});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), (QStringList{kExpired, kConflict}));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("5,2024-02-01,-1,3,8,0,0,0,5,first"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(gRecordCount[0], 0L);
        QCOMPARE(gRecordMode[0], int(ModeNoRecord));
    }

    // A note that another workstation gave to another provider is not
    // deleted: before the question, or while it is shown, when the delete
    // reads the note's provider again as it deletes.
    void noteOfAnotherProviderNotDeleted_data()
    {
        QTest::addColumn<bool>("whileAsked");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("before Delete") << false << QStringList{kOthersNote};
        QTest::newRow("while the question is shown") << true << QStringList{kDeleteQuestion, kOthersNote};
    }
    void noteOfAnotherProviderNotDeleted()
    {
        QFETCH(bool, whileAsked);
        QFETCH(QStringList, told);
        ScriptedMessages restoresTheAnswerer;
        auto form = Open(kAdams);
        Connection other;
        other.Open(m_connect);
        const auto giveAway = [&] {
            other.Execute(QStringLiteral("UPDATE CaseNotes SET ProviderID = 5 WHERE SocSecNo = ? AND Sequence = 1"), {kAdams});
        };
        QStringList prompts;
        MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            prompts << request.prompt;
            if (request.prompt != kDeleteQuestion)
                return MessageBoxService::DefaultAnswer(request.style);
            if (whileAsked)
                giveAway();
            return int(vbYes);
        });
        if (!whileAsked)
            giveAway();
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(prompts, told);
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("5,2024-02-01,-1,3,8,0,0,0,5,first"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // An administrator changes a note without a provider, which then
    // belongs to the administrator; the own note of a provider is deleted.
    void ownerlessNoteByAdministrator()
    {
        ScriptedMessages messages;
        TestSession().gUserAccess[0] = 9;
        TestSession().gUserID = 9;
        TestSession().gUserFullName = QStringLiteral("Ada Admin");
        auto form = Open(kAdams);
        ViewAll(form.get());
        ShowNote(form.get(), 3);
        QVERIFY(Click(form.get(), "modify"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(QStringLiteral("claimed"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredNote(kAdams, 3), QStringLiteral("9,2024-03-01,0,<null>,<null>,0,<null>,<null>,<null>,claimed"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
        QCOMPARE(StoredNote(kAdams, 3), QStringLiteral("<no row>"));
        QCOMPARE(gRecordCount[0], 2L);
        QCOMPARE(form->ReportContext().note.sequence, 2L);  // the previous note, the deleted one was the last
    }

    // The program group: the chosen program's flag and counts, the other's
    // false and 0; no program leaves all six as the table has them.
    void programGroupWritten_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("stored");
        QTest::newRow("OST") << "OST" << "-1,5,6,0,0,0";
        QTest::newRow("EPJDP") << "EPJDP" << "0,0,0,-1,5,6";
        QTest::newRow("none") << "" << "0,<null>,<null>,0,<null>,<null>";
    }
    void programGroupWritten()
    {
        QFETCH(QString, program);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        if (!program.isEmpty())
            Choose(form.get(), "cboProgramType", program);
        Type(form.get(), "txtContacts", QStringLiteral("5"));
        Type(form.get(), "txtUnits", QStringLiteral("6"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(StoredNote(kBrown, 1).section(u',', 2, 7), stored);
    }

    // Switching a note's program in Modify moves the counts into the other
    // program's columns and zeroes the first's.
    void programSwitchedInModify()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), "cboProgramType", QStringLiteral("EPJDP"));
        QVERIFY(Click(form.get(), "save"));
        // The OST authorization is no EPJDP one: told as the program changes.
        QCOMPARE(messages.Prompts(), (QStringList{kExpired, Dropped(QStringLiteral("A-100"))}));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("4,2024-02-01,0,0,0,-1,3,8,<null>,first"));
    }

    // The authorizations offered: the client's of the program whose whole
    // months of service hold the note's date; none without a program.
    void authorizationList_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("items");
        QTest::newRow("first day of the start month") << "01/01/2024" << "OST" << "A-100=5";
        QTest::newRow("last day of the end month") << "03/31/2024" << "OST" << "A-100=5";
        QTest::newRow("month after the end month") << "04/01/2024" << "OST" << "C-300=9";
        QTest::newRow("month before the start month") << "12/31/2023" << "OST" << "";
        QTest::newRow("EPJDP") << "02/10/2024" << "EPJDP" << "B-200=7";
        QTest::newRow("no program") << "02/10/2024" << "" << "";
    }
    void authorizationList()
    {
        QFETCH(QString, date);
        QFETCH(QString, program);
        QFETCH(QString, items);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "new"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QString());
        Type(form.get(), "txtDateEntered", date);
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QString());  // no program yet
        if (!program.isEmpty())
            Choose(form.get(), "cboProgramType", program);
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), items);
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // Choosing an authorization warns when its service ends within 30 days,
    // today or has ended; Modify of a note against it warns again. More
    // than 30 days ahead: nothing.
    void contractWarnings_data()
    {
        QTest::addColumn<int>("endsIn");
        QTest::addColumn<QString>("warning");
        QTest::newRow("30 days") << 30 << "Warning!  This Service Contract will terminate in 30 days";
        QTest::newRow("today") << 0 << "Warning!  This Service Contract terminates TODAY";
        QTest::newRow("expired") << -1
                                 << "Warning!  This Service Contract has EXPIRED\r\nPlease do not provide any Contract Services";
        QTest::newRow("31 days") << 31 << "";
    }
    void contractWarnings()
    {
        QFETCH(int, endsIn);
        QFETCH(QString, warning);
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, "
                                                "CSCSvcEndDate, ServiceCode) VALUES (11, ?, 'D-400', ?, ?, '1')"),
                                 {kBrown, QDate::currentDate().addDays(-90), QDate::currentDate().addDays(endsIn)});
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", DateOf(endsIn));
        Choose(form.get(), "cboProgramType", QStringLiteral("OST"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("D-400"));
        const QStringList expected = warning.isEmpty() ? QStringList() : QStringList{warning};
        QCOMPARE(messages.Prompts(), expected);
        QVERIFY(Click(form.get(), "save"));  // a warning never refuses
        QCOMPARE(StoredNote(kBrown, 1).section(u',', 8, 8), QStringLiteral("11"));
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(messages.Prompts(), expected + expected);
    }

    // The date search finds the note of a typed date; a date without a
    // note is told and the note shown stays; a text that is no date is told.
    void dateSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("a note's date") << "02/15/2024" << 2 << "";
        QTest::newRow("a date without a note") << "01/01/2020" << 3
                                               << "No information found for '01/01/2020'\r\nBe sure the correct key and "
                                                  "search function were specified";
        QTest::newRow("no date") << "1 OR 1=1" << 3
                                 << "'1 OR 1=1' is not a date\r\nPlease enter a date as MM/DD/YYYY to search for";
    }
    void dateSearch()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        ViewAll(form.get());
        Search(form.get(), typed);
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(form->ReportContext().note.sequence, long(shown));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
    }

    // Before any search Find Next moves to the next note; after a date
    // search, to the next note of that date, and past the last it stays.
    void findNext()
    {
        ScriptedMessages messages;
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date]) "
                                                "VALUES (?, 4, 4, #02/15/2024#)"),
                                 {kAdams});
        auto form = Open(kAdams);
        ViewAll(form.get());
        form->RunCommand(RecordForm::Command::Navigate, MoveFirstRecord);
        QCOMPARE(form->ReportContext().note.sequence, 1L);
        form->RunCommand(RecordForm::Command::FindNext);
        QCOMPARE(form->ReportContext().note.sequence, 2L);
        Search(form.get(), QStringLiteral("2/15/2024"));
        QCOMPARE(form->ReportContext().note.sequence, 2L);
        form->RunCommand(RecordForm::Command::FindNext);
        QCOMPARE(form->ReportContext().note.sequence, 4L);
        form->RunCommand(RecordForm::Command::FindNext);
        QCOMPARE(form->ReportContext().note.sequence, 4L);
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // The date can be changed in Modify and is stored; the list follows the
    // new date, so an authorization outside its months is told and dropped,
    // and one chosen for the old date is refused on Save when the list was
    // not reloaded for the new one.
    void dateChangedInModify()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QVERIFY(Click(form.get(), "modify"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("A-100=5"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentText(), QStringLiteral("A-100"));
        Type(form.get(), "txtDateEntered", QStringLiteral("04/15/2024"));
        QCOMPARE(Items(List(form.get(), "cboAuthorizationNo")), QStringLiteral("C-300=9"));
        QCOMPARE(List(form.get(), "cboAuthorizationNo")->currentIndex(), -1);
        QCOMPARE(Box(form.get(), "txtServiceDates")->text(), QString());
        QVERIFY(Click(form.get(), "save"));  // told first, nothing stored
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), (QStringList{kExpired, Dropped(QStringLiteral("A-100"))}));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("4,2024-04-15,-1,3,8,0,0,0,<null>,first"));

        QVERIFY(Click(form.get(), "modify"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("C-300"));
        {
            // A date put in without the list following it.
            const QSignalBlocker quiet(Box(form.get(), "txtDateEntered"));
            Box(form.get(), "txtDateEntered")->setText(QStringLiteral("02/01/2024"));
        }
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 (QStringList{kExpired, Dropped(QStringLiteral("A-100")), kExpired,
                              QStringLiteral("The authorization chosen does not cover the date of this case note.\r\n"
                                             "Please choose an authorization for this date and program, or none.")}));
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("4,2024-04-15,-1,3,8,0,0,0,<null>,first"));
        Choose(form.get(), "cboAuthorizationNo", QStringLiteral("A-100"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("4,2024-02-01,-1,3,8,0,0,0,5,first"));
    }

    // Retyping the date in Modify keeps the note's authorization while it
    // covers the new date; a date it no longer covers is told, naming the
    // authorization, when the box is left or at the latest on Save, before
    // the note is stored without it.
    void authorizationKeptWhileDateRetyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveBox");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same date") << "02/01/2024" << false << QStringList{} << "2024-02-01,5";
        QTest::newRow("same date, box left") << "02/01/2024" << true << QStringList{} << "2024-02-01,5";
        QTest::newRow("last day of the end month") << "03/31/2024" << false << QStringList{} << "2024-03-31,5";
        QTest::newRow("typed short") << "2/1/2024" << false << QStringList{} << "2024-02-01,5";
        QTest::newRow("month after the end month") << "04/15/2024" << false << QStringList{Dropped(QStringLiteral("A-100"))}
                                                   << "2024-04-15,<null>";
        QTest::newRow("month after, box left") << "04/15/2024" << true << QStringList{Dropped(QStringLiteral("A-100"))}
                                               << "2024-04-15,<null>";
    }
    void authorizationKeptWhileDateRetyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveBox);
        QFETCH(QStringList, told);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        QApplication::setActiveWindow(form.get());
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtDateEntered", typed);
        if (leaveBox) {
            Box(form.get(), "txtContacts")->setFocus();
            QCOMPARE(messages.Prompts(), QStringList{kExpired} + told);
        }
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList{kExpired} + told);
        if (!told.isEmpty() && !leaveBox) {
            // Told on Save: nothing stored yet, the user sees the choice gone.
            QCOMPARE(gRecordMode[0], int(ModeModify));
            QCOMPARE(StoredNote(kAdams, 1).section(u',', 1, 1), QStringLiteral("2024-02-01"));
            QVERIFY(Click(form.get(), "save"));
            QCOMPARE(messages.Prompts(), QStringList{kExpired} + told);
        }
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        const QString note = StoredNote(kAdams, 1);
        QCOMPARE(note.section(u',', 1, 1) + u',' + note.section(u',', 8, 8), stored);
    }

    // Contacts and units are whole numbers from 0 to what their columns
    // hold: anything else is refused on Save, or as the box is left, with
    // the focus on the box and the typing kept; nothing is stored and the
    // program goes on.
    void countsChecked_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveBox");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("\r\nPlease enter a number from 0 to 2,147,483,647");
        QTest::newRow("contacts beyond the column") << "txtContacts" << "99999999999" << false
                                                   << "'99999999999' is too large for the Contacts" + range;
        QTest::newRow("units one beyond") << "txtUnits" << "2147483648" << false
                                         << "'2147483648' is too large for the Units" + range;
        QTest::newRow("units as an exponent") << "txtUnits" << "1e3" << false
                                             << "'1e3' is not a number\r\nPlease enter a number for the Units";
        QTest::newRow("negative contacts") << "txtContacts" << "-5" << false
                                          << "'-5' is too small for the Contacts" + range;
        QTest::newRow("fraction of units") << "txtUnits" << "2.5" << false
                                          << "'2.5' is not a whole number\r\nPlease enter a whole number for the Units";
        QTest::newRow("negative contacts, box left") << "txtContacts" << "-5" << true
                                                    << "'-5' is too small for the Contacts" + range;
        QTest::newRow("largest units") << "txtUnits" << "2147483647" << false << "";
    }
    void countsChecked()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, leaveBox);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QApplication::setActiveWindow(form.get());
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        Choose(form.get(), "cboProgramType", QStringLiteral("OST"));
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(QStringLiteral("typed note"));
        const QByteArray name = box.toLatin1();
        Type(form.get(), name.constData(), typed);
        if (leaveBox) {
            form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setFocus();
            QCOMPARE(messages.Prompts(), QStringList{message});
            QCOMPARE(QApplication::focusWidget(), Box(form.get(), name.constData()));
        }
        QVERIFY(Click(form.get(), "save"));
        if (message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList());
            Recordset rs;
            rs.Open(QStringLiteral("SELECT OST, OSTContacts, OSTUnits FROM CaseNotes WHERE SocSecNo = ?"), *TestSession().gDataConnection,
                    adOpenStatic, adLockReadOnly, {kBrown});
            QVERIFY(!rs.Eof());
            QCOMPARE(rs.Value(2).toLongLong(), 2147483647LL);
            QCOMPARE(rs.Value(1).toLongLong(), 0LL);
            return;
        }
        QCOMPARE(messages.Prompts(), QStringList(leaveBox ? 2 : 1, message));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), name.constData()));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), name.constData())->text(), typed);
        QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->toPlainText(), QStringLiteral("typed note"));
        QCOMPARE(StoredNote(kBrown, 1), QStringLiteral("<no row>"));
    }

    // Adding or changing a note never makes the journal's client the
    // program's current client again: the intake form's later choice stays.
    void currentClientStaysTheUsersChoice_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("New") << false;
        QTest::newRow("Modify") << true;
    }
    void currentClientStaysTheUsersChoice()
    {
        QFETCH(bool, modify);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        TestSession().gCurrentSocSecNo = kBrown;  // chosen in the intake form meanwhile
        QVERIFY(Click(form.get(), modify ? "modify" : "new"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBrown);
        Type(form.get(), "txtDateEntered", QStringLiteral("03/04/2024"));
        Choose(form.get(), "cboProgramType", QStringLiteral("OST"));
        if (!modify)
            Choose(form.get(), "cboAuthorizationNo", QStringLiteral("A-100"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBrown);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBrown);
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtSSN")->text(), QStringLiteral("111-22-3333"));
        QCOMPARE(StoredNote(kAdams, modify ? 1 : 4).section(u',', 8, 8), QStringLiteral("5"));
        QCOMPARE(Query(QStringLiteral("SELECT COUNT(*) FROM CaseNotes WHERE SocSecNo = ?"), {kBrown}), QStringLiteral("0"));
    }

    // The history window stays with the journal's client and the month it
    // was opened for when the journal changes to another client.
    void historyKeepsItsClient()
    {
        ScriptedMessages messages;
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], CaseNote) "
                                                "VALUES (?, 1, 4, #02/20/2024#, 'Brown''s')"),
                                 {kBrown});
        auto form = Open(kAdams);
        form->Menu(QStringLiteral("mnuCaseNoteHistory"))->trigger();
        QPointer<QWidget> history = ScreenRegistry::Find(QStringLiteral("frmCaseNoteHistory"));
        QVERIFY(history && QTest::qWaitForWindowExposed(history));
        auto* grid = history->findChild<QTableWidget*>(QStringLiteral("grdCaseNoteHistory"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("first"));
        QApplication::setActiveWindow(form.get());
        Choose(form.get(), "cboClients", QStringLiteral("Brown, Bob"));
        QCOMPARE(TestSession().gCurrentSocSecNo, kBrown);
        QApplication::setActiveWindow(history);
        QTRY_VERIFY(history->isActiveWindow());
        QCOMPARE(history->windowTitle(), QStringLiteral("Case Note History for Ann Adams"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("first"));
        QCOMPARE(messages.Prompts(), QStringList());
    }

    // A delete while another workstation holds the database (a write
    // transaction on the file, a row lock on the server) is told as such;
    // the note stays, shown, and the program goes on.
    void deleteWhileLockedElsewhere()
    {
        OpenDataConnectionGivingUpSoon(m_connect);
        ScriptedMessages messages;
        auto form = Open(kAdams);
        const QString before = StoredNote(kAdams, 1);
        Connection other;
        other.Open(m_connect);
        other.BeginTrans();
        other.Execute(QStringLiteral("UPDATE CaseNotes SET CaseNote = 'held' WHERE SocSecNo = ? AND Sequence = 1"), {kAdams});
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));
        other.RollbackTrans();
        QCOMPARE(messages.Prompts(), DeleteRefusedAsLockedPrompts());
        QCOMPARE(StoredNote(kAdams, 1), before);
        QVERIFY(form->isVisible());
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtDateEntered")->text(), QStringLiteral("02/01/2024"));
        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "delete"));  // free again: deleted
        QCOMPARE(StoredNote(kAdams, 1), QStringLiteral("<no row>"));
    }

    // Save checks the date again: a text that is no date is told, keeps the
    // focus and writes nothing; an empty date is a missing required field.
    void dateCheckedOnSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no date") << "13/45/2024" << "'13/45/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.";
        QTest::newRow("empty") << "" << "";
    }
    void dateCheckedOnSave()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessages messages;
        auto form = Open(kBrown);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtDateEntered", typed);
        form->findChild<QPlainTextEdit*>(QStringLiteral("txtCaseNotes"))->setPlainText(QStringLiteral("note"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(messages.Prompts().constFirst(), message);
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtDateEntered"));
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(StoredNote(kBrown, 1), QStringLiteral("<no row>"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestCaseNotes)

#include "tst_casenotes.moc"
