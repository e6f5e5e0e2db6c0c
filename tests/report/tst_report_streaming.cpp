// A report's own rows are read forward as the layout reaches them, on SQLite
// and on the MariaDB server: the values are those the record set gives for
// the same statement, a run over a thousand rows lays out exactly what the
// same rows given whole lay out while holding only a few of them, the
// connection stays usable for sub-reports and look-ups meanwhile, and a run
// left half way frees its table.
#include "ReportTestUtil.h"

#include "reports/base/ReportFrame.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/ForwardRows.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/report/ReportRun.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace report;

namespace {

const char* kTables = R"sql(
CREATE TABLE Staff (
  ID LONG NOT NULL,
  FullName TEXT(100),
  Office TEXT(50),
  Active YESNO,
  Started DATETIME,
  Wage CURRENCY,
  Hours DOUBLE,
  Notes MEMO,
  CONSTRAINT PK_Staff PRIMARY KEY (ID)
);
CREATE TABLE CaseNotes (
  ID LONG NOT NULL,
  Body MEMO,
  Written DATETIME,
  Fee CURRENCY,
  CONSTRAINT PK_CaseNotes PRIMARY KEY (ID)
);
CREATE TABLE Offices (
  Office TEXT(50) NOT NULL,
  Phone TEXT(20),
  CONSTRAINT PK_Offices PRIMARY KEY (Office)
);
)sql";

constexpr int kRows = 1200;
constexpr int kNotes = 900;  // of 5,000 characters each: several megabytes of rows

// The offices in runs of differing length, an empty office among them: group
// breaks fall at irregular rows, and the empty ones form one group.
QVariant OfficeOf(int id)
{
    const int run = id / 37;
    if (run % 5 == 3)
        return QVariant();
    return QStringLiteral("Office %1").arg(run, 3, 10, QLatin1Char('0'));
}

void Fill(platform::Connection& c)
{
    c.BeginTrans();
    for (int id = 1; id <= kRows; ++id) {
        const QString name = id % 97 == 0 ? QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe %1").arg(id)
                                           : QStringLiteral("Staff Member %1").arg(id, 5, 10, QLatin1Char('0'));
        const QVariant started = id % 11 == 0 ? QVariant()
            : id % 7 == 0 ? QVariant(QDateTime(QDate(1999, 12, 31), QTime(15, 30)))
                          : QVariant(QDate(1949 + id % 60, 1 + id % 12, 1 + id % 28));
        c.Execute(QStringLiteral("INSERT INTO Staff (ID, FullName, Office, Active, Started, Wage, Hours, Notes) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, name, OfficeOf(id), id % 3 ? QVariant(true) : QVariant(false), started,
                   id % 13 ? QVariant(12.5 + id) : QVariant(), id * 0.25,
                   id % 50 == 1 ? QVariant(QStringLiteral("Long note, ").repeated(400)) : QVariant(QStringLiteral("Note ü %1").arg(id))});
    }
    for (int run = 0; run <= kRows / 37; ++run)
        if (OfficeOf(run * 37).isValid())
            c.Execute(QStringLiteral("INSERT INTO Offices (Office, Phone) VALUES (?, ?)"),
                      {OfficeOf(run * 37), QStringLiteral("802555%1").arg(run, 4, 10, QLatin1Char('0'))});
    for (int id = 1; id <= kNotes; ++id) {
        // Each note differs throughout, so a row read back from the wrong place shows.
        const QString body = QStringLiteral("Note %1 for Rodriguez-Villanueva, Maria Guadalupe: ü ").arg(id, 4, 10, QLatin1Char('0'))
                                 .leftJustified(5000, QChar(u'a' + id % 26));
        const QVariant written = id % 9 == 0 ? QVariant()
            : id % 4 == 0 ? QVariant(QDateTime(QDate(1968 + id % 40, 1 + id % 12, 1 + id % 28), QTime(id % 24, id % 60)))
                          : QVariant(QDate(1930 + id % 90, 1 + id % 12, 1 + id % 28));
        c.Execute(QStringLiteral("INSERT INTO CaseNotes (ID, Body, Written, Fee) VALUES (?, ?, ?, ?)"),
                  {id, id % 17 == 0 ? QVariant() : QVariant(body), written, id % 5 == 0 ? QVariant() : QVariant(id * 10.25 + 0.01)});
    }
    c.CommitTrans();
}

