// The RASI and milestone lines of a service plan (opened as the caller's own
// record sets for the client and plan given, added through them, shown in a
// form's line boxes) and the two printout
// queries, run on the shipped data database with a few clients and plans, on
// the embedded database and, when a test server is given, on MariaDB.
#include "services/ErrorReport.h"
#include "clientforms/LookupControls.h"
#include "state/Session.h"
#include "rules/ServicePlanLines.h"
#include "rules/SqlText.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// The main client of the fixture. It has plans in VSPEPJDP and VSPOST but none in VSPJAR, which
// the "client without the plan" and "no row" cases count on.
const QString kClient = QStringLiteral("123456789");

// The rows are uneven on purpose. RASI sequences are stored as 3, 0, 1 and milestones as 2, 0, so
// sorting and gaps show; user 9 has job title 99, which the titles lack; client 999888777 has a
// plan but no Intake row; and one client key holds an apostrophe. Changing a row here can alter
// the expected values of several tests.
const char* kFixture = R"sql(
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (7, 'pobrien', 'Pat', 'O''Brien', 4, True);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (8, 'jdoe', 'Jan', 'Doe', 5, True);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (9, 'luntitled', 'Lou', 'Untitled', 99, True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('555666777', 'Maria Guadalupe', 'Rodriguez-Villanueva', False);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID) VALUES ('555666777', 5, #11/30/1998#, 9, NULL, 7);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('999888777', 5, #01/04/2016#, 7);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('123456789', 'Mary', 'O''Neil', True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('12''456789', 'Quinn', 'Quote', False);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (3, 10, 0, 'Carl Counselor', True);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (4, 10, 2, 'Dana Branch', True);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, ServiceCode) VALUES (1, '123456789', 'D-100', 3, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, ServiceCode) VALUES (2, '123456789', 'D-200', 3, '2');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, ServiceCode) VALUES (3, '123456789', 'D-300', 4, '2');
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth) VALUES ('123456789', 2, #03/07/2015#, 7, 8, -1, 'Work as a clerk', 1, True, False, 5, 20);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 4, #05/01/2015#, 8);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 1, #02/02/2015#, 7);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 2, #02/09/2015#, 7);
INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('12''456789', 2, #06/30/2015#, 8);
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed) VALUES ('123456789', 2, 3, 'R3', 'A3', 'S3', 'I3');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed) VALUES ('123456789', 2, 0, 'R0', 'A0', 'S0', 'I0');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed) VALUES ('123456789', 2, 1, NULL, 'A1', '', 'I1');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('123456789', 1, 0, 'other plan');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('123456789', 2, 2, 'Second', NULL);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('123456789', 2, 0, 'First', #03/07/2015#);
)sql";

// The shipped script comes first because it creates the tables that the fixture rows go into. If
// it cannot be read, qFatal ends the program, since no test could run.
QString FixtureStatements()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll()) + u'\n' + QString::fromUtf8(kFixture);
}

// A service-plan form's lines page: four RASI lines of four boxes and three
// milestone lines, each box showing what it showed before.
struct LinesPage {
    // The boxes are created as children of this widget, so they are destroyed with it and need no
    // deleting.
    QWidget form;
    LinesPage()
    {
        for (int k = 0; k < 4; ++k)
            for (const char* name : {"txtPersonResponsible", "txtPersonAuthority", "txtPersonSupport", "txtPersonInformed"})
                Add<QLineEdit>(QString::fromLatin1(name), k);
        for (int k = 0; k < 3; ++k) {
            Add<QPlainTextEdit>(QStringLiteral("txtMilestone"), k);
            Add<QLineEdit>(QStringLiteral("txtMilestoneDate"), k);
        }
    }
    // Names a box as its name, an underscore and the line number, for example txtMilestone_2, so
    // it can be found again by that name. The text "before" tells a box that was left alone from
    // one that was emptied.
    template <typename Box>
    void Add(const QString& name, int element)
    {
        auto* box = new Box(&form);
        box->setObjectName(name + u'_' + QString::number(element));
        if constexpr (std::is_same_v<Box, QLineEdit>)
            box->setText(QStringLiteral("before"));
        else
            box->setPlainText(QStringLiteral("before"));
    }
    // Looks for a single-line box first and otherwise takes the name for a multi-line one, so the
    // name and element must be those of a box the constructor added.
    QString Text(const QString& name, int element) const
    {
        const QString objectName = name + u'_' + QString::number(element);
        if (auto* line = form.findChild<QLineEdit*>(objectName))
            return line->text();
        return form.findChild<QPlainTextEdit*>(objectName)->toPlainText();
    }
    // Gives the four boxes of a line in the order responsible, authority, support, informed, which
    // the expected lists follow.
    QStringList Rasi(int line) const
    {
        return {Text(QStringLiteral("txtPersonResponsible"), line), Text(QStringLiteral("txtPersonAuthority"), line),
                Text(QStringLiteral("txtPersonSupport"), line), Text(QStringLiteral("txtPersonInformed"), line)};
    }
};

