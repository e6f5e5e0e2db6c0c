// Opens a record set over 100,000 rows of a 60-column table and walks it,
// against the bare SQLite walk of the same statement (prepare and step,
// building the same values the record set hands out: a QVariant per column,
// texts as QString, dates as QDate, yes/no as -1/0), and prints both times,
// their ratio and what the record set's store costs against the bytes of its
// values; then times the first Find of a row by its key and by a text column,
// each building that column's index. With INTAKE_BENCH_MYSQL set to a server
// connection string (its database is replaced) the same on the server, whose
// bare walk reads the rows with the MariaDB client library, as text rows and
// as a prepared statement's binary rows, the faster taken, and builds the
// same values; and the server's record-set walk against the file database's.
// Run by hand: build/bench/bench_recordset [rows]
#include "BenchServer.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/data/recordset/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <mysql.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <functional>
#include <vector>

namespace {
constexpr int kColumns = 60;

int Digits(const unsigned char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

// A digest of the values, the same on both sides when they read the same.
void Digest(const QVariant& v, qint64* cells, qint64* sum)
{
    if (v.isNull())
        return;
    ++*cells;
    switch (v.typeId()) {
    case QMetaType::QString: *sum += v.toString().size(); break;
    case QMetaType::QDate: *sum += v.toDate().toJulianDay(); break;
    default: *sum += v.toLongLong(); break;
    }
}

// The wide table on CONNECTION: keys, texts, numbers, dates, yes/no.
void FillWide(platform::Connection& connection, int rows)
{
    QStringList columns{QStringLiteral("ID COUNTER")};
    for (int c = 1; c < kColumns; ++c) {
        switch (c % 4) {
        case 0: columns << QStringLiteral("T%1 TEXT(50)").arg(c); break;
        case 1: columns << QStringLiteral("N%1 LONG").arg(c); break;
        case 2: columns << QStringLiteral("D%1 DATETIME").arg(c); break;
        default: columns << QStringLiteral("Y%1 YESNO").arg(c); break;
        }
    }
    connection.Execute(QStringLiteral("CREATE TABLE Wide (%1)").arg(columns.join(QStringLiteral(", "))));
    QStringList names, marks;
    for (int c = 1; c < kColumns; ++c) {
        names << columns[c].section(u' ', 0, 0);
        marks << QStringLiteral("?");
    }
    // Fifty rows a statement: the server is not waited for row by row.
    constexpr int kBatch = 50;
    const QString row = u'(' + marks.join(u',') + u')';
    auto insertOf = [&](int n) {
        return QStringLiteral("INSERT INTO Wide (%1) VALUES %2").arg(names.join(u','), QStringList(n, row).join(u','));
    };
    connection.BeginTrans();
    QSqlQuery q(connection.Database());
    q.prepare(connection.Translate(insertOf(kBatch)));
    for (int first = 0; first < rows; first += kBatch) {
        const int n = std::min(kBatch, rows - first);
        if (n < kBatch)
            q.prepare(connection.Translate(insertOf(n)));
        for (int r = first; r < first + n; ++r) {
            for (int c = 1; c < kColumns; ++c) {
                switch (c % 4) {
                case 0: q.addBindValue(QStringLiteral("Text value %1-%2").arg(r).arg(c)); break;
                case 1: q.addBindValue(r * c); break;
                case 2: q.addBindValue(QStringLiteral("2021-%1-%2").arg(1 + r % 12, 2, 10, QChar(u'0')).arg(1 + r % 28, 2, 10, QChar(u'0'))); break;
                default: q.addBindValue(r % 2 ? -1 : 0); break;
                }
            }
        }
        q.exec();
    }
    connection.CommitTrans();
}

// The bare server walk: the MariaDB client library streams the rows and
// each value becomes the QVariant the record set hands out.
qint64 BareServerWalk(MYSQL* mysql, qint64* cells, qint64* sum)
{
    QElapsedTimer timer;
    timer.start();
    const char sql[] = "SELECT * FROM Wide";
    if (mysql_real_query(mysql, sql, sizeof sql - 1) != 0)
        return -1;
    MYSQL_RES* result = mysql_use_result(mysql);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    const unsigned count = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (unsigned c = 0; c < count; ++c) {
            QVariant v;
            const char* p = row[c];
            if (p) {
                switch (fields[c].type) {
                case MYSQL_TYPE_TINY:
                case MYSQL_TYPE_LONG:
                case MYSQL_TYPE_LONGLONG: {
                    qint64 n = 0;
                    std::from_chars(p, p + lengths[c], n);
                    v = c % 4 == 3 ? QVariant(n != 0 ? -1 : 0) : QVariant(qlonglong(n));
                    break;
                }
                case MYSQL_TYPE_DOUBLE:
                case MYSQL_TYPE_NEWDECIMAL: {
                    double d = 0;
                    std::from_chars(p, p + lengths[c], d);
                    v = d;
                    break;
                }
                case MYSQL_TYPE_DATETIME:
                case MYSQL_TYPE_DATE: {
                    const auto* text = reinterpret_cast<const unsigned char*>(p);
                    v = QDate(Digits(text, 4), Digits(text + 5, 2), Digits(text + 8, 2));
                    break;
                }
                default: v = QString::fromUtf8(p, static_cast<qsizetype>(lengths[c])); break;
                }
            }
            Digest(v, cells, sum);
        }
    }
    mysql_free_result(result);
    return timer.elapsed();
}

// The same walk over the binary protocol: the statement prepared, each row
// fetched into buffers of the column's own type (numbers and dates as the
// server holds them, no text to parse) and the same values built.
qint64 BareServerBinaryWalk(MYSQL* mysql, qint64* cells, qint64* sum)
{
    QElapsedTimer timer;
    timer.start();
    const char sql[] = "SELECT * FROM Wide";
    MYSQL_STMT* stmt = mysql_stmt_init(mysql);
    if (!stmt)
        return -1;
    if (mysql_stmt_prepare(stmt, sql, sizeof sql - 1) != 0 || mysql_stmt_execute(stmt) != 0) {
        mysql_stmt_close(stmt);
        return -1;
    }
    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    const unsigned count = mysql_num_fields(meta);
    struct Buffer {
        union {
            long long integer;
            double real;
            MYSQL_TIME time;
            char text[256];
        };
        unsigned long length;
        my_bool null;
        my_bool error;
    };
    std::vector<Buffer> buffers(count);
    std::vector<MYSQL_BIND> binds(count);
    for (unsigned c = 0; c < count; ++c) {
        MYSQL_BIND& b = binds[c];
        b = MYSQL_BIND();
        Buffer& buffer = buffers[c];
        b.length = &buffer.length;
        b.is_null = &buffer.null;
        b.error = &buffer.error;
        b.buffer = &buffer.integer;
        switch (fields[c].type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG: b.buffer_type = MYSQL_TYPE_LONGLONG; b.buffer_length = sizeof buffer.integer; break;
        case MYSQL_TYPE_DOUBLE: b.buffer_type = MYSQL_TYPE_DOUBLE; b.buffer_length = sizeof buffer.real; break;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_DATE: b.buffer_type = MYSQL_TYPE_DATETIME; b.buffer_length = sizeof buffer.time; break;
        default: b.buffer_type = MYSQL_TYPE_STRING; b.buffer_length = sizeof buffer.text; break;
        }
    }
    mysql_stmt_bind_result(stmt, binds.data());
    int rc = 0;
    while ((rc = mysql_stmt_fetch(stmt)) == 0) {
        for (unsigned c = 0; c < count; ++c) {
            const Buffer& buffer = buffers[c];
            QVariant v;
            if (!buffer.null) {
                switch (binds[c].buffer_type) {
                case MYSQL_TYPE_LONGLONG:
                    v = c % 4 == 3 ? QVariant(buffer.integer != 0 ? -1 : 0) : QVariant(qlonglong(buffer.integer));
                    break;
                case MYSQL_TYPE_DOUBLE: v = buffer.real; break;
                case MYSQL_TYPE_DATETIME:
                    v = QDate(int(buffer.time.year), int(buffer.time.month), int(buffer.time.day));
                    break;
                default: v = QString::fromUtf8(buffer.text, static_cast<qsizetype>(buffer.length)); break;
                }
            }
            Digest(v, cells, sum);
        }
    }
    mysql_free_result(meta);
    mysql_stmt_close(stmt);
    return rc == MYSQL_NO_DATA ? timer.elapsed() : -1;
}

} // namespace

