// Times the legacy import of an older client database of 10,000 generated
// clients (or CLIENTS; each with income, and most with a current and a
// previous job and a set-up at home or at work) into the data database,
// three times (the import's tables emptied before each), against a bare copy
// of the same rows, three times: the rows the import wrote, kept aside in an
// SQLite file and read from it again, inserted into the emptied tables (as
// the import finds them) in one transaction through the engine's own C
// interface (sqlite3's prepared statements for the file database,
// libmariadb's multi-row INSERTs for a server). Aim: the fastest import
// within 5 times the fastest bare copy, and under 30 s. Prints the resident
// memory before the imports and at its highest during them (aim: under
// 300 MB at 1,000,000 clients). With INTAKE_BENCH_MYSQL set to a server
// connection string (its database is replaced), the data database is the
// server's.
// Run by hand: build/bench/bench_import [clients]
#include "BenchSupport.h"
#include "import/ImportIntakeData.h"
#include "import/ImportRows.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/ImportErrors.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <string>
#include <vector>

#include <mysql.h>
#include <sqlite3.h>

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

sqlite3* FileHandle(Connection& data)
{
    const QVariant handle = data.Database().driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
}

MYSQL* ServerHandle(Connection& data)
{
    const QVariant handle = data.Database().driver()->handle();
    // Qt names the type as the client library declares it (MYSQL is st_mysql).
    const bool mysql = qstrcmp(handle.typeName(), "MYSQL*") == 0 || qstrcmp(handle.typeName(), "st_mysql*") == 0;
    if (!mysql)
        qFatal("bare copy: the data connection is neither sqlite3 nor libmariadb");
    return *static_cast<MYSQL* const*>(handle.data());
}

[[noreturn]] void Fail(const char* what, const char* why)
{
    qFatal("bare copy: %s: %s", what, why);
}

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        Fail(sql.substr(0, 200).c_str(), error);
}

const char* const kTables[] = {"Intake", "Employers", "Technology", "ErrorTable", "Income"};

// The rows the import wrote, kept aside in an SQLite file (a million
// clients' rows are more than memory holds): each table under its own name.
// A server's values are kept as the server hands them, as texts; NUMBERS
// says per table which of its columns are numbers (written unquoted).
struct Written {
    QString path;
    std::vector<std::vector<bool>> numbers;
};

// A statement prepared on the written rows' file.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            Fail(sql.c_str(), sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

sqlite3* OpenFile(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        Fail("open", sqlite3_errmsg(db));
    return db;
}

bool IsNumberField(const MYSQL_FIELD& field)
{
    switch (field.type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: case MYSQL_TYPE_YEAR:
        return true;
    default:
        return false;
    }
}

// A server's table, row by row as the server hands them, into the file.
std::vector<bool> KeepServerTable(MYSQL* mysql, sqlite3* file, const std::string& table)
{
    const std::string sql = "SELECT * FROM " + table;
    if (mysql_real_query(mysql, sql.c_str(), sql.size()) != 0)
        Fail(sql.c_str(), mysql_error(mysql));
    MYSQL_RES* result = mysql_use_result(mysql);
    const unsigned columns = mysql_num_fields(result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    std::vector<bool> numbers;
    std::string declared, marks;
    for (unsigned i = 0; i < columns; ++i) {
        numbers.push_back(IsNumberField(fields[i]));
        declared += std::string(i ? "," : "") + '"' + fields[i].name + '"';
        marks += i ? ",?" : "?";
    }
    Exec(file, "CREATE TABLE " + table + " (" + declared + ")");
    Statement insert(file, "INSERT INTO " + table + " VALUES (" + marks + ")");
    while (MYSQL_ROW data = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (unsigned i = 0; i < columns; ++i) {
            if (data[i])
                sqlite3_bind_text(insert.stmt, int(i) + 1, data[i], int(lengths[i]), SQLITE_STATIC);
            else
                sqlite3_bind_null(insert.stmt, int(i) + 1);
        }
        if (sqlite3_step(insert.stmt) != SQLITE_DONE)
            Fail("keep", sqlite3_errmsg(file));
        sqlite3_reset(insert.stmt);
    }
    mysql_free_result(result);
    return numbers;
}

// Every row the import wrote, kept aside in PATH through the engines' C
// interfaces.
Written KeepWritten(Connection& data, const QString& path)
{
    Written written{path, {}};
    QFile::remove(path);
    if (sqlite3* db = FileHandle(data)) {
        const QByteArray quoted = path.toUtf8().replace('\'', "''");
        Exec(db, "ATTACH '" + quoted.toStdString() + "' AS written");
        for (const char* table : kTables)
            Exec(db, std::string("CREATE TABLE written.") + table + " AS SELECT * FROM main." + table);
        Exec(db, "DETACH written");
        return written;
    }
    sqlite3* file = OpenFile(path);
    Exec(file, "BEGIN");
    for (const char* table : kTables)
        written.numbers.push_back(KeepServerTable(ServerHandle(data), file, table));
    Exec(file, "COMMIT");
    sqlite3_close(file);
    return written;
}

std::string ColumnList(sqlite3_stmt* read, char quote)
{
    std::string list;
    for (int i = 0; i < sqlite3_column_count(read); ++i)
        list += (i ? "," : "") + std::string(1, quote) + sqlite3_column_name(read, i) + quote;
    return list;
}

// The file database: the kept rows read a row at a time, each inserted by a
// statement per table prepared once, its values bound as read.
void CopyFile(sqlite3* db, sqlite3* kept)
{
    Exec(db, "BEGIN");
    for (const char* table : kTables) {
        Statement read(kept, std::string("SELECT * FROM ") + table);
        const int columns = sqlite3_column_count(read.stmt);
        std::string marks;
        for (int i = 0; i < columns; ++i)
            marks += i ? ",?" : "?";
        Statement insert(db, std::string("INSERT INTO ") + table + " (" + ColumnList(read.stmt, '"') + ") VALUES (" + marks + ")");
        while (sqlite3_step(read.stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(insert.stmt, i + 1, sqlite3_column_value(read.stmt, i));
            if (sqlite3_step(insert.stmt) != SQLITE_DONE)
                Fail(table, sqlite3_errmsg(db));
            sqlite3_reset(insert.stmt);
        }
    }
    Exec(db, "COMMIT");
}

void Run(MYSQL* mysql, const std::string& sql)
{
    if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
        Fail(sql.substr(0, 200).c_str(), mysql_error(mysql));
}

// A server: the kept rows read a row at a time into multi-row INSERTs of up
// to about a megabyte each, texts escaped by the client library (the
// fastest plain way there: one round trip for hundreds of rows).
void CopyServer(MYSQL* mysql, sqlite3* kept, const Written& written)
{
    Run(mysql, "START TRANSACTION");
    std::string escaped;
    for (std::size_t t = 0; t < std::size(kTables); ++t) {
        const std::vector<bool>& numbers = written.numbers[t];
        Statement read(kept, std::string("SELECT * FROM ") + kTables[t]);
        const std::string head = std::string("INSERT INTO ") + kTables[t] + " (" + ColumnList(read.stmt, '`') + ") VALUES ";
        std::string sql = head;
        while (sqlite3_step(read.stmt) == SQLITE_ROW) {
            sql += sql.size() == head.size() ? "(" : ",(";
            for (int i = 0; i < int(numbers.size()); ++i) {
                if (i)
                    sql += ',';
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, i));
                const std::size_t size = std::size_t(sqlite3_column_bytes(read.stmt, i));
                if (!text) {
                    sql += "NULL";
                } else if (numbers[std::size_t(i)]) {
                    sql.append(text, size);
                } else {
                    escaped.resize(size * 2 + 1);
                    escaped.resize(mysql_real_escape_string(mysql, escaped.data(), text, size));
                    sql += '\'';
                    sql += escaped;
                    sql += '\'';
                }
            }
            sql += ')';
            if (sql.size() > 1000000) {
                Run(mysql, sql);
                sql = head;
            }
        }
        if (sql.size() > head.size())
            Run(mysql, sql);
    }
    Run(mysql, "COMMIT");
}

