// Times the legacy import of an older client database of 10,000 generated
// clients (each with income, and most with a current and a previous job and
// a set-up at home or at work) into the data database, three times (the
// import's tables emptied before each), against a bare copy of the same
// rows, three times: the rows the import wrote, inserted again into the
// emptied tables (as the import finds them) in one transaction through the
// engine's own C interface (sqlite3's prepared statements for the file
// database, libmariadb's multi-row INSERTs for a server). Aim: the fastest
// import within 5 times the fastest bare copy, and under 30 s. With
// INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced), the data database is the server's.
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

// The rows the import wrote in one table, as the engine hands them: each
// value's kind (the engine's own type code, or none for Null) and its bytes
// (a number as its 64-bit integer or double for SQLite, every value as its
// text for a server).
struct BareValue {
    int kind = 0;  // 0 Null; SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB; or 1 text, 2 number on a server
    qint64 integer = 0;
    double real = 0;
    std::string bytes;
};
struct BareTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<BareValue>> rows;
};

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

BareTable ReadFile(sqlite3* db, const std::string& table)
{
    BareTable read{table, {}, {}};
    const std::string sql = "SELECT * FROM " + table;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        Fail(sql.c_str(), sqlite3_errmsg(db));
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i)
        read.columns.emplace_back(sqlite3_column_name(stmt, i));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<BareValue> row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            BareValue& v = row[size_t(i)];
            v.kind = sqlite3_column_type(stmt, i);
            if (v.kind == SQLITE_INTEGER)
                v.integer = sqlite3_column_int64(stmt, i);
            else if (v.kind == SQLITE_FLOAT)
                v.real = sqlite3_column_double(stmt, i);
            else if (v.kind == SQLITE_TEXT || v.kind == SQLITE_BLOB)
                v.bytes.assign(static_cast<const char*>(sqlite3_column_blob(stmt, i)), size_t(sqlite3_column_bytes(stmt, i)));
            else
                v.kind = 0;
        }
        read.rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return read;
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