const QString kListSql = QStringLiteral("SELECT ID, FullName, Office, Active, Started, Wage, Hours, Notes FROM Staff ORDER BY ID");

// Staff by office: a header and a footer per office (a count, a sum and the
// office's last member), a detail per member, and a report footer that reads
// past the last row.
class OfficeList : public ReportFrame {
public:
    explicit OfficeList(QString* footerRead = nullptr)
        : ReportFrame(QStringLiteral("rptOfficeList"), StartKind::Full), m_footerRead(footerRead)
    {
        Section* header = AddGroup(QStringLiteral("OfficeHeader"), QStringLiteral("OfficeFooter"), QStringLiteral("Office"), 300, 300);
        header->keepTogether = true;
        header->AddField(QStringLiteral("txtOffice"), QStringLiteral("Office"), 0, 0, 4000, 255);
        Section* detail = SetDetail(270);
        detail->AddField(QStringLiteral("txtName"), QStringLiteral("FullName"), 360, 0, 4000, 255);
        detail->AddField(QStringLiteral("txtStarted"), QStringLiteral("Started"), 4500, 0, 2000, 255);
        detail->AddField(QStringLiteral("txtWage"), QStringLiteral("Wage"), 6600, 0, 1500, 255, {}, QStringLiteral("$#,##0.00"));
        detail->AddField(QStringLiteral("txtActive"), QStringLiteral("Active"), 8200, 0, 800, 255);
        Section* footer = GroupFooter(QStringLiteral("OfficeHeader"));
        Control* count = footer->AddField(QStringLiteral("txtCount"), QStringLiteral("ID"), 0, 0, 1500, 255);
        count->summaryType = SummaryType::SubTotal;
        count->summaryFunc = SummaryFunc::Count;
        count->summaryGroup = QStringLiteral("OfficeHeader");
        Control* hours = footer->AddField(QStringLiteral("txtHours"), QStringLiteral("Hours"), 1600, 0, 1500, 255);
        hours->summaryType = SummaryType::SubTotal;
        hours->summaryGroup = QStringLiteral("OfficeHeader");
        footer->AddField(QStringLiteral("txtLast"), {}, 3200, 0, 5000, 255);
        SetReportFooter(300)->AddField(QStringLiteral("txtEnd"), {}, 0, 0, 4000, 255);
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
    }
    void Format(Section& section) override
    {
        ReportFrame::Format(section);
        if (section.kind == SectionKind::GroupFooter)
            Ctl(QStringLiteral("txtLast")).SetText(QStringLiteral("last: ") + Field(QStringLiteral("FullName")).toString());
        if (section.kind == SectionKind::ReportFooter) {
            const QVariant past = Field(QStringLiteral("FullName"));
            Ctl(QStringLiteral("txtEnd")).SetText(past.isNull() ? QStringLiteral("end of list") : past.toString());
            if (m_footerRead)
                *m_footerRead = Ctl(QStringLiteral("txtEnd")).text;
        }
        if (section.kind == SectionKind::Detail)
            m_mostHeld = std::max(m_mostHeld, DataControl.RowsHeld());
    }
    int MostHeld() const { return m_mostHeld; }

private:
    QString* m_footerRead = nullptr;
    int m_mostHeld = 0;
};

// The office's phone under each member, from a sub-report with a statement
// of its own, and the member's name looked up again on the run's
// connection: both run while the list's rows are being read.
class PhoneOf : public ReportFrame {
public:
    PhoneOf(const QString& connect, const QString& office) : ReportFrame(QStringLiteral("subPhone"), StartKind::SubReport)
    {
        SetDetail(255)->AddField(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 0, 0, 3000, 255);
        DataControl.ConnectionString = connect;
        DataControl.Source = QStringLiteral("SELECT Phone FROM Offices WHERE Office = '") + QString(office).replace(u'\'', QStringLiteral("''"))
            + u'\'';
    }
};

