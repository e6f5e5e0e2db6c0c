// The domain lookups on the shipped data database (built from db/data.sql)
// with a few clients, plans, counselors and authorizations, on the embedded
// database and, when a test server is given, on MariaDB.
#include "services/ErrorReport.h"
#include "state/FormState.h"
#include "clientforms/LookupControls.h"
#include "clientforms/LookupForScreen.h"
#include "state/MessageState.h"
#include "state/Session.h"
#include "rules/Lookups.h"
#include "platform/data/connection/Connection.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace platform;

namespace {

// The connection the lookups are handed: the test's data connection.
Connection& Data() { return *TestSession().gDataConnection; }

// The client the lookups are asked about; the program-wide current client is
// another one, which no lookup reads.
const QString kClient = QStringLiteral("123456789");

// Tests share these rows, and some of them lean on gaps: counselor 5 sits in district 99, which
// has no Districts row, authorization 21 names counselor 77, who does not exist, and the VSPJAR
// row of client 987654321 names user 12, who is not in UserNames. Filling such a gap changes
// expected answers further down. Dates stand between # signs and a doubled quote stands for one
// quote, so 'O''Brien' is stored as O'Brien.
const char* kFixture = R"sql(
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (7, 'pobrien', 'Pat', 'O''Brien', 4, True);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (8, 'jdoe', 'Jan', 'Doe', 5, True);
INSERT INTO UserNames (ID, UserName, FirstName, LastName, JobTitleID, IsActive) VALUES (11, 'lee', NULL, 'Lee', 5, True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('123456789', 'Mary', 'O''Neil', True);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('987654321', 'Bob', 'Smith', False);
INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES ('111222333', 'Ann', 'Adams', False);
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 0, 'North District');
INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 2, 'Harbor Branch');
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (3, 10, 0, 'Carl Counselor', True);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (4, 10, 2, 'Dana Branch', True);
INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) VALUES (5, 99, 0, 'Eve Nowhere', True);
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (1, '123456789', 'D-100', 3, #03/20/2015#, #04/10/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (2, '123456789', 'D-050', 3, #01/01/2015#, #02/28/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (3, '123456789', 'D-200', 4, #01/15/2015#, #03/01/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (4, '123456789', 'D-300', 4, #03/01/2015#, #03/31/2015#, '2');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (5, '987654321', 'X-1', 5, #03/01/2015#, #03/31/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (6, '111222333', 'Y-1', NULL, #03/01/2015#, #03/31/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (21, '444555666', 'Z-2', 77, #04/01/2015#, #04/30/2015#, '1');
INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) VALUES (22, '444555666', 'Z-1', 4, #02/01/2015#, #02/28/2015#, '1');
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 2, #03/07/2015#, 7);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 4, #05/01/2015#, 8);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('222333444', 2, #06/01/2015#, 7);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('333444555', 2, #07/01/2015#, NULL);
INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('333444555', 4, #01/01/2015#, 8);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('123456789', 5, #04/01/2015#, 7);
INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('987654321', 5, #04/01/2015#, 12);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (9, 'Misfiled Plan', 'Intake', 1, True);
)sql";

// Joins the shipped script and the fixture rows into one text, the shipped part first because the
// fixture inserts into its tables. INTAKE_DB_DIR must expand to a string literal, since the
// compiler glues it to the file name.
QString FixtureStatements()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    // No test can run without the shipped script, so qFatal ends the whole run here instead of
    // letting every lookup fail for the wrong reason.
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll()) + u'\n' + QString::fromUtf8(kFixture);
}

// The value of a column of the current test row, inside an expression.
template <typename T>
T Row(const char* column)
{
    // qData hands back an untyped pointer to the value, so T must be exactly the type the _data
    // function gave to addColumn: a long column read as Row<int> is an error, not a conversion.
    // The value is copied out.
    return *static_cast<T*>(QTest::qData(column, qMetaTypeId<T>()));
}

// Collects the texts in display order, so one comparison checks content, order and count together.
QStringList Texts(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

// The same for items read without a box, which lets a form's list and a plain item list be held
// against the same expected texts.
QStringList Texts(const QList<LookupItem>& items)
{
    QStringList texts;
    for (const LookupItem& item : items)
        texts << item.text;
    return texts;
}

// A form carrying the authorization block.
struct AuthorizationForm {
    // Declared first because the boxes below take it as their parent while the members are being
    // built. It also owns them: the widget deletes its children, so the struct needs no destructor
    // of its own.
    QWidget form;
    QComboBox* list = new QComboBox(&form);
    QLineEdit* dates = new QLineEdit(&form);
    QLineEdit* district = new QLineEdit(&form);
    QLineEdit* code = new QLineEdit(&form);
    AuthorizationForm()
    {
        // The lookups are handed only the form, so these object names are what tells its three
        // line edits apart. A renamed box would no longer be filled.
        list->setObjectName(QStringLiteral("cboAuthorizationNo"));
        dates->setObjectName(QStringLiteral("txtServiceDates"));
        district->setObjectName(QStringLiteral("txtDistrict"));
        code->setObjectName(QStringLiteral("txtServiceCode"));
    }
    // A number that is not listed makes findText return -1, which clears the choice instead of
    // failing. Tests must therefore load a list that holds the number first.
    void Choose(const QString& docNo) { list->setCurrentIndex(list->findText(docNo)); }
};

// A table of the data database taken away (renamed) while it lives.
struct TableAway {
    // Kept for the destructor, which needs the plain name to undo the renaming.
    QString table;
    // Renames on construction and back on destruction, so the table is missing exactly as long as
    // the object lives. The name goes into the statement unquoted and must be a plain identifier.
    explicit TableAway(const QString& name) : table(name)
    {
        // Both places of %1 are replaced by the one argument: for VSPJAR the statement reads ALTER
        // TABLE VSPJAR RENAME TO VSPJAR_away.
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
    }
    // A failed QCOMPARE returns from the test function at once. Putting the table back here rather
    // than at the end of the test makes sure that later tests still find it.
    ~TableAway()
    {
        // The error report closes the connection: nothing to put back then.
        if (TestSession().gDataConnection && TestSession().gDataConnection->IsOpen())
            TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1_away RENAME TO %1").arg(table));
    }
};

using Lookup = std::function<void()>;

} // namespace