// The data tables the import fills, emptied (outside the timing) so that
// each import does the same work.
void EmptyImportTables(Connection& data)
{
    data.BeginTrans();
    for (const char* table : kTables)
        data.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    data.CommitTrans();
}

// The bare copy: the kept rows inserted again into the emptied tables (as
// the import finds them; the emptying is not timed) in one transaction
// through the engine's own C interface.
double BareCopy(Connection& data, const Written& written)
{
    EmptyImportTables(data);
    sqlite3* kept = OpenFile(written.path);
    QElapsedTimer timer;
    timer.start();
    if (sqlite3* db = FileHandle(data))
        CopyFile(db, kept);
    else
        CopyServer(ServerHandle(data), kept, written);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(kept);
    return ms;
}

qint64 CountRows(Connection& data, const char* table)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), data, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toLongLong();
}

// Closes what the program opened while the application object still stands:
// the connections live in Qt's registry of databases, which goes with it.
struct ProgramClosed {
    ~ProgramClosed()
    {
        gImportErrorRecordset.Close();
        TestSession().gDataConnection.reset();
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

    if (!UseBenchServer(QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;

    QString refusal;
    auto import = [&] {
        EmptyImportTables(*TestSession().gDataConnection);
        QElapsedTimer timer;
        timer.start();
        const auto older = OlderDatabase::Open(olderPath);
        refusal = ImportOlderClients(TestSession(), *TestSession().gDataConnection, *older);
        return timer.nsecsElapsed() / 1e6;
    };
    const double beforeMb = MemoryMb("VmRSS:");
    const bool peakReset = ResetPeakMemory();
    MinMax importMs;
    try {
        importMs = ThreeRuns(import);
    } catch (const DataError& e) {
        out << "import failed: " << e.Description() << '\n';
        return 1;
    }
    const double peakMb = MemoryMb("VmHWM:");
    if (!refusal.isEmpty()) {
        out << "refused: " << refusal << '\n';
        return 1;
    }
    const Written written = KeepWritten(*TestSession().gDataConnection, folder + QStringLiteral("Written.db"));
    qint64 rows = 0;
    for (const char* table : kTables) {
        const qint64 count = CountRows(*TestSession().gDataConnection, table);
        rows += count;
        out << table << ": " << count << " rows\n";
    }
    const MinMax bareMs = ThreeRuns([&] { return BareCopy(*TestSession().gDataConnection, written); });
    out << "import of " << clients << " clients (" << rows << " rows), three runs: " << RangeText(importMs)
        << "; bare C-interface copy of the same rows: " << RangeText(bareMs) << "; ratio of the fastest "
        << QString::number(importMs.min / std::max(0.001, bareMs.min), 'f', 2)
        << " (aim: at most 5, and under 30000 ms)\n";
    out << "resident memory before the imports " << QString::number(beforeMb, 'f', 0) << " MB, at its highest "
        << (peakReset ? "during them " : "(since the start: the peak could not be reset) ")
        << QString::number(peakMb, 'f', 0) << " MB, " << QString::number(peakMb - beforeMb, 'f', 0)
        << " MB above (aim: under 300 MB)\n";
    return 0;
}