class ListWithPhones : public ReportFrame {
public:
    explicit ListWithPhones(const QString& connect) : ReportFrame(QStringLiteral("rptListWithPhones"), StartKind::Full), m_connect(connect)
    {
        Section* detail = SetDetail(600);
        detail->AddField(QStringLiteral("txtName"), QStringLiteral("FullName"), 0, 0, 4000, 255);
        detail->AddField(QStringLiteral("txtAgain"), {}, 4100, 0, 4000, 255);
        m_sub = detail->Add(ControlKind::SubReport, QStringLiteral("subPhone"), 0, 300, 4000, 255);
    }
    void Format(Section& section) override
    {
        ReportFrame::Format(section);
        if (section.kind != SectionKind::Detail)
            return;
        const QString office = Field(QStringLiteral("Office")).toString();
        m_sub->subReport = office.isEmpty() ? nullptr : std::make_shared<PhoneOf>(m_connect, office);
        Ctl(QStringLiteral("txtAgain")).SetText(
            QStringLiteral("again ") + Lookup(QStringLiteral("SELECT FullName FROM Staff WHERE ID = ?"), {}, {}, {Field(QStringLiteral("ID"))}).toString());
    }

private:
    QString m_connect;
    Control* m_sub = nullptr;
};

} // namespace

class TestReportStreaming : public QObject {
    Q_OBJECT

public:
    explicit TestReportStreaming(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    QString Suffix() const { return m_backend == QLatin1String("mariadb") ? QStringLiteral(" (server)") : QString(); }

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<TestFolder>();
        m_connect = OpenSharedDataFixture(m_backend, QStringLiteral("report_streaming"), QString::fromUtf8(kTables), *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        Fill(*TestSession().gDataConnection);
    }
    void cleanupTestCase()
    {
        TestSession().gDataConnection.reset();
        m_folder.reset();
    }

    // Each value read forward is the record set's value of the same row and
    // column, type included: table columns of every kind, NULLs, dates with
    // and without a time, long texts, and computed columns.
    void valuesAsTheRecordSetGives_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("table columns") << kListSql;
        QTest::newRow("computed columns")
            << QStringLiteral("SELECT ID, FullName & ' / ' & Office AS Label, IIf(Active, 1, 0) AS Flag, "
                              "DateAdd('d', 1, Started) AS NextDay, Started AS Copied, Wage * 2 AS Twice, "
                              "S.Hours FROM Staff AS S ORDER BY ID");
        QTest::newRow("joined") << QStringLiteral("SELECT Staff.ID, Offices.Phone, Staff.Started FROM Staff "
                                                  "LEFT JOIN Offices ON Staff.Office = Offices.Office ORDER BY Staff.ID");
        QTest::newRow("empty and absent texts")
            << QStringLiteral("SELECT ID, '' AS Blank, IIf(ID > 600, Null, Notes) AS Sometimes, Notes FROM Staff ORDER BY ID");
    }
    void valuesAsTheRecordSetGives()
    {
        QFETCH(QString, sql);
        platform::Connection connection;
        connection.Open(m_connect);
        DataSource whole, forward;
        whole.Source = forward.Source = sql;
        whole.Open(connection);
        forward.OpenForward(connection);
        QVERIFY2(!whole.Failed() && !forward.Failed(), qPrintable(whole.Error() + forward.Error()));
        QCOMPARE(forward.Columns(), whole.Columns());
        int row = 0;
        for (; forward.HasRow(row); ++row) {
            for (int c = 0; c < whole.Columns().size(); ++c) {
                const QVariant a = forward.Value(row, c), b = whole.Value(row, c);
                QVERIFY2(a.typeId() == b.typeId() && Render(a) == Render(b),
                         qPrintable(QStringLiteral("row %1 %2: %3 (%4) read forward, %5 (%6) whole%7")
                                        .arg(row).arg(whole.Columns().at(c), Render(a), QString::fromLatin1(a.typeName()), Render(b),
                                             QString::fromLatin1(b.typeName()), Suffix())));
            }
        }
        QCOMPARE(row, kRows);
        QCOMPARE(forward.RowCount(), kRows);
        QVERIFY(forward.Value(kRows, 0).isNull());
    }