// Copies the whole result into plain values, so it can be used after the record set is gone.
// Columns keep the order of the SELECT, and the tests address them by position.
QList<QVariantList> Rows(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
    QList<QVariantList> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << rs.Value(i);
        rows << row;
    }
    return rows;
}

} // namespace

// One object serves one backend. The database is loaded once and shared by the tests, so a test
// that adds rows must delete them again, and it does so before its comparisons because a failed
// QCOMPARE returns at once.
class TestServicePlanLines : public QObject {
    Q_OBJECT

public:
    explicit TestServicePlanLines(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // A member and not a local, because the database built in initTestCase is used until the last
    // test has run.
    TestFolder m_folder;
    // Kept so that init can open the same database again without loading it anew.
    QString m_connect;
    std::unique_ptr<ScriptedMessages> m_messages;

private slots:
    // Skipping here skips the tests of this object as a whole, so a run without a MariaDB server
    // still tests the embedded database.
    void initTestCase()
    {
        m_connect = FixtureConnection(m_backend, QStringLiteral("planlines_test"), FixtureStatements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
    }

    // Runs before each data row. New ScriptedMessages mean that Shown() holds only what the
    // current test caused, and the connection is opened only when it is missing or closed, so a
    // test that ends with it closed does not fail the ones after it.
    void init()
    {
        m_messages = std::make_unique<ScriptedMessages>();
        if (!TestSession().gDataConnection || !TestSession().gDataConnection->IsOpen()) {
            TestSession().gDataConnection = std::make_unique<Connection>();
            TestSession().gDataConnection->Open(m_connect);
        }
    }

    // Releases the messages before init makes the next ones. Assigning over them in init would
    // create the new object while the old one still existed.
    void cleanup() { m_messages.reset(); }

    // The session outlives this object, so the connection is dropped here, before m_folder is
    // destroyed and before a run on another backend opens its own.
    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    // -- opening and showing the lines -------------------------------------------

    void linesFillFromTheFirstBoxInSequenceOrder()
    {
        // Whatever client and plan another window has made current.
        TestSession().gCurrentSocSecNo = QStringLiteral("12'456789");
        // Client 123456789 has a RASI line "other plan" under service 1, so a load that took the
        // service from the session would find one row and not three.
        TestSession().gServiceID = 1;
        // Both sets name client and service 2 outright; the rows of service 1 must stay out.
        Recordset rasi = LoadFieldsRASI(*TestSession().gDataConnection, kClient, 2);
        Recordset milestones = LoadFieldsMilestones(*TestSession().gDataConnection, kClient, 2);
        QCOMPARE(rasi.RecordCount(), 3L);
        QCOMPARE(milestones.RecordCount(), 2L);

        LinesPage page;
        DisplayRASI(&page.form, rasi);
        DisplayMilestones(&page.form, milestones);

        // Sequences 0, 1 and 3 fill lines 0, 1 and 2; line 3 keeps its text.
        QCOMPARE(page.Rasi(0), (QStringList{"R0", "A0", "S0", "I0"}));
        // This line is stored with a null and an empty text. Both must clear the box, so that no
        // "before" is left from an earlier plan.
        QCOMPARE(page.Rasi(1), (QStringList{"", "A1", "", "I1"}));
        QCOMPARE(page.Rasi(2), (QStringList{"R3", "A3", "S3", "I3"}));
        QCOMPARE(page.Rasi(3), (QStringList{"before", "before", "before", "before"}));
        // Milestones saved on lines 0 and 2 show on lines 0 and 1.
        QCOMPARE(page.Text(QStringLiteral("txtMilestone"), 0), QStringLiteral("First"));
        QCOMPARE(page.Text(QStringLiteral("txtMilestoneDate"), 0), QStringLiteral("03/07/2015"));
        QCOMPARE(page.Text(QStringLiteral("txtMilestone"), 1), QStringLiteral("Second"));
        // The second milestone has no date, so its date box is emptied and not left as it was.
        QCOMPARE(page.Text(QStringLiteral("txtMilestoneDate"), 1), QString());
        QCOMPARE(page.Text(QStringLiteral("txtMilestone"), 2), QStringLiteral("before"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // Service 4 is a real plan of the client, only without lines. The other key, if pasted between
    // quotes, would turn the condition into one that is true for each line of service 2, and the
    // fixture has such lines.
    void planWithoutLinesLeavesTheBoxes_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("serviceID");
        QTest::newRow("plan without lines") << "123456789" << 4;
        QTest::newRow("apostrophe in the client key") << "1' OR ''='" << 2;
    }
    // An empty record set must leave the page untouched: not cleared, and with no message to the
    // user.
    void planWithoutLinesLeavesTheBoxes()
    {
        QFETCH(QString, client);
        QFETCH(int, serviceID);
        Recordset rasi = LoadFieldsRASI(*TestSession().gDataConnection, client, serviceID);
        Recordset milestones = LoadFieldsMilestones(*TestSession().gDataConnection, client, serviceID);
        QCOMPARE(rasi.RecordCount(), 0L);
        QCOMPARE(milestones.RecordCount(), 0L);

        LinesPage page;
        DisplayRASI(&page.form, rasi);
        DisplayMilestones(&page.form, milestones);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(page.Rasi(k), (QStringList{"before", "before", "before", "before"}));
        QCOMPARE(page.Text(QStringLiteral("txtMilestone"), 0), QStringLiteral("before"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // Five rows, sequences 0 to 4, meet four lines of boxes. The display has to stop when the
    // boxes run out and must not report an error for the row left over.
    void moreRowsThanLinesShowTheFirstLines()
    {
        for (int sequence = 0; sequence < 5; ++sequence)
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) "
                                                    "VALUES ('555000555', 2, ?, ?)"),
                                     {sequence, QStringLiteral("R%1").arg(sequence)});
        Recordset rasi = LoadFieldsRASI(*TestSession().gDataConnection, QStringLiteral("555000555"), 2);
        LinesPage page;
        DisplayRASI(&page.form, rasi);
        // Deleted before the comparisons, so the rows are gone even if one of them fails.
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM RASI WHERE SocSecNo = '555000555'"));
        // The last line shows R3, so the fifth row has not overwritten it.
        QCOMPARE(page.Text(QStringLiteral("txtPersonResponsible"), 3), QStringLiteral("R3"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void formAddsLinesThroughTheRecordSets()
    {
        // The plan forms delete a plan's lines and add the filled ones through
        // their own record sets; the next load shows them. Two forms' sets of
        // two plans are apart: one's rows never show in the other's.
        Recordset lines = LoadFieldsMilestones(*TestSession().gDataConnection, kClient, 4);
        // Opened before the row is added, so that the count below can show whether another plan's
        // new row reaches a set that is already open.
        Recordset otherForms = LoadFieldsMilestones(*TestSession().gDataConnection, kClient, 2);
        // The values go into a new row that is written only by Update; client, service and
        // sequence are set by the caller, as the record set's filter does not supply them.
        lines.AddNew();
        lines.SetValue(QStringLiteral("SocSecNo"), kClient);
        lines.SetValue(QStringLiteral("ServiceID"), 4);
        lines.SetValue(QStringLiteral("Sequence"), 0);
        lines.SetValue(QStringLiteral("Milestone"), QStringLiteral("Keep the job"));
        lines.SetValue(QStringLiteral("MilestoneDate"), QDate(2015, 9, 1));
        lines.Update();
        QCOMPARE(otherForms.RecordCount(), 2L);

        // Loads the plan afresh, so the page shows what the table holds and not the values still
        // in the adding set.
        Recordset again = LoadFieldsMilestones(*TestSession().gDataConnection, kClient, 4);
        LinesPage page;
        DisplayMilestones(&page.form, again);
        TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Milestones WHERE SocSecNo = '123456789' AND ServiceID = 4"));
        QCOMPARE(page.Text(QStringLiteral("txtMilestone"), 0), QStringLiteral("Keep the job"));
        QCOMPARE(page.Text(QStringLiteral("txtMilestoneDate"), 0), QStringLiteral("09/01/2015"));
    }

    // The record set was never opened, so reading it fails inside DisplayRASI. The failure must
    // come out as ProgramTerminated, after exactly one message that names the routine.
    void linesOfAClosedRecordSetGoToTheErrorReport()
    {
        Recordset closed;
        LinesPage page;
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, DisplayRASI(&page.form, closed));
        QCOMPARE(m_messages->Shown().size(), 1);
        QVERIFY(m_messages->Shown().first().prompt.contains(QStringLiteral("DisplayRASI")));
    }

    // -- printout queries -----------------------------------------------------------

    void headerQueryGivesOneRowForThePlan()
    {
        // For the client and plan given, whatever another window has made current.
        TestSession().gCurrentSocSecNo = QStringLiteral("12'456789");
        TestSession().gServiceID = 4;
        // The table name selects the program as well as the plan: VSPEPJDP goes with the
        // authorizations of service code 2, VSPOST with those of code 1.
        const QString sql = GetVSPHeaderSQL(QStringLiteral("VSPEPJDP"), kClient, 2);
        const QList<QVariantList> rows = Rows(sql);
        // Two EPJDP authorizations with counselors 3 and 4, without service
        // dates (the higher ID is the later), and an OST one with counselor
        // 3: one row, with the counselor of the plan's program.
        QCOMPARE(rows.size(), 1);
        // The columns are read by position, so a change to the order of the SELECT list has to be
        // repeated here.
        const QVariantList& row = rows.first();
        QCOMPARE(row[0].toString(), QStringLiteral("123456789"));
        QCOMPARE(vb::ToIsoText(row[1]), QStringLiteral("2015-03-07"));
        QCOMPARE(row[2].toString(), QStringLiteral("Mary O'Neil"));
        // A true flag must read as -1 on either backend, false as 0; the weekly and monthly flags
        // further down check one of each.
        QCOMPARE(row[3].toInt(), -1);
        // The provider's name is followed by a slash and the code of the job title: user 7 has
        // title 4, printed as ES, and user 8 has title 5, printed as ATS.
        QCOMPARE(row[4].toString(), QStringLiteral("Pat O'Brien/ES"));
        QCOMPARE(row[5].toString(), QStringLiteral("Jan Doe/ATS"));
        QVERIFY(row[6].toString().isEmpty());  // no third provider: nothing printed
        // Authorizations 2 and 3 both have service code 2. The higher ID, 3, wins and leads to
        // counselor 4, Dana Branch; joining both would have given two rows.
        QCOMPARE(row[7].toString(), QStringLiteral("Dana Branch"));
        QCOMPARE(row[8].toString(), QStringLiteral("Work as a clerk"));
        QCOMPARE(row[9].toInt(), 1);
        QCOMPARE(row[10].toInt(), -1);
        QCOMPARE(row[11].toInt(), 0);
        QCOMPARE(row[12].toInt(), 5);
        QCOMPARE(row[13].toInt(), 20);

        // The OST plan names its own program's counselor.
        const QList<QVariantList> ost = Rows(GetVSPHeaderSQL(QStringLiteral("VSPOST"), kClient, 1));
        QCOMPARE(ost.size(), 1);
        QCOMPARE(ost.first()[7].toString(), QStringLiteral("Carl Counselor"));
    }

    // Missing providers, titles or counselors may only leave a blank, while a missing Intake row
    // removes the plan from the result. The first case ends in a bar because its counselor is
    // empty.
    void headerQueryKeepsThePlanWhateverItsProviders_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("rows");  // client|name|PSP|SSP|TSP|counselor
        // A provider whose job title the titles lack prints without one;
        // no second provider and no authorization print nothing.
        QTest::newRow("title not on the list, no second provider, no counselor")
            << "555666777"
            << QStringList{"555666777|Maria Guadalupe Rodriguez-Villanueva|Lou Untitled||Pat O'Brien/ES|"};
        QTest::newRow("plan of a client without an intake row") << "999888777" << QStringList{};
        QTest::newRow("client without the plan") << kClient << QStringList{};
    }
    // Joins the chosen columns with bars, so one text shows blanks in their place: two bars in a
    // row are a missing second provider. The entry date and the flag in columns 1 and 3 are left
    // out.
    void headerQueryKeepsThePlanWhateverItsProviders()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, rows);
        QStringList found;
        for (const QVariantList& row : Rows(GetVSPHeaderSQL(QStringLiteral("VSPJAR"), client, 5))) {
            QStringList values;
            for (int column : {0, 2, 4, 5, 6, 7})
                values << row[column].toString();
            found << values.join(u'|');
        }
        QCOMPARE(found, rows);
    }

    void entryDateQuery_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("serviceID");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("OST plan 2") << "VSPOST" << "123456789" << 2 << QStringList{"2015-02-09"};
        // MariaDB can treat table names as case-sensitive, depending on the server, so the query
        // has to work whatever case the caller uses.
        QTest::newRow("table named in lower case") << "vspost" << "123456789" << 1 << QStringList{"2015-02-02"};
        QTest::newRow("apostrophe in the client key") << "VSPOST" << "12'456789" << 2 << QStringList{"2015-06-30"};
        QTest::newRow("no row") << "VSPJAR" << "123456789" << 2 << QStringList{};
    }
    // Compares the whole list of dates, so an extra row fails as well as a missing one, and "no
    // row" is an ordinary empty result.
    void entryDateQuery()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, dates);
        QFETCH(QString, client);
        QFETCH(int, serviceID);
        QStringList found;
        for (const QVariantList& row : Rows(GetEntryDateSQL(table, client, serviceID)))
            found << vb::ToIsoText(row[0]);
        QCOMPARE(found, dates);
    }