// Lets both types travel as columns of the test data, where values are stored by their meta type.
// The macro has to stand outside every namespace, hence its place after the anonymous one closes.
Q_DECLARE_METATYPE(Lookup)
Q_DECLARE_METATYPE(EmptyTexts)

class TestLookups : public QObject {
    Q_OBJECT

public:
    // The backend name is fixed for the life of the object, so one object runs the whole set
    // against one database.
    explicit TestLookups(QString backend) : m_backend(std::move(backend)) {}

private:
    // Passed on to FixtureConnection each time a database is built, for the main one as well as
    // for the second one of the connection test.
    QString m_backend;
    // Lives as long as the test object and so outlasts the connections opened on the databases
    // built with it.
    TestFolder m_folder;
    // Filled once by initTestCase and used again by init whenever the connection has to be
    // reopened. Empty means that the backend has no server to test on.
    QString m_connect;
    // Replaced before each test, so the counts of shown messages start from zero and no test sees
    // the boxes of the one before.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Runs on the connection that the other tests use too, and the database is built only once.
    // Whoever changes rows through it has to put them back.
    void Execute(const QString& sql) { TestSession().gDataConnection->Execute(sql); }

private slots:
    // Qt Test runs this once before the first test. A skip at this point skips all tests of the
    // object, which is how a run without a test server passes over that backend.
    void initTestCase()
    {
        m_connect = FixtureConnection(m_backend, QStringLiteral("lookups_test"), FixtureStatements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
    }

    // Runs before each data row, not just before each test function, so every row starts with the
    // same session state. The database rows are not reset.
    void init()
    {
        m_messages = std::make_unique<ScriptedMessages>();
        // The connection is normally kept from test to test. Only when it is gone or closed is a
        // new one opened, on the same database with whatever rows it then holds.
        if (!TestSession().gDataConnection || !TestSession().gDataConnection->IsOpen()) {
            TestSession().gDataConnection = std::make_unique<Connection>();
            TestSession().gDataConnection->Open(m_connect);
        }
        // Client 111222333 has an authorization without a counselor and no plan rows, so a lookup
        // that read this value instead of its argument would give a visibly different answer for
        // kClient.
        TestSession().gCurrentSocSecNo = QStringLiteral("111222333");
        TestSession().gServiceID = 0;
        TestSession().gAuthorizationID = 0;
        // Undoes what a test left behind, such as the modify mode set by the test that reloads the
        // authorization list.
        gRecordMode.fill(ModeNoRecord);
        // The expiry warning is expected to carry this text as the title of its box.
        gScreenTitle = QStringLiteral("Case Notes");
    }

    // Drops the scripted messages before the next init makes new ones, so two sets never exist
    // side by side.
    void cleanup() { m_messages.reset(); }

    // Closes the connection while m_folder still exists, because the member is destroyed only with
    // the test object itself.
    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    // -- names --------------------------------------------------------------------

    void userNames_data()
    {
        QTest::addColumn<long>("userID");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("apostrophe in the name") << 7L << "pobrien" << "Pat O'Brien";
        QTest::newRow("plain") << 8L << "jdoe" << "Jan Doe";
        // User 11 has a NULL first name. The full name must come out as "Lee" alone, without a
        // leading blank and without turning empty as a whole.
        QTest::newRow("no first name") << 11L << "lee" << "Lee";
        // An unknown user is an ordinary answer, the empty text, and neither an error nor a
        // message.
        QTest::newRow("no such user") << 99L << "" << "";
    }
    void userNames()
    {
        QFETCH(long, userID);
        QCOMPARE(GetCurrentUserName(Data(), userID), Row<QString>("userName"));
        QCOMPARE(GetFullUserName(Data(), userID), Row<QString>("fullName"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // A lookup reads the connection it is handed, never the program's: a
    // second database (another site's copy) answers with its own rows while
    // the program's connection stays on the first.
    void lookupsReadTheConnectionTheyAreHanded()
    {
        // The second database gets its own name but the same statements, so both start out with
        // equal rows and only the updates below tell them apart.
        const QString otherConnect = FixtureConnection(m_backend, QStringLiteral("lookups_other"), FixtureStatements(), m_folder);
        QVERIFY(!otherConnect.isEmpty());
        Connection other;
        other.Open(otherConnect);
        // Changes only the second database. User 7 stays Pat O'Brien in the first, which is
        // checked after the new name has been read.
        other.Execute(QStringLiteral("UPDATE UserNames SET UserName = 'mrodriguez', FirstName = 'Maria Guadalupe', "
                                     "LastName = 'Rodriguez-Villanueva' WHERE ID = 7"));
        QCOMPARE(GetCurrentUserName(other, 7), QStringLiteral("mrodriguez"));
        QCOMPARE(GetFullUserName(other, 7), QStringLiteral("Maria Guadalupe Rodriguez-Villanueva"));
        QCOMPARE(GetFullUserName(Data(), 7), QStringLiteral("Pat O'Brien"));
        other.Execute(QStringLiteral("UPDATE StateAuthorization SET DocNo = 'W-900' WHERE ID = 1"));
        // Authorization 1 comes first in this list. Should the list be empty, value(0) gives a
        // default item with an empty text, so the test fails by comparison instead of reading past
        // the end.
        QCOMPARE(ClientAuthorizationItemsById(other, kClient).value(0).text, QStringLiteral("W-900"));
        QCOMPARE(ClientAuthorizationItemsById(Data(), kClient).value(0).text, QStringLiteral("D-100"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void planNameAndType_data()
    {
        QTest::addColumn<int>("serviceID");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("OST") << 1 << "Occupational Skills Training" << 1;
        QTest::newRow("job placement") << 4 << "Job Placement" << 2;
        // An unknown plan has the empty name and type 0, so 0 cannot stand for an existing plan's
        // type.
        QTest::newRow("no such plan") << 42 << "" << 0;
    }
    void planNameAndType()
    {
        QFETCH(int, serviceID);
        QCOMPARE(GetServiceName(Data(), serviceID), Row<QString>("name"));
        // QCOMPARE wants the same type on both sides, so the result is turned into the int that
        // the column holds.
        QCOMPARE(int(getServiceType(Data(), serviceID)), Row<int>("type"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void primaryServiceProvider_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("serviceID");
        QTest::addColumn<QString>("provider");
        // The client's latest row of the plan counts, not a later row of
        // another plan in the same table; without a row of the plan, the
        // latest row of that table does (a job placement of a client with
        // an EPJDP plan only).
        QTest::newRow("plan sharing its table") << "123456789" << 2 << "Pat O'Brien";
        // Plans 2 and 4 both live in VSPEPJDP. Client 123456789 has a row for plan 2 of 03/07/2015
        // by user 7 and one for plan 4 of 05/01/2015 by user 8, so each plan must name its own
        // provider although the second row is later.
        QTest::newRow("other plan of that table") << "123456789" << 4 << "Jan Doe";
        // The client's single row belongs to plan 2. Asked for plan 4, the lookup finds none and
        // falls back to that row, which names user 7.
        QTest::newRow("only another plan of that table") << "222333444" << 4 << "Pat O'Brien";
        QTest::newRow("other table") << "123456789" << 5 << "Pat O'Brien";
        // VSPEPJDP has no row for this client under either plan, so there is nothing to fall back
        // on and the answer is a notice text instead of a name.
        QTest::newRow("no row in the table") << "987654321" << 2 << "<No EPJDP plan Opened for this client!>";
        // The VSPJAR row exists but names user 12, who is not in UserNames. That gives the empty
        // text, not the notice for a missing plan.
        QTest::newRow("provider who is no user") << "987654321" << 5 << "";
        // Plan 2 has its own row, of 07/01/2015, with a NULL provider. A row of the plan settles
        // the answer even then: the lookup must not move on to Jan Doe's row of plan 4.
        QTest::newRow("latest plan without a provider") << "333444555" << 2 << "";
        // The reverse case: the plan 4 row of 01/01/2015 answers although the plan 2 row in the
        // same table is half a year younger.
        QTest::newRow("plan beside a later one without a provider") << "333444555" << 4 << "Jan Doe";
        QTest::newRow("no such plan") << "123456789" << 42 << "";
        // Fixture plan 9 names Intake as its table. The lookup must answer with the empty text
        // and, as the test body checks, show no message.
        QTest::newRow("plan naming a table that holds no plans") << "123456789" << 9 << "";
    }
    void primaryServiceProvider()
    {
        QCOMPARE(getPrimaryServiceProvider(Data(), Row<QString>("client"), Row<int>("serviceID")), Row<QString>("provider"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void counselorOfClient_data()
    {
        QTest::addColumn<QString>("client");
        // Client 123456789 has starts on 03/20, 01/01, 01/15 and 03/01/2015. The latest is
        // authorization 1 with counselor 3, Carl Counselor. For client 444555666 authorization 21
        // starts last, on 04/01, but its counselor 77 has no row, so authorization 22 with
        // counselor 4 decides.
        QTest::addColumn<QStringList>("expected");
        // The latest authorization by start date, whatever order the rows come in.
        QTest::newRow("several authorizations") << "123456789" << QStringList{"Carl Counselor"};
        // Counselor 5 belongs to a district that is not in Districts. The name must come through
        // all the same, so this lookup may not depend on the district row.
        QTest::newRow("one authorization") << "987654321" << QStringList{"Eve Nowhere"};
        QTest::newRow("authorization without counselor") << "111222333" << QStringList{""};
        // A counselor number the counselors lack names nobody: the latest
        // authorization with a named counselor counts.
        QTest::newRow("latest counselor not on the list") << "444555666" << QStringList{"Dana Branch"};
        QTest::newRow("no authorization") << "555555555" << QStringList{""};
        // Pasted between quotes in a statement this key would read '1' OR ''='' and match every
        // row. The empty answer shows that it is compared as a plain value.
        QTest::newRow("apostrophe in the client key") << "1' OR ''='" << QStringList{""};
    }
    void counselorOfClient()
    {
        const QString client = Row<QString>("client");
        QFETCH(QStringList, expected);
        // The plan does not change the answer.
        const QString counselor = getDRCounselor(Data(), client, 2);
        // The message of QVERIFY2 prints the name that came back, which a bare contains check
        // would hide on failure.
        QVERIFY2(expected.contains(counselor), qPrintable(counselor));
        QCOMPARE(getDRCounselor(Data(), client, 7), counselor);
    }

    void districtName_data()
    {
        QTest::addColumn<long>("counselorID");
        QTest::addColumn<QString>("district");
        // Counselors 3 and 4 share district 10 and differ only in the branch, 0 and 2. Both
        // numbers have to match to find the right office name.
        QTest::newRow("district office") << 3L << "North District";
        QTest::newRow("branch office") << 4L << "Harbor Branch";
        QTest::newRow("office not in Districts") << 5L << "";
        QTest::newRow("no such counselor") << 77L << "";
    }
    void districtName()
    {
        QCOMPARE(getDistrictName(Data(), Row<long>("counselorID")), Row<QString>("district"));
    }

    // The block of an authorization by its number, with its counselor's
    // district; an authorization without a counselor, or whose counselor is
    // gone, still shows its dates and code.
    void authorizationBlockWhateverItsCounselor_data()
    {
        QTest::addColumn<long>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("code");
        // The district here is the number from the counselor's row, not the office name that
        // getDistrictName gives.
        QTest::newRow("district office's counselor") << 1L << true << "03/20/2015 - 04/10/2015" << "10" << "3-40";
        // Because the number comes from the counselor, 99 is shown although Districts has no such
        // row, where getDistrictName answers with the empty text for the same counselor.
        QTest::newRow("office not in Districts") << 5L << true << "03/01/2015 - 03/31/2015" << "99" << "3-40";
        QTest::newRow("no counselor") << 6L << true << "03/01/2015 - 03/31/2015" << "" << "3-40";
        // Authorization 7 is not in the fixture. The test body adds it with counselor 42, who does
        // not exist, so the block must keep the authorization even when no counselor row joins it.
        QTest::newRow("counselor gone") << 7L << true << "07/01/1998 - 06/30/1999" << "" << "3-69";
        QTest::newRow("no such authorization") << 77L << false << "" << "" << "";
    }
    void authorizationBlockWhateverItsCounselor()
    {
        Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, "
                               "ServiceCode) VALUES (7, '111222333', 'RV-98-004471', 42, #07/01/1998#, #06/30/1999#, '2')"));
        const std::optional<AuthorizationBlock> block = ReadAuthorizationBlock(Data(), Row<long>("id"));
        // Deleted before the first comparison, since a failing QCOMPARE returns at once and would
        // leave row 7 to the later tests. The block has already been read into a local value.
        Execute(QStringLiteral("DELETE FROM StateAuthorization WHERE ID = 7"));
        QCOMPARE(block.has_value(), Row<bool>("found"));
        // For an unknown number the missing block is the expected result and was compared just
        // above. Returning here keeps the lines below from reading an empty optional.
        if (!block)
            return;
        QCOMPARE(block->serviceDates, Row<QString>("dates"));
        QCOMPARE(block->district, Row<QString>("district"));
        QCOMPARE(block->serviceCode, Row<QString>("code"));
    }

    void feeType_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("feeType");
        QTest::newRow("CSC client") << "123456789" << "CSC";
        QTest::newRow("fee-for-service client") << "987654321" << "FFS";
        // The empty text keeps a client without an intake row apart from one whose ProgCSC is
        // False, who is FFS.
        QTest::newRow("no intake row") << "555555555" << "";
        QTest::newRow("apostrophe in the key") << "1' OR '1'='1" << "";
    }
    void feeType()
    {
        QCOMPARE(getFeeType(Data(), Row<QString>("client")), Row<QString>("feeType"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void contractNumber()
    {
        // QCOMPARE takes a null and an empty QString as equal, so this line only states that the
        // number is empty at the start.
        QCOMPARE(GetContractNumber(Data()), QString());
        // The doubled quote is SQL notation for one quote: 'C-0'' 77' is stored as C-0' 77, and
        // the blank inside must survive the reading.
        Execute(QStringLiteral("UPDATE INIFile SET ContractNumber = 'C-0'' 77'"));
        QCOMPARE(GetContractNumber(Data()), QStringLiteral("C-0' 77"));
        // A NULL must read like an empty number, without an error or a message.
        Execute(QStringLiteral("UPDATE INIFile SET ContractNumber = NULL"));
        QCOMPARE(GetContractNumber(Data()), QString());
        // Leaves the number empty again for the tests that follow, which use the same database.
        Execute(QStringLiteral("UPDATE INIFile SET ContractNumber = ''"));
        // On a connection that is not open it still answers, with the empty text.
        Connection closed;
        // This differs from GetFullUserName, which throws a DataError on a closed connection, as
        // the last row of the failure test below expects.
        QCOMPARE(GetContractNumber(closed), QString());
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // A lookup that fails (its table missing, or no connection) tells its
    // caller with the data layer's error naming the lookup: it shows
    // nothing itself and never ends the program.
    void databaseFailureGoesToTheCaller_data()
    {
        QTest::addColumn<QString>("table");  // taken away; empty: a connection not open
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<QString>("source");
        // Takes plain literals and turns them into the QString the columns are declared with. The
        // order of the stream must follow the order of the addColumn calls.
        const auto row = [](const char* name, const char* table, const char* source, Lookup lookup) {
            QTest::newRow(name) << QString::fromLatin1(table) << lookup << QString::fromLatin1(source);
        };
        // The lambdas capture nothing and call Data() only when they run. They are built before
        // the test body and init may since have opened another connection, so a reference taken
        // here could be stale.
        row("user name", "UserNames", "GetCurrentUserName", [] { GetCurrentUserName(Data(), 7); });
        row("full user name", "UserNames", "GetFullUserName", [] { GetFullUserName(Data(), 7); });
        row("plan name", "ServicePlans", "GetServiceName", [] { GetServiceName(Data(), 2); });
        row("plan type", "ServicePlans", "getServiceType", [] { getServiceType(Data(), 2); });
        row("plan provider", "ServicePlans", "getPrimaryServiceProvider", [] { getPrimaryServiceProvider(Data(), kClient, 2); });
        row("counselor", "DRCounselors", "getDRCounselor", [] { getDRCounselor(Data(), kClient, 0); });
        row("district", "Districts", "getDistrictName", [] { getDistrictName(Data(), 3); });
        row("fee type", "Intake", "getFeeType", [] { getFeeType(Data(), kClient); });
        // The error carries the name LoadAuthorizationList although the item reader is called
        // directly, so the two share one source name. The next row has the same pattern with
        // LoadAuthorizationNumbers.
        row("authorizations", "StateAuthorization", "LoadAuthorizationList", [] { ClientAuthorizationItemsById(Data(), kClient); });
        // The authorization's own table is present here. Taking only DRCounselors away already
        // makes the block fail, because its district is read from there.
        row("authorization block", "DRCounselors", "LoadAuthorizationNumbers", [] { ReadAuthorizationBlock(Data(), 1); });
        row("connection not open", "", "GetFullUserName", [] {
            Connection closed;
            GetFullUserName(closed, 7);
        });
    }
    void databaseFailureGoesToTheCaller()
    {
        QFETCH(QString, table);
        QFETCH(Lookup, lookup);
        QFETCH(QString, source);
        // An optional, because the row with the closed connection takes no table away. It lives
        // until the function returns, so the table comes back after the last check or after a
        // failed one.
        std::optional<TableAway> away;
        if (!table.isEmpty())
            away.emplace(table);
        try {
            lookup();
            // QFAIL records the failure and returns. It throws nothing, so neither handler below
            // takes it for an error of the lookup.
            QFAIL("the lookup did not fail");
        } catch (const DataError& e) {
            QCOMPARE(e.Source(), source);
            // MissingTable gets the table name out of the error, and case is ignored in comparing
            // it. For the closed connection the expected name is empty: that error must not pass
            // for a missing table.
            QCOMPARE(Connection::MissingTable(e).compare(table, Qt::CaseInsensitive), 0);
        } catch (const ProgramTerminated&) {
            QFAIL("the lookup ended the program");
        }
        QVERIFY(m_messages->Shown().isEmpty());
        // A closed connection would also keep TableAway from renaming the table back, and the next
        // init would reopen a database that lacks it.
        QVERIFY(TestSession().gDataConnection->IsOpen());
    }

    // A screen's lookup that fails says so and leaves its box empty; the
    // screen goes on (here the authorization block without its counselors'
    // table, and the counselor box without it).
    void failedLookupIsToldAndTheScreenGoesOn()
    {
        AuthorizationForm screen;
        // Filled by hand with the number and its key 1, so the choice does not depend on a list
        // lookup.
        FillList(screen.list, {{QStringLiteral("D-100"), 1}});
        screen.dates->setText(QStringLiteral("left over"));
        screen.Choose(QStringLiteral("D-100"));
        {
            // The inner block ends the life of the guard, which brings the table back before the
            // second load further down.
            const TableAway away(QStringLiteral("DRCounselors"));
            // The key of the chosen entry is returned even though its block could not be read, so
            // the caller still learns which authorization is chosen.
            QCOMPARE(LoadAuthorizationNumbers(TestSession(), Data(), &screen.form), 1L);
            // LookupForScreen takes the lookup and its arguments, turns the DataError into a
            // message for the user and gives the empty text in place of a result.
            QCOMPARE(LookupForScreen(getDRCounselor, Data(), kClient, 0), QString());
        }
        const QString told = QStringLiteral("The table 'DRCounselors' is missing from the data database.\r\nWhat this "
                                            "screen shows from it stays empty until it is restored.  Please contact "
                                            "Information Services.");
        // One message for each of the two failed calls: the second is told although it names the
        // same table as the first.
        QCOMPARE(m_messages->Prompts().size(), 2);
        QCOMPARE(m_messages->Prompts().first().compare(told, Qt::CaseInsensitive), 0);
        QCOMPARE(m_messages->Shown().first().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(screen.district->text(), QString());
        // With the table back the same screen shows the block.
        LoadAuthorizationNumbers(TestSession(), Data(), &screen.form);
        QCOMPARE(screen.dates->text(), QStringLiteral("03/20/2015 - 04/10/2015"));
        QCOMPARE(screen.district->text(), QStringLiteral("10"));
        // Still two, so the load that worked added no message of its own.
        QCOMPARE(m_messages->Prompts().size(), 2);
    }

    // -- plan list ------------------------------------------------------------------

    void activeServicePlans_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("jobOnly");
        QTest::addColumn<QStringList>("plans");
        QTest::addColumn<QList<qlonglong>>("keys");
        // Plan 9 is marked as job-only too, and this client has a row in Intake, the table it
        // names. It must still stay off the list.
        QTest::newRow("job plans, sorted") << "123456789" << true << QStringList{"Job Placement", "Job Retention"}
                                           << QList<qlonglong>{4, 5};
        // Without the job-only limit plan 2 joins the list. The order is by name, and the keys
        // follow their texts.
        QTest::newRow("all plans, sorted")
            << "123456789" << false
            << QStringList{"EPJDP Employment Preparation", "Job Placement", "Job Retention"} << QList<qlonglong>{2, 4, 5};
        // The only plan row of this client is in VSPJAR, for plan 5. With a single entry the load
        // also chooses it, which the test body checks.
        QTest::newRow("one job plan") << "987654321" << true << QStringList{"Job Retention"} << QList<qlonglong>{5};
        QTest::newRow("no plan") << "111222333" << false << QStringList{} << QList<qlonglong>{};
        QTest::newRow("apostrophe in the client key") << "1' OR '1'='1" << false << QStringList{} << QList<qlonglong>{};
    }
    void activeServicePlans()
    {
        QFETCH(QStringList, plans);
        QFETCH(QList<qlonglong>, keys);
        QComboBox list;
        // Two old entries with the second chosen show that the load empties the box first and does
        // not keep an earlier choice.
        list.addItems({QStringLiteral("left over"), QStringLiteral("from before")});
        list.setCurrentIndex(1);
        // Attached after the box is prepared, so it counts only the signals that the load itself
        // lets through.
        QSignalSpy chosen(&list, &QComboBox::currentIndexChanged);

        LoadActiveServicePlans(Data(), &list, Row<QString>("client"), Row<bool>("jobOnly"));

        QCOMPARE(Texts(list), plans);
        // The texts were compared first, so the list is known to have the expected length when the
        // keys are read by position.
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(list.itemData(i).toLongLong(), keys[i]);
        // Exactly one plan is chosen at once, and the form hears of it once;
        // otherwise nothing is chosen and the form hears nothing.
        QCOMPARE(list.currentIndex(), plans.size() == 1 ? 0 : -1);
        // Clearing a box with a chosen entry would normally raise currentIndexChanged by itself. A
        // count of 0, or of 1 for a single plan, shows that emptying and filling stay silent.
        QCOMPARE(chosen.count(), plans.size() == 1 ? 1 : 0);
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // The list reader of the screens' own lists: a null or blank text is an
    // empty one, listed or left out as the caller asks; texts are trimmed and
    // the statement's order and values stand.
    void listItems_data()
    {
        // One NULL part makes the whole joined text NULL. For user 11, who has no first name,
        // Shown is therefore NULL rather than " Lee".
        const QString joined = QStringLiteral("SELECT ID, FirstName+' '+LastName AS Shown FROM UserNames "
                                              "WHERE ID IN (?, ?, ?) ORDER BY ID");
        // Sorted by last name, the rows come as 8, 11, 7 (Doe, Lee, O'Brien). A reader that sorted
        // by key itself would be caught by this order.
        const QString padded = QStringLiteral("SELECT ID, '  '+LastName+' ' AS Shown FROM UserNames "
                                              "WHERE ID IN (?, ?, ?) ORDER BY LastName");
        // Three blanks are not NULL but are empty after trimming, so they have to be treated like
        // the NULL name above.
        const QString blank = QStringLiteral("SELECT ID, '   ' AS Shown FROM UserNames WHERE ID IN (?, ?, ?) ORDER BY ID");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<EmptyTexts>("empty");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<qlonglong>>("keys");
        QTest::newRow("null name left out") << joined << EmptyTexts::LeftOut << QStringList{"Pat O'Brien", "Jan Doe"}
                                            << QList<qlonglong>{7, 8};
        QTest::newRow("null name listed empty") << joined << EmptyTexts::Listed
                                                << QStringList{"Pat O'Brien", "Jan Doe", ""} << QList<qlonglong>{7, 8, 11};
        QTest::newRow("blanks trimmed, statement's order")
            << padded << EmptyTexts::LeftOut << QStringList{"Doe", "Lee", "O'Brien"} << QList<qlonglong>{8, 11, 7};
        QTest::newRow("blank text left out") << blank << EmptyTexts::LeftOut << QStringList{} << QList<qlonglong>{};
        QTest::newRow("blank text listed empty")
            << blank << EmptyTexts::Listed << QStringList{"", "", ""} << QList<qlonglong>{7, 8, 11};
    }
    void listItems()
    {
        QFETCH(QString, sql);
        QFETCH(EmptyTexts, empty);
        QFETCH(QStringList, texts);
        QFETCH(QList<qlonglong>, keys);
        // The three values fill the question marks in their order. The two names say which column
        // becomes the key and which the text of an item.
        const QList<LookupItem> items
            = ReadLookupItems(Data(), sql, {7, 8, 11}, QStringLiteral("ID"), QStringLiteral("Shown"), empty);
        QCOMPARE(Texts(items), texts);
        QList<qlonglong> read;
        for (const LookupItem& item : items)
            read << item.key;
        QCOMPARE(read, keys);
    }

    // A data database without one of the tables the plan list reads: the
    // list names the table once (however many plans it holds), lists the
    // plans of the other tables, and the program goes on. The provider
    // lookup of a plan kept in that table gives nothing and says nothing more.
    void activeServicePlansWithoutATable_data()
    {
        // The plan whose provider is asked for after the list is loaded; 0 means that none is
        // asked for.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("plans");
        QTest::addColumn<int>("planInTable");
        // VSPEPJDP holds plans 2 and 4 of this client. Both drop out, leaving Job Retention, and
        // still only one message may appear.
        QTest::newRow("table of two plans") << "VSPEPJDP" << QStringList{"Job Retention"} << 4;
        QTest::newRow("table of one listed plan")
            << "VSPJAR" << QStringList{"EPJDP Employment Preparation", "Job Placement"} << 5;
        // Without the catalogue no plan can be listed at all. The provider is not asked for
        // either, because getPrimaryServiceProvider throws when ServicePlans is missing.
        QTest::newRow("plan catalogue") << "ServicePlans" << QStringList{} << 0;
    }
    void activeServicePlansWithoutATable()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, plans);
        QFETCH(int, planInTable);
        const TableAway away(table);
        QComboBox list;
        bool ended = false;
        try {
            LoadActiveServicePlans(Data(), &list, kClient, false);
            // A missing plan table gives the empty text here and no exception, unlike a missing
            // ServicePlans, which goes to the caller as a DataError.
            if (planInTable > 0)
                QCOMPARE(getPrimaryServiceProvider(Data(), kClient, planInTable), QString());
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        // Checked after the try block so that the failure text can show the messages that led up
        // to the end of the program.
        QVERIFY2(!ended, qPrintable(m_messages->Prompts().join(u'|')));
        QCOMPARE(Texts(list), plans);
        // Comparing the whole list of prompts proves two things at once: the table is named a
        // single time, and the provider lookup adds nothing.
        QCOMPARE(m_messages->Prompts(),
                 QStringList{QStringLiteral("The table '") + table
                             + QStringLiteral("' is missing from the data database.\r\nThe plans kept in it are not "
                                              "listed until it is restored.  Please contact Information Services.")});
        QCOMPARE(m_messages->Shown().first().style, int(vbOKOnly | vbExclamation));
    }

    // -- authorization list and block -------------------------------------------------

    void authorizationList_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("serviceCode");
        QTest::addColumn<QStringList>("docNos");
        // Whole months count: the start month from its first day, the end
        // month to its last.
        QTest::newRow("start later in the same month") << "03/15/2015" << 1 << QStringList{"D-100", "D-200"};
        // D-200 ended on 03/01/2015 but counts through 03/31, so it is still listed. D-050 ended
        // on 02/28 and is out.
        QTest::newRow("end earlier in the same month") << "03/31/2015" << 1 << QStringList{"D-100", "D-200"};
        // D-050 runs to the end of February and D-200 covers January to March. D-100 starts on
        // 03/20, so it counts only from 03/01 on.
        QTest::newRow("February") << "02/15/2015" << 1 << QStringList{"D-050", "D-200"};
        // D-100 ends on 04/10 but holds for all of April. One day later, in the next row, the list
        // is empty.
        QTest::newRow("last day of the end month") << "04/30/2015" << 1 << QStringList{"D-100"};
        QTest::newRow("after every period") << "05/01/2015" << 1 << QStringList{};
        // On the same date as the first row only the service code differs. D-300 is the one
        // authorization of this client with code 2.
        QTest::newRow("other program") << "03/15/2015" << 2 << QStringList{"D-300"};
        QTest::newRow("no program") << "03/15/2015" << 0 << QStringList{};
        QTest::newRow("no date") << "" << 1 << QStringList{};
        // A text that is no date is treated like a missing one: an empty list and no exception.
        QTest::newRow("not a date") << "soon" << 1 << QStringList{};
    }
    void authorizationList()
    {
        QFETCH(QString, date);
        QFETCH(int, serviceCode);
        QFETCH(QStringList, docNos);
        AuthorizationForm f;
        // Entry, dates, district and code are all filled beforehand, so the checks below show that
        // the load clears the whole block and not just the list.
        f.list->addItem(QStringLiteral("stale"), 99);
        f.dates->setText(QStringLiteral("01/01/2000 - 01/31/2000"));
        f.district->setText(QStringLiteral("7"));
        f.code->setText(QStringLiteral("3-40"));

        LoadAuthorizationList(Data(), &f.form, kClient, date, serviceCode);

        QCOMPARE(Texts(*f.list), docNos);
        // Nothing is chosen even when a single authorization is listed, as for 04/30/2015. The
        // plan list behaves differently and picks a single entry.
        QCOMPARE(f.list->currentIndex(), -1);
        QCOMPARE(f.dates->text(), QString());
        QCOMPARE(f.district->text(), QString());
        QCOMPARE(f.code->text(), QString());
        // The same question asked without a form must give the same entries, so the two ways
        // cannot drift apart unnoticed.
        const QList<LookupItem> items = AuthorizationItems(Data(), kClient, date, serviceCode);
        QCOMPARE(Texts(items), docNos);
        for (const LookupItem& item : items)
            QCOMPARE(f.list->itemData(f.list->findText(item.text)).toLongLong(), qlonglong(item.key));
    }

    void authorizationListKeepsTheChoiceWhileListed()
    {
        AuthorizationForm f;
        LoadAuthorizationList(Data(), &f.form, kClient, QStringLiteral("03/15/2015"), 1);
        f.Choose(QStringLiteral("D-200"));
        // Modify mode stands for a record being edited when the list is loaded again.
        gRecordMode[0] = ModeModify;
        QList<qint16> modesSeen;
        // Connected after the choice was made, so it records the mode only for signals that the
        // reload causes.
        connect(f.list, &QComboBox::currentIndexChanged, &f.form, [&] { modesSeen << gRecordMode[0]; });

        // The new date lies in the same month, so both authorizations stay listed and the choice
        // can be put back.
        LoadAuthorizationList(Data(), &f.form, kClient, QStringLiteral("03/31/2015"), 1);
        QCOMPARE(f.list->currentText(), QStringLiteral("D-200"));
        // The form hears of the choice as in browse mode, so it is no change.
        QCOMPARE(modesSeen, QList<qint16>{ModeBrowse});
        // The browse mode holds only while the choice is put back. If it stayed, the form would
        // lose track of the edit in progress.
        QCOMPARE(gRecordMode[0], qint16(ModeModify));

        // In April D-200 no longer counts, since its last month is March. The choice is dropped
        // and does not jump to D-100, the only entry left.
        LoadAuthorizationList(Data(), &f.form, kClient, QStringLiteral("04/15/2015"), 1);
        QCOMPARE(Texts(*f.list), QStringList{QStringLiteral("D-100")});
        QCOMPARE(f.list->currentIndex(), -1);
    }

    void authorizationBlock_data()
    {
        QTest::addColumn<QString>("docNo");
        QTest::addColumn<long>("id");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("code");
        QTest::newRow("OST") << "D-100" << 1L << "03/20/2015 - 04/10/2015" << "10" << "3-40";
        // Counselor 4 works in branch 2 of district 10, and the box shows the district number
        // without the branch.
        QTest::newRow("EPJDP") << "D-300" << 4L << "03/01/2015 - 03/31/2015" << "10" << "3-69";
    }
    void authorizationBlock()
    {
        QFETCH(long, id);
        AuthorizationForm f;
        // Authorization 4 carries service code 2, the other one code 1. With the wrong program the
        // list would not hold the number and Choose would select nothing.
        LoadAuthorizationList(Data(), &f.form, kClient, QStringLiteral("03/20/2015"), id == 4 ? 2 : 1);
        f.Choose(Row<QString>("docNo"));

        // The return value is the key of the chosen entry, which equals the ID of the
        // authorization.
        QCOMPARE(LoadAuthorizationNumbers(TestSession(), Data(), &f.form), id);

        QCOMPARE(f.dates->text(), Row<QString>("dates"));
        QCOMPARE(f.district->text(), Row<QString>("district"));
        QCOMPARE(f.code->text(), Row<QString>("code"));
    }

    void authorizationBlockWithoutChoiceOrRow()
    {
        AuthorizationForm f;
        LoadAuthorizationList(Data(), &f.form, kClient, QStringLiteral("03/20/2015"), 1);
        f.dates->setText(QStringLiteral("kept"));
        // Without a choice the answer is 0, and the boxes are left alone rather than cleared, as
        // the next line checks.
        QCOMPARE(LoadAuthorizationNumbers(TestSession(), Data(), &f.form), 0L);
        QCOMPARE(f.dates->text(), QStringLiteral("kept"));

        // Removed by another workstation after the list was filled: the
        // authorization becomes current and the boxes stay as they are.
        f.Choose(QStringLiteral("D-100"));
        Execute(QStringLiteral("DELETE FROM StateAuthorization WHERE ID = 1"));
        // Kept in a variable so that the row can be put back before anything is compared. A failed
        // comparison would otherwise leave the later tests without authorization 1.
        const long stillShown = LoadAuthorizationNumbers(TestSession(), Data(), &f.form);
        Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, "
                               "CSCSvcEndDate, ServiceCode) VALUES (1, '123456789', 'D-100', 3, #03/20/2015#, "
                               "#04/10/2015#, '1')"));
        QCOMPARE(stillShown, 1L);
        QCOMPARE(f.dates->text(), QStringLiteral("kept"));
        QVERIFY(m_messages->Shown().isEmpty());
    }

    void serviceCodeText_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("shown");
        // The code may arrive as text or as a number, depending on what the caller read. Both
        // forms must lead to the same display text.
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << "3-40";
        QTest::newRow("number 2") << QVariant(2) << "3-69";
        QTest::newRow("other") << QVariant(QStringLiteral("3")) << "";
        // An empty variant gives the empty text, just like a code that is neither 1 nor 2.
        QTest::newRow("none") << QVariant() << "";
    }
    void serviceCodeText()
    {
        QCOMPARE(ServiceCodeText(Row<QVariant>("code")), Row<QString>("shown"));
    }

    // -- expiry warning ----------------------------------------------------------------

    void contractExpiration_data()
    {
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("icon");
        // The warning starts at exactly 30 days. With 31 days left, two rows below, nothing is
        // shown.
        QTest::newRow("30 days ahead") << 30 << "Warning!  This Service Contract will terminate in 30 days" << int(vbExclamation);
        QTest::newRow("1 day ahead") << 1 << "Warning!  This Service Contract will terminate in 1 days" << int(vbExclamation);
        QTest::newRow("31 days ahead") << 31 << "" << 0;
        QTest::newRow("today") << 0 << "Warning!  This Service Contract terminates TODAY" << int(vbExclamation);
        // From the first day past the end the text changes and the icon becomes the critical one.
        // The last day itself still gets the exclamation mark.
        QTest::newRow("yesterday") << -1
                                   << "Warning!  This Service Contract has EXPIRED\r\nPlease do not provide any Contract Services"
                                   << int(vbCritical);
    }
    void contractExpiration()
    {
        QFETCH(int, daysLeft);
        QFETCH(QString, prompt);
        // A fixed day is passed in, so the expected texts do not depend on when the test runs.
        const QDate today(2015, 3, 20);
        // Builds the text in the form of the service dates box. For 30 days it reads 01/01/2015 -
        // 04/19/2015, and the end date is the part that counts.
        const QString dates = QStringLiteral("01/01/2015 - ") + today.addDays(daysLeft).toString(QStringLiteral("MM/dd/yyyy"));
        CheckContractExpiration(dates, today);
        // An empty prompt in the data row means that no box may appear. The return keeps first()
        // below from being called on an empty list.
        if (prompt.isEmpty()) {
            QVERIFY(m_messages->Shown().isEmpty());
            return;
        }
        QCOMPARE(m_messages->Shown().size(), 1);
        const MessageRequest& box = m_messages->Shown().first();
        QCOMPARE(box.prompt, prompt);
        QCOMPARE(box.style, vbOKOnly | Row<int>("icon"));
        QCOMPARE(box.title, QStringLiteral("Case Notes"));
    }

    void contractExpirationNeedsAWholeDateText()
    {
        // A complete period has 23 characters: two dates of 10 and a separator of 3. This one
        // lacks its year and must not be taken as ending today.
        CheckContractExpiration(QStringLiteral("03/01/2015 - 03/20/"), QDate(2015, 3, 20));  // 19 characters
        // Long enough with 26 characters, but no date stands at the end, so length alone must not
        // be enough to raise a warning.
        CheckContractExpiration(QStringLiteral("03/01/2015 - soon or later"), QDate(2015, 3, 20));
        QVERIFY(m_messages->Shown().isEmpty());
    }
};

// The class takes its backend through the constructor, so the same tests can run once for each.
// The moc include below supplies the meta-object code that a Q_OBJECT class declared in a source
// file needs.
INTAKE_TEST_MAIN_EACH_BACKEND(TestLookups)

#include "tst_lookups.moc"