    // A run over the statement lays out what the same rows given whole lay
    // out, page for page: group breaks (the empty office one group), the
    // footers' counts, sums and last rows, the report footer past the end.
    // It holds a few rows at a time, never the list.
    void runMatchesTheRowsGivenWhole()
    {
        QString footerRead;
        OfficeList streamed(&footerRead);
        streamed.BindStatement(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"));
        const Document read = RunReport(streamed, TestSession().gDataConnection.get());
        QCOMPARE(footerRead, QStringLiteral("end of list"));
        QVERIFY2(streamed.MostHeld() <= DataSource::kRowsKept + 2, qPrintable(QString::number(streamed.MostHeld())));

        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"), *TestSession().gDataConnection,
                platform::adOpenStatic, platform::adLockReadOnly);
        std::vector<QVariantList> rows;
        QStringList columns;
        for (int i = 0; i < rs.FieldCount(); ++i)
            columns << rs.FieldName(i);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Value(i);
            rows.push_back(values);
        }
        OfficeList given;
        given.DataControl.SetRows(columns, std::move(rows));
        const Document expected = RunReport(given, TestSession().gDataConnection.get());
        QVERIFY(read.pages.size() > 20);
        QCOMPARE(read.pages.size(), expected.pages.size());
        QCOMPARE(DocumentText(read), DocumentText(expected));
        const QString text = DocumentText(read);
        QVERIFY(text.contains(QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe 97")));
        QVERIFY(text.contains(QStringLiteral("last: Staff Member 01200")));
    }

    // While the list's rows are read, each member's sub-report runs its own
    // statement on the run's connection and the layout looks a value up on
    // the connection the run was given.
    void subReportsAndLookupsWhileReading()
    {
        ListWithPhones layout(m_connect);
        layout.BindStatement(QStringLiteral("SELECT ID, FullName, Office FROM Staff WHERE ID <= 300 ORDER BY ID"));
        const Document doc = RunReport(layout, TestSession().gDataConnection.get());
        const QString text = DocumentText(doc);
        QVERIFY2(text.contains(QStringLiteral("again Staff Member 00300")), qPrintable(text.right(400)));
        QVERIFY(text.contains(QStringLiteral("8025550007")));  // the phone of office 7 (members 259-295)
        QCOMPARE(text.count(QStringLiteral("again Staff")), 297);  // members 97, 194 and 291 have the long name
    }

    // The engine counts the rows for the progress before the last one is
    // read; a run left after its first page finishes its statement, so the
    // table can be dropped at once, and the layout runs again whole.
    void progressAndALeftRun()
    {
        auto layout = std::make_shared<OfficeList>();
        layout->BindStatement(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"));
        {
            ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
            run.Advance(1, -1);
            QVERIFY(!run.Done());
            const double progress = run.Progress();
            QVERIFY2(progress > 0 && progress < 0.2, qPrintable(QString::number(progress)));
            QCOMPARE(layout->DataControl.RowCount(), kRows);
            QVERIFY(layout->DataControl.RowsHeld() <= DataSource::kRowsKept + 2);
        }
        const Document again = RunReport(*layout, TestSession().gDataConnection.get());
        QVERIFY(DocumentText(again).contains(QStringLiteral("end of list")));

        {
            ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
            run.Advance(1, -1);
        }
        platform::Connection other;
        other.Open(m_connect);
        if (m_backend == QLatin1String("mariadb"))
            other.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 5"));
        other.Execute(QStringLiteral("CREATE TABLE Scratch (ID LONG NOT NULL, CONSTRAINT PK_Scratch PRIMARY KEY (ID))"));
        other.Execute(QStringLiteral("INSERT INTO Scratch (ID) SELECT ID FROM Staff"));
        layout->BindStatement(QStringLiteral("SELECT Scratch.ID, Staff.FullName, Staff.Office, Staff.Started, Staff.Wage, "
                                             "Staff.Hours, Staff.Active FROM Scratch INNER JOIN Staff ON Scratch.ID = Staff.ID ORDER BY Scratch.ID"));
        {
            ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
            run.Advance(1, -1);
            QVERIFY(!run.Done());
        }
        other.Execute(QStringLiteral("DROP TABLE Scratch"));
        QVERIFY(!other.TableExists(QStringLiteral("Scratch")));
    }

    // A row left behind cannot be read again: that is a fault of the layout,
    // raised, never a silent NULL. Past the last row is NULL.
    void rowLeftBehindRaises()
    {
        platform::Connection connection;
        connection.Open(m_connect);
        DataSource data;
        data.Source = kListSql;
        data.OpenForward(connection);
        QCOMPARE(data.Value(50, QStringLiteral("ID")).toInt(), 51);
        QCOMPARE(data.Value(50 - DataSource::kRowsKept, QStringLiteral("ID")).toInt(), 51 - DataSource::kRowsKept);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, data.Value(10, QStringLiteral("ID")));
        QVERIFY(data.Value(kRows + 5, QStringLiteral("ID")).isNull());
        QCOMPARE(data.Value(kRows - 1, QStringLiteral("ID")).toInt(), kRows);
        QVERIFY(!data.HasRow(kRows));
        QCOMPARE(data.RowCount(), kRows);
    }

    // While a long report is laid out page by page, another workstation
    // saves at once: the file database's rows were taken at once and the
    // statement finished, the server's stream without holding up writers.
    // The other connection waits a short while only, so a read lock still
    // held fails the save at once.
    void othersSaveWhileLaidOut()
    {
        auto layout = std::make_shared<OfficeList>();
        layout->BindStatement(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"));
        ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
        run.Advance(1, -1);
        QVERIFY(!run.Done());

        const int wait = platform::Connection::BusyTimeoutMs;
        platform::Connection::BusyTimeoutMs = 300;
        platform::Connection other;
        other.Open(m_connect);
        platform::Connection::BusyTimeoutMs = wait;
        if (m_backend == QLatin1String("mariadb"))
            other.Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        try {
            other.BeginTrans();
            other.Execute(QStringLiteral("INSERT INTO Offices (Office, Phone) VALUES (?, ?)"),
                          {QStringLiteral("Office saved meanwhile"), QStringLiteral("8025559999")});
            other.CommitTrans();
        } catch (const platform::DataError& e) {
            QFAIL(qPrintable(QStringLiteral("the save waited for the report: ") + e.Description() + Suffix()));
        }
        QVERIFY(layout->DataControl.RowsHeld() <= DataSource::kRowsKept + 2);

        run.Finish();
        QVERIFY(run.Done());
        QVERIFY(DocumentText(*run.Pages()).contains(QStringLiteral("end of list")));
        other.Execute(QStringLiteral("DELETE FROM Offices WHERE Office = ?"), {QStringLiteral("Office saved meanwhile")});
    }

    // Rows taken at once read back as the record set gives them, past the
    // few megabytes kept in memory: long texts, NULLs, dates with and
    // without a time, money. The count is known from the start.
    void spooledRowsReadBack()
    {
        platform::Connection connection;
        connection.Open(m_connect);
        const QString sql = QStringLiteral("SELECT ID, Body, Written, Fee FROM CaseNotes ORDER BY ID");
        DataSource whole;
        whole.Source = sql;
        whole.Open(connection);
        QVERIFY2(!whole.Failed(), qPrintable(whole.Error()));
        platform::ForwardRows forward;
        forward.Open(sql, connection);
        const bool server = m_backend == QLatin1String("mariadb");
        QCOMPARE(forward.RowCount(), server ? -1 : kNotes);
        if (!server)
            QVERIFY2(forward.SpooledBytesOnDisk() > 0, "the rows stayed in memory");
        int row = 0;
        for (; forward.Next(); ++row) {
            for (int c = 0; c < whole.Columns().size(); ++c) {
                const QVariant a = forward.Value(c), b = whole.Value(row, c);
                QVERIFY2(a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b,
                         qPrintable(QStringLiteral("row %1 %2: %3 (%4) read forward, %5 (%6) whole%7")
                                        .arg(row).arg(whole.Columns().at(c), Render(a).left(60), QString::fromLatin1(a.typeName()),
                                             Render(b).left(60), QString::fromLatin1(b.typeName()), Suffix())));
            }
        }
        QCOMPARE(row, kNotes);
        QCOMPARE(forward.SpooledBytesOnDisk(), 0);  // the temporary file went with the last row
        QCOMPARE(whole.Value(kNotes - 1, 1).toString().size(), 5000);
        QVERIFY(whole.Value(16, 1).isNull());

        // Read through the report's source the count is exact from the start.
        DataSource source;
        source.Source = sql;
        source.OpenForward(connection);
        QCOMPARE(source.RowCount(), kNotes);
        QCOMPARE(source.Value(kNotes - 1, 1), whole.Value(kNotes - 1, 1));
        QVERIFY(!source.HasRow(kNotes));
    }

    // On the file database a run reads on the program's data connection it
    // is given: the connected-users list shows this workstation once while a
    // preview with sub-reports is open, not once more for the report. When
    // the program opens its connection anew meanwhile (a database chosen
    // again), the pages left are read on a connection of the run's own,
    // nothing lost.
    void runOnTheProgramsConnection()
    {
        auto layout = std::make_shared<ListWithPhones>(m_connect);
        layout->BindStatement(QStringLiteral("SELECT ID, FullName, Office FROM Staff WHERE ID <= 300 ORDER BY ID"));
        ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
        run.Advance(1, -1);
        QVERIFY(!run.Done());
        if (m_backend == QLatin1String("sqlite")) {
            QStringList users;
            const QString path = platform::ConnectionString::Parse(m_connect).Value(QStringLiteral("Data Source"));
            QCOMPARE(platform::LDBUser_GetUsers(users, path, 2), 1);
        }
        TestSession().gDataConnection = std::make_unique<platform::Connection>();  // the one read on goes
        TestSession().gDataConnection->Open(m_connect);
        run.Finish();
        const QString text = DocumentText(*run.Pages());
        QCOMPARE(text.count(QStringLiteral("again Staff")), 297);
        QVERIFY(text.contains(QStringLiteral("8025550007")));  // the phone of office 7 (members 259-295)
    }

    // The file's pages a report read into the program's connection's cache
    // are given back once the run is done: a long listing does not leave the
    // program megabytes larger after its preview is closed.
    void runLeavesNoPagesInTheProgramsCache()
    {
        if (m_backend != QLatin1String("sqlite"))
            return;  // a server keeps its pages itself
        auto cacheUsed = [] {
            int used = 0, highest = 0;
            sqlite3_db_status(platform::FileHandle(*TestSession().gDataConnection), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
            return used;
        };
        TestSession().gDataConnection->Engine().ReleaseCacheMemory(*TestSession().gDataConnection);
        const int before = cacheUsed();
        {
            auto layout = std::make_shared<ReportFrame>(QStringLiteral("rptNoteBodies"), ReportFrame::StartKind::Full);
            // The notes' bodies are read (through the cache) though only their numbers print.
            layout->SetDetail(270)->AddField(QStringLiteral("txtID"), QStringLiteral("ID"), 0, 0, 2000, 255);
            layout->BindStatement(QStringLiteral("SELECT ID, Body FROM CaseNotes ORDER BY ID"));
            ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
            run.Advance(1, -1);
            // The notes' pages came through the cache (several megabytes).
            QVERIFY2(cacheUsed() > before + 2 * 1024 * 1024, qPrintable(QString::number(cacheUsed())));
            run.Finish();
            QVERIFY(run.Pages()->pages.size() > 10);
        }
        QVERIFY2(cacheUsed() < before + 256 * 1024, qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(cacheUsed())));
    }

    // A statement that names a database other than the run's (a second
    // database the program opened) reads its rows on a connection of its own
    // and leaves the given one as it was; the layout's own look-ups read the
    // given database. A statement bound to no database reads the run's.
    void runGivenAnotherDatabase()
    {
        TestFolder otherFolder;
        const QString otherConnect = FixtureConnection(m_backend, QStringLiteral("report_streaming_other"),
                                                       QString::fromUtf8(kTables), otherFolder);
        QVERIFY(!otherConnect.isEmpty());
        platform::Connection other;
        other.Open(otherConnect);
        other.Execute(QStringLiteral("INSERT INTO Staff (ID, FullName, Office) VALUES (1, 'Not Of This Database', 'Elsewhere')"));
        auto layout = std::make_shared<OfficeList>();
        layout->BindStatement(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"));
        layout->DataControl.ConnectionString = m_connect;
        ReportRun run(*layout, &other, layout);
        run.Advance(1, -1);
        // The given connection is free for its own statements meanwhile.
        QCOMPARE(other.Execute(QStringLiteral("UPDATE Staff SET Office = 'Moved' WHERE ID = 1")), 1LL);
        run.Finish();
        const QString text = DocumentText(*run.Pages());
        QVERIFY(!text.contains(QStringLiteral("Not Of This Database")));
        QVERIFY2(text.contains(QStringLiteral("end of list")), qPrintable(text.right(200)));
        QCOMPARE(run.Pages()->pages.size(), RunReport(*layout, TestSession().gDataConnection.get()).pages.size());

        // Member 1's name looked up again is the given database's (it has
        // no other member); the rows and the offices' phones are the
        // program's.
        ListWithPhones phones(m_connect);
        phones.BindStatement(QStringLiteral("SELECT ID, FullName, Office FROM Staff WHERE ID <= 40 ORDER BY ID"));
        phones.DataControl.ConnectionString = m_connect;
        const QString looked = DocumentText(RunReport(phones, &other));
        QCOMPARE(looked.count(QStringLiteral("again Not Of This Database")), 1);
        QCOMPARE(looked.count(QStringLiteral("again Staff")), 0);
        QVERIFY(looked.contains(QStringLiteral("Staff Member 00040")));
        QVERIFY(looked.contains(QStringLiteral("8025550000")));  // the phone of office 0 (members 1-36)
        QVERIFY(other.IsOpen());

        // Bound by BindStatement the statement names no database: the run
        // reads the one it is given, whichever the program's string names.
        OfficeList unnamed;
        unnamed.BindStatement(QStringLiteral("SELECT ID, FullName, Office, Started, Wage, Hours, Active FROM Staff ORDER BY ID"));
        QVERIFY(unnamed.DataControl.ConnectionString.isEmpty());
        QVERIFY(TestSession().gDataConnect != otherConnect);
        const QString given = DocumentText(RunReport(unnamed, &other));
        QVERIFY2(given.contains(QStringLiteral("Not Of This Database")), qPrintable(given.left(400)));
        QVERIFY(!given.contains(QStringLiteral("Staff Member 00001")));
    }

    // A statement that fails leaves an empty, failed source, read forward as whole.
    void failedStatement()
    {
        platform::Connection connection;
        connection.Open(m_connect);
        DataSource data;
        data.Source = QStringLiteral("SELECT Nothing FROM GoneAway");
        data.OpenForward(connection);
        QVERIFY(data.Failed());
        QVERIFY(!data.Error().isEmpty());
        QVERIFY(data.IsEmpty());
        QVERIFY(data.Value(0, 0).isNull());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestReportStreaming)

#include "tst_report_streaming.moc"