    // A table name cannot be bound as a parameter and has to become part of the statement, so only
    // known plan tables are accepted.
    void onlyPlanTablesAreQueried_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("another table") << "Intake";
        QTest::newRow("statement in the name") << "VSPOST; DELETE FROM Intake";
        QTest::newRow("empty") << "";
    }
    // A refused name gives an empty text and no statement. QString() compares equal to any empty
    // string, so the test does not tell a null one from an empty one.
    void onlyPlanTablesAreQueried()
    {
        QFETCH(QString, table);
        QCOMPARE(GetVSPHeaderSQL(table, kClient, 2), QString());
        QCOMPARE(GetEntryDateSQL(table, kClient, 2), QString());
    }

    // A text with two apostrophes in a row must come back with both, so quoting has to double each
    // one even where they look doubled already.
    void quotingKeepsApostrophesInsideTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "123456789";
        QTest::newRow("name") << "O'Brien";
        QTest::newRow("statement") << "x' OR '1'='1";
        QTest::newRow("doubled already") << "it''s";
        QTest::newRow("empty") << "";
    }
    // Sends the quoted text through the database and compares what returns, so the check is on how
    // each backend reads the literal and not on its spelling.
    void quotingKeepsApostrophesInsideTheText()
    {
        QFETCH(QString, text);
        // INIFile serves only to supply one row. The fixture adds none to it, so the shipped
        // script must leave exactly one there or the count below fails.
        const QList<QVariantList> rows = Rows(QStringLiteral("SELECT ") + QuoteSQL(text) + QStringLiteral(" AS T FROM INIFile"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().first().toString(), text);
    }
};

// The class has no default constructor, so the plain Qt Test main macros would not fit; this one
// runs it for the backends, each with its own object.
INTAKE_TEST_MAIN_EACH_BACKEND(TestServicePlanLines)

#include "tst_serviceplan_lines.moc"
