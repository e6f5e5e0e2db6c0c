// The import's writer of new rows, on the embedded database and on MariaDB:
// each value is stored exactly as a record set stores it (texts up to their
// column's width, whole numbers within their column's range, yes and no,
// days of every century, amounts), and what a column cannot hold is refused
// with the record set's own error, so that the run logs it the same way.
#include "import/ImportTable.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace platform;

namespace {

constexpr int kByRecordset = 1000;  // the record set's row of a case is this many EmployerIDs further on

// The stored value of one column of an Employers row as the engine holds it:
// its storage type (SQLite) and text, or its text and the driver's type.
QString Stored(Connection& data, const QString& column, int employer)
{
    const bool file = data.GetBackend() == Backend::SQLite;
    QSqlQuery query(data.Database());
    const QString name = data.QuoteName(column);
    query.prepare((file ? QStringLiteral("SELECT typeof(%1), %1 FROM Employers WHERE EmployerID = ?")
                        : QStringLiteral("SELECT %1, %1 FROM Employers WHERE EmployerID = ?"))
                      .arg(name));
    query.addBindValue(employer);
    if (!query.exec() || !query.next())
        return QStringLiteral("<no row>");
    const QVariant value = query.value(1);
    return (file ? query.value(0).toString() : QString::fromLatin1(value.metaType().name())) + u':'
        + (value.isNull() ? QStringLiteral("<null>") : value.toString());
}

} // namespace

class TestImportTable : public QObject {
    Q_OBJECT

public:
    explicit TestImportTable(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    std::unique_ptr<Connection> m_data;
    int m_next = 1;

private slots:
    void initTestCase()
    {
        const QString connect =
            FixtureConnection(m_backend, QStringLiteral("import_table_test"), ShippedStatements("data.sql"), m_folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_data = std::make_unique<Connection>();
        m_data->Open(connect);
    }

    void cleanupTestCase() { m_data.reset(); }

    void treatsEachValueAsTheRecordSetDoes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("refused");  // 1 refused, 0 stored, -1 as the engine's column type has it
        const QString fifty = QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe de la Cruz").leftJustified(50, u'.');
        auto row = [](const char* name, const char* column, const QVariant& value, int refused = 0) {
            QTest::newRow(name) << QString::fromLatin1(column) << value << refused;
        };
        row("a long name", "EmployerName", QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"));
        row("a text as wide as its column", "EmployerName", fifty);
        row("a text one wider than its column", "EmployerName", fifty + u'x', 1);
        row("a state of three letters", "EmployerState", QStringLiteral("VTX"), 1);
        row("an empty text", "EmployerName", QStringLiteral(""));
        row("a non-Latin text", "JobTitle", QStringLiteral("Ingénieure – Ærø, 東京"));
        row("a number into a text", "JobTitle", 42);
        row("a day into a text", "JobTitle", QDate(1998, 6, 15));
        row("yes into a text", "JobTitle", true);
        row("a small whole number", "SalaryRate", 4);
        row("the largest short", "SalaryRate", 32767);
        row("the smallest short", "SalaryRate", -32768);
        row("one more than the largest short", "SalaryRate", 32768, -1);
        row("one less than the smallest short", "SalaryRate", -32769, -1);
        row("a text of a number", "SalaryRate", QStringLiteral("12"));
        row("a text that is no number", "SalaryRate", QStringLiteral("weekly"), 1);
        row("a double into a short", "SalaryRate", 2.5);
        row("yes", "Benefits", true);
        row("no", "Benefits", false);
        row("a number for yes", "Benefits", 7);
        row("a day", "HireDate", QDate(2024, 3, 5));
        row("a two-digit year's day", "HireDate", QDate(1929, 6, 15));
        row("the first day of 1000", "HireDate", QDate(1000, 1, 1));
        row("a day before 1000", "HireDate", QDate(999, 12, 31));
        row("a day of the last year", "HireDate", QDate(9999, 12, 31));
        row("a day and time", "HireDate", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC));
        row("a day as text", "HireDate", QStringLiteral("6/15/98"));
        row("a text that is no day", "HireDate", QStringLiteral("see memo"), 1);
        row("an amount", "Salary", 1234.5678);
        row("a whole amount", "Salary", 12);
        row("nothing", "EmployerName", QVariant());
    }

    void treatsEachValueAsTheRecordSetDoes()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, refused);
        const int employer = m_next++;
        const int other = employer + kByRecordset;
        QString byImport, byRecordset;
        {
            ImportTable table(*m_data, QStringLiteral("Employers"));
            table.AddNew();
            table.SetValue(QStringLiteral("EmployerID"), employer);
            table.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("123456789"));
            try {
                table.SetValue(column, value);
            } catch (const DataError& e) {
                byImport = QStringLiteral("refused %1: %2").arg(e.Number()).arg(e.Description());
            }
            table.Update();  // the row goes on without a value refused
            table.Flush();
        }
        Recordset rs;
        rs.Open(QStringLiteral("Employers"), *m_data, adOpenDynamic, adLockPessimistic);
        rs.AddNew();
        rs.SetValue(QStringLiteral("EmployerID"), other);
        rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("123456789"));
        try {
            rs.SetValue(column, value);
        } catch (const DataError& e) {
            byRecordset = QStringLiteral("refused %1: %2").arg(e.Number()).arg(e.Description());
        }
        rs.Update();
        QCOMPARE(byImport, byRecordset);
        if (refused >= 0)
            QCOMPARE(byImport.startsWith(QStringLiteral("refused %1").arg(err::MultipleStepErrors)), refused == 1);
        QCOMPARE(Stored(*m_data, column, employer), Stored(*m_data, column, other));
        QVERIFY(Stored(*m_data, column, employer) != QLatin1String("<no row>"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestImportTable)

#include "tst_import_table.moc"