BareTable ReadServer(MYSQL* mysql, const std::string& table)
{
    BareTable read{table, {}, {}};
    const std::string sql = "SELECT * FROM " + table;
    if (mysql_real_query(mysql, sql.c_str(), sql.size()) != 0)
        Fail(sql.c_str(), mysql_error(mysql));
    MYSQL_RES* result = mysql_use_result(mysql);
    const unsigned columns = mysql_num_fields(result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    for (unsigned i = 0; i < columns; ++i)
        read.columns.emplace_back(fields[i].name);
    while (MYSQL_ROW data = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        std::vector<BareValue> row(columns);
        for (unsigned i = 0; i < columns; ++i) {
            if (!data[i])
                continue;
            row[i].kind = IsNumberField(fields[i]) ? 2 : 1;
            row[i].bytes.assign(data[i], lengths[i]);
        }
        read.rows.push_back(std::move(row));
    }
    mysql_free_result(result);
    return read;
}

std::string ColumnList(const std::vector<std::string>& columns, char quote)
{
    std::string list;
    for (const std::string& c : columns)
        list += (list.empty() ? "" : ",") + std::string(1, quote) + c + quote;
    return list;
}

// The file database: one statement per table prepared once, each row's
// values bound by their type, stepped and reset.
void CopyFile(sqlite3* db, const std::vector<BareTable>& tables)
{
    char* error = nullptr;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, &error) != SQLITE_OK)
        Fail("BEGIN", error);
    for (const BareTable& t : tables) {
        std::string marks;
        for (size_t i = 0; i < t.columns.size(); ++i)
            marks += i ? ",?" : "?";
        const std::string sql = "INSERT INTO " + t.name + " (" + ColumnList(t.columns, '"') + ") VALUES (" + marks + ")";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            Fail(sql.c_str(), sqlite3_errmsg(db));
        for (const std::vector<BareValue>& row : t.rows) {
            for (int i = 0; i < int(row.size()); ++i) {
                const BareValue& v = row[size_t(i)];
                if (v.kind == SQLITE_INTEGER)
                    sqlite3_bind_int64(stmt, i + 1, v.integer);
                else if (v.kind == SQLITE_FLOAT)
                    sqlite3_bind_double(stmt, i + 1, v.real);
                else if (v.kind == SQLITE_TEXT)
                    sqlite3_bind_text(stmt, i + 1, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                else if (v.kind == SQLITE_BLOB)
                    sqlite3_bind_blob(stmt, i + 1, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(stmt, i + 1);
            }
            if (sqlite3_step(stmt) != SQLITE_DONE)
                Fail(sql.c_str(), sqlite3_errmsg(db));
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK)
        Fail("COMMIT", error);
}

void Run(MYSQL* mysql, const std::string& sql)
{
    if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
        Fail(sql.substr(0, 200).c_str(), mysql_error(mysql));
}

// A server: multi-row INSERTs of up to about a megabyte each, texts escaped
// by the client library (the fastest plain way there: one round trip for
// hundreds of rows).
void CopyServer(MYSQL* mysql, const std::vector<BareTable>& tables)
{
    Run(mysql, "START TRANSACTION");
    std::string escaped;
    for (const BareTable& t : tables) {
        const std::string head = "INSERT INTO " + t.name + " (" + ColumnList(t.columns, '`') + ") VALUES ";
        std::string sql = head;
        for (const std::vector<BareValue>& row : t.rows) {
            sql += sql.size() == head.size() ? "(" : ",(";
            for (size_t i = 0; i < row.size(); ++i) {
                if (i)
                    sql += ',';
                const BareValue& v = row[i];
                if (v.kind == 0) {
                    sql += "NULL";
                } else if (v.kind == 2) {
                    sql += v.bytes;
                } else {
                    escaped.resize(v.bytes.size() * 2 + 1);
                    escaped.resize(mysql_real_escape_string(mysql, escaped.data(), v.bytes.data(), v.bytes.size()));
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

const char* const kTables[] = {"Intake", "Employers", "Technology", "ErrorTable", "Income"};

// Every row the import wrote, read through the engine's C interface.
std::vector<BareTable> ReadWritten(Connection& data)
{
    std::vector<BareTable> tables;
    for (const char* table : kTables) {
        if (sqlite3* db = FileHandle(data))
            tables.push_back(ReadFile(db, table));
        else
            tables.push_back(ReadServer(ServerHandle(data), table));
    }
    return tables;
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

// The bare copy: the same rows inserted again into the emptied tables (as
// the import finds them; the emptying is not timed) in one transaction
// through the engine's own C interface.
double BareCopy(Connection& data, const std::vector<BareTable>& tables)
{
    EmptyImportTables(data);
    QElapsedTimer timer;
    timer.start();
    if (sqlite3* db = FileHandle(data))
        CopyFile(db, tables);
    else
        CopyServer(ServerHandle(data), tables);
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

    if (!UseBenchServer(QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;

    QString refusal;
    auto import = [&] {
        EmptyImportTables(*gDataConnection);
        QElapsedTimer timer;
        timer.start();
        const auto older = OlderDatabase::Open(olderPath);
        refusal = ImportOlderClients(*gDataConnection, *older);
        return timer.nsecsElapsed() / 1e6;
    };
    MinMax importMs;
    try {
        importMs = ThreeRuns(import);
    } catch (const DataError& e) {
        out << "import failed: " << e.Description() << '\n';
        return 1;
    }
    if (!refusal.isEmpty()) {
        out << "refused: " << refusal << '\n';
        return 1;
    }
    const std::vector<BareTable> tables = ReadWritten(*gDataConnection);
    qint64 rows = 0;
    for (const BareTable& t : tables) {
        rows += qint64(t.rows.size());
        out << t.name.c_str() << ": " << t.rows.size() << " rows\n";
    }
    const MinMax bareMs = ThreeRuns([&] { return BareCopy(*gDataConnection, tables); });
    out << "import of " << clients << " clients (" << rows << " rows), three runs: " << RangeText(importMs)
        << "; bare C-interface copy of the same rows: " << RangeText(bareMs) << "; ratio of the fastest "
        << QString::number(importMs.min / std::max(0.001, bareMs.min), 'f', 2)
        << " (aim: at most 5, and under 30000 ms)\n";
    return 0;
}