namespace {

// The figures of one engine: its bare walk and the record set's open and
// walk (best of three, alternating), the store's cost and the first finds.
// Returns the record set's walk in ms.
qint64 TimeEngine(const QString& engine, platform::Connection& connection, int rows,
                  const std::function<qint64(qint64*, qint64*)>& bare, double aim, QTextStream& out)
{
    platform::Recordset::Footprint footprint;
    auto recordset = [&](qint64* cells, qint64* sum, qint64* openMs) {
        QElapsedTimer timer;
        timer.start();
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Wide"), connection, platform::adOpenKeyset, platform::adLockOptimistic);
        *openMs = timer.elapsed();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            for (int c = 0; c < kColumns; ++c)
                Digest(rs.Value(c), cells, sum);
        const qint64 ms = timer.elapsed();
        footprint = rs.MemoryUse();
        return ms;
    };
    qint64 bareMs = -1, recordsetMs = -1, openMs = 0, bareCells = 0, recordsetCells = 0, bareSum = 0, recordsetSum = 0;
    for (int round = 0; round < 3; ++round) {
        bareCells = recordsetCells = bareSum = recordsetSum = 0;
        const qint64 b = bare(&bareCells, &bareSum);
        qint64 open = 0;
        const qint64 r = recordset(&recordsetCells, &recordsetSum, &open);
        if (bareMs < 0 || b < bareMs)
            bareMs = b;
        if (recordsetMs < 0 || r < recordsetMs) {
            recordsetMs = r;
            openMs = open;
        }
    }
    out << "[" << engine << "] rows: " << rows << ", columns: " << kColumns << "\n";
    out << "[" << engine << "] bare walk:               " << bareMs << " ms (" << bareCells << " values, digest " << bareSum << ")\n";
    out << "[" << engine << "] record set open + walk:  " << recordsetMs << " ms (" << recordsetCells << " values, digest "
        << recordsetSum << "; open " << openMs << " ms)\n";
    if (bareCells != recordsetCells || bareSum != recordsetSum)
        out << "[" << engine << "] the two sides read different values!\n";
    out << "[" << engine << "] walk ratio: " << QString::number(bareMs > 0 ? double(recordsetMs) / double(bareMs) : 0.0, 'f', 2)
        << " (aim: at most " << QString::number(aim, 'f', 1) << ")\n";
    out << "[" << engine << "] store: " << footprint.storeBytes << " bytes for " << footprint.valueBytes << " bytes of values ("
        << QString::number(rows > 0 ? double(footprint.storeBytes) / rows : 0.0, 'f', 1) << " against "
        << QString::number(rows > 0 ? double(footprint.valueBytes) / rows : 0.0, 'f', 1) << " a row), ratio "
        << QString::number(footprint.valueBytes > 0 ? double(footprint.storeBytes) / double(footprint.valueBytes) : 0.0, 'f', 2)
        << " (aim: at most 1.5)\n";

    // The first Find of a column builds its index: timed on a fresh set, the
    // best of three, by the key and by a text.
    auto firstFind = [&](const QString& criterion) {
        qint64 best = -1;
        bool found = false;
        for (int round = 0; round < 3; ++round) {
            platform::Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM Wide"), connection, platform::adOpenKeyset, platform::adLockOptimistic);
            QElapsedTimer timer;
            timer.start();
            rs.Find(criterion);
            const qint64 us = timer.nsecsElapsed() / 1000;
            found = !rs.Eof();
            if (best < 0 || us < best)
                best = us;
        }
        out << "[" << engine << "] first find " << criterion << ": " << QString::number(double(best) / 1000.0, 'f', 1) << " ms"
            << (found ? "" : " (not found!)") << "\n";
    };
    const int middle = rows / 2;
    firstFind(QStringLiteral("ID = %1").arg(middle + 1));
    firstFind(QStringLiteral("T4 = 'Text value %1-4'").arg(middle));
    out.flush();
    return recordsetMs;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program starts: the local time zone named once.
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile(path).open(QIODevice::WriteOnly);
    platform::Connection connection;
    connection.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    FillWide(connection, rows);

    // The bare SQLite walk: prepare and step, the same values as the record set.
    const QVariant handle = connection.Database().driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
    auto bare = [&](qint64* cells, qint64* sum) -> qint64 {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Wide", -1, &stmt, nullptr);
        bool isDate[kColumns], isYesNo[kColumns];
        for (int c = 0; c < kColumns; ++c) {
            const char* type = sqlite3_column_decltype(stmt, c);
            isDate[c] = type && qstrnicmp(type, "DATE", 4) == 0;
            isYesNo[c] = c % 4 == 3;  // the yes/no columns, as the table was made
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < kColumns; ++c) {
                QVariant v;
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: {
                    const qint64 n = sqlite3_column_int64(stmt, c);
                    v = isYesNo[c] ? QVariant(n != 0 ? -1 : 0) : QVariant(qlonglong(n));
                    break;
                }
                case SQLITE_FLOAT: v = sqlite3_column_double(stmt, c); break;
                case SQLITE_TEXT: {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    const int length = sqlite3_column_bytes(stmt, c);
                    if (isDate[c] && length == 10)
                        v = QDate(Digits(text, 4), Digits(text + 5, 2), Digits(text + 8, 2));
                    else
                        v = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
                    break;
                }
                default: break;
                }
                Digest(v, cells, sum);
            }
        }
        sqlite3_finalize(stmt);
        return timer.elapsed();
    };
    const qint64 fileMs = TimeEngine(QStringLiteral("sqlite"), connection, rows, bare, 1.3, out);

    bool serverFailed = false;
    const QString server = FreshBenchServer(out, &serverFailed);
    if (server.isEmpty())
        return serverFailed ? 1 : 0;
    platform::Connection serverConnection;
    serverConnection.Open(server);
    FillWide(serverConnection, rows);
    MYSQL* mysql = platform::ServerHandle(serverConnection);
    // The plain way is the faster of the two protocols, round by round.
    qint64 textBest = -1, binaryBest = -1;
    bool bareDiffer = false;
    auto bareServer = [&](qint64* cells, qint64* sum) {
        qint64 binaryCells = 0, binarySum = 0;
        const qint64 text = BareServerWalk(mysql, cells, sum);
        const qint64 binary = BareServerBinaryWalk(mysql, &binaryCells, &binarySum);
        bareDiffer = bareDiffer || binaryCells != *cells || binarySum != *sum;
        if (text >= 0 && (textBest < 0 || text < textBest))
            textBest = text;
        if (binary >= 0 && (binaryBest < 0 || binary < binaryBest))
            binaryBest = binary;
        return binary >= 0 && binary < text ? binary : text;
    };
    const qint64 serverMs = TimeEngine(QStringLiteral("server"), serverConnection, rows, bareServer, 1.3, out);
    out << "[server] bare walk as text rows: " << textBest << " ms, as binary rows (prepared): " << binaryBest << " ms"
        << (bareDiffer ? " (the two read different values!)" : "") << "\n";
    out << "server record-set walk against the file database's: "
        << QString::number(fileMs > 0 ? double(serverMs) / double(fileMs) : 0.0, 'f', 2) << " (aim: within 2)\n";
    return 0;
}
