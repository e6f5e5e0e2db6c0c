// Times the legacy import of an older client database of 10,000 generated
// clients (each with income, and most with a current and a previous job and
// a set-up at home or at work) into the data database, against a bare copy
// of the same rows: the rows the import wrote, deleted and inserted again
// with one prepared statement per table in one transaction. Aim: the import
// within 5 times the bare copy, and under 30 s.
// Run by hand: build/bench/bench_import [clients]
#include "BenchSupport.h"
#include "import/ImportIntakeData.h"
#include "import/ImportRows.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/OlderDatabase.h"
#include "platform/data/Recordset.h"
#include "rules/ImportErrors.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace platform;

namespace {

// Columns the older table has besides those the import reads.
const QStringList kOtherColumns = {"MidInit", "Address", "City", "HomePhone", "WorkPhone", "Birthdate", "Dependents",
                                   "DateCurrSrv", "Citizen", "VET", "Visual", "Goals", "Memo", "EmergFirstName",
                                   "EmergPhone", "CurrMeds"};

QString Number(int client) { return QStringLiteral("%1").arg(100000000 + client, 9, 10, QLatin1Char('0')); }

// The value of an older column for one client: realistic free texts, with a
// few that the import logs.
QVariant OlderValue(const QString& column, int c)
{
    static const QHash<QString, std::function<QVariant(int)>> values = {
        {"SocSecNo", [](int c) { return QVariant(Number(c)); }},
        {"FirstName", [](int c) { return QVariant(QStringLiteral("First%1").arg(c % 997)); }},
        {"LastName", [](int c) { return QVariant(QStringLiteral("Last%1").arg(c)); }},
        {"Sex", [](int c) { return QVariant(c % 2 ? "F" : "m"); }},
        {"Marital", [](int c) { return QVariant(c % 5 ? "Married" : "single"); }},
        {"County", [](int c) { return c % 4 ? QVariant("Essex") : QVariant(); }},
        {"State", [](int) { return QVariant("CA"); }},
        {"ZIP", [](int) { return QVariant("05401"); }},
        {"Ethnic", [](int c) { return QVariant(c % 9 ? "White" : "Asian"); }},
        {"Education", [](int c) { return QVariant(c % 7 ? "GED" : "Some College"); }},
        {"Status", [](int c) { return QVariant(c % 3 ? "New" : "Re-serve"); }},
        {"PrimDisable", [](int) { return QVariant("Low vision"); }},
        {"SecDisable", [](int c) { return QVariant(c % 2 ? "None" : "Hearing loss"); }},
        {"Degree Field", [](int) { return QVariant("History"); }},
        {"Employed", [](int c) { return QVariant(c % 3 ? "Y" : "N"); }},
        {"EmpName", [](int c) { return c % 3 ? QVariant(QStringLiteral("Employer %1").arg(c % 50)) : QVariant(); }},
        {"EmpState", [](int c) { return c % 3 ? QVariant("VT") : QVariant(); }},
        {"EmpCity", [](int) { return QVariant("Burlington"); }},
        {"EmpPosition", [](int) { return QVariant("Clerk"); }},
        {"EmpStartDate", [](int c) { return QVariant(QStringLiteral("%1/15/19%2").arg(1 + c % 12).arg(90 + c % 9)); }},
        {"EmpBene", [](int c) { return QVariant(c % 2 ? "Y" : "N"); }},
        {"EmpAmount", [](int c) { return QVariant(QString::number(8 + c % 10) + QStringLiteral(".50")); }},
        {"Wages", [](int c) { return QVariant(c % 10 ? "/HR" : "MIN WAGE"); }},
        {"PrevEmployer", [](int c) { return c % 2 ? QVariant(QStringLiteral("Former %1").arg(c % 40)) : QVariant("N"); }},
        {"PrevPosition", [](int c) { return c % 2 ? QVariant("Assembler") : QVariant(); }},
        {"PrevLastDate", [](int c) { return QVariant(QStringLiteral("6/%1/1997").arg(1 + c % 28)); }},
        {"PrevEmpLong", [](int c) { return QVariant(QStringLiteral("%1 YRS").arg(1 + c % 6)); }},
        {"PrevWage", [](int c) { return QVariant(QStringLiteral("$%1,200 MO").arg(1 + c % 3)); }},
        {"HomeSys", [](int c) { return c % 2 ? QVariant("Pentium") : QVariant(); }},
        {"HomeRam", [](int) { return QVariant("64MB"); }},
        {"HomeCDRom", [](int) { return QVariant("Y"); }},
        {"HomeAccessTec", [](int) { return QVariant("ZoomText"); }},
        {"HomeBraille", [](int c) { return QVariant(c % 4 ? "Y-2" : "N"); }},
        {"WorkSys", [](int c) { return c % 3 ? QVariant("Pentium II") : QVariant(); }},
        {"WorkAccTech", [](int c) { return c % 3 ? QVariant("JAWS") : QVariant(); }},
        {"WorkBraille", [](int) { return QVariant("Y-1"); }},
        {"SSI", [](int c) { return QVariant(QString::number(300 + c % 200)); }},
        {"SSILong", [](int) { return QVariant("2 yrs"); }},
        {"Other", [](int) { return QVariant("Family"); }},
        {"Birthdate", [](int c) { return QVariant(QStringLiteral("%1/%2/19%3").arg(1 + c % 12).arg(1 + c % 28).arg(40 + c % 50)); }},
        {"Dependents", [](int c) { return QVariant(c % 4); }},
        {"Citizen", [](int) { return QVariant("Yes"); }},
        {"Goals", [](int) { return QVariant("Find work as a clerk near home."); }},
    };
    const auto value = values.constFind(column);
    return value == values.constEnd() ? QVariant() : (*value)(c);
}

bool BuildOlder(const QString& path, int clients, QTextStream& out)
{
    QStringList columns = OlderColumnsRead() + kOtherColumns;
    columns.removeDuplicates();
    QStringList declared, marks;
    for (const QString& column : columns) {
        declared << QStringLiteral("\"%1\" TEXT").arg(column);
        marks << QStringLiteral("?");
    }
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Intake (%1)").arg(declared.join(u',')));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Intake VALUES (%1)").arg(marks.join(u',')));
        for (int c = 0; c < clients && ok; ++c) {
            for (const QString& column : columns)
                q.addBindValue(OlderValue(column, c));
            ok = q.exec();
        }
        if (!ok)
            out << "cannot build the older database: " << q.lastError().text() << '\n';
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    return ok;
}

struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// Every row the import wrote, to be copied back bare.
TableRows ReadTable(Connection& data, const QString& table)
{
    TableRows read{table, {}, {}};
    QSqlQuery q(data.Database());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM ") + table);
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        read.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList values;
        for (int i = 0; i < record.count(); ++i)
            values << q.value(i);
        read.rows << values;
    }
    return read;
}

double BareCopy(Connection& data, const QList<TableRows>& tables)
{
    QElapsedTimer timer;
    timer.start();
    data.BeginTrans();
    for (const TableRows& t : tables) {
        QSqlQuery q(data.Database());
        q.exec(QStringLiteral("DELETE FROM ") + t.table);
        QStringList names, marks;
        for (const QString& c : t.columns) {
            names << data.QuoteName(c);
            marks << QStringLiteral("?");
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(u','), marks.join(u',')));
        for (const QVariantList& row : t.rows) {
            for (const QVariant& v : row)
                q.addBindValue(v);
            q.exec();
        }
    }
    data.CommitTrans();
    return timer.nsecsElapsed() / 1e6;
}

// Closes what the program opened while the application object still stands:
// the connections live in Qt's registry of databases, which goes with it.
struct ProgramClosed {
    ~ProgramClosed()
    {
        gImportErrorRecordset.Close();
        gDataConnection.reset();
        gControlConnection.reset();
        gControlDB.reset();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    ProgramClosed closed;
    const QString folder = dir.path() + u'/';
    if (!PrepareBenchProgram(folder, QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;
    SignInBenchUser();
    const QString olderPath = folder + QStringLiteral("Older.mdb");
    if (!BuildOlder(olderPath, clients, out))
        return 1;

    double importMs = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        const auto older = OlderDatabase::Open(olderPath);
        const QString refusal = ImportOlderClients(*gDataConnection, *older);
        importMs = timer.nsecsElapsed() / 1e6;
        if (!refusal.isEmpty()) {
            out << "refused: " << refusal << '\n';
            return 1;
        }
    } catch (const DataError& e) {
        out << "import failed: " << e.Description() << '\n';
        return 1;
    }
    QList<TableRows> tables;
    qint64 rows = 0;
    for (const char* table : {"Intake", "Employers", "Technology", "ErrorTable", "Income"}) {
        tables << ReadTable(*gDataConnection, QLatin1String(table));
        rows += tables.last().rows.size();
        out << table << ": " << tables.last().rows.size() << " rows\n";
    }
    const double bareMs = BareCopy(*gDataConnection, tables);
    out << "import of " << clients << " clients (" << rows << " rows): " << QString::number(importMs, 'f', 0)
        << " ms; bare copy of the same rows: " << QString::number(bareMs, 'f', 0) << " ms; ratio "
        << QString::number(importMs / std::max(0.001, bareMs), 'f', 2) << " (aim: at most 5, and under 30000 ms)\n";
    return 0;
}
