// Opens a record set over 100,000 rows of a 60-column table and walks it,
// against the bare SQLite walk of the same statement (prepare and step,
// building the same values the record set hands out: a QVariant per column,
// texts as QString, dates as QDate, yes/no as -1/0), and prints both times,
// their ratio and what the record set's store costs against the bytes of its
// values; then times the first Find of a row by its key and by a text column,
// each building that column's index. Run by hand: build/bench/bench_recordset [rows]
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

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
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile(path).open(QIODevice::WriteOnly);
    platform::Connection connection;
    connection.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);

    // A table shaped like the client record: keys, texts, numbers, dates, yes/no.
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
    const QString insert = QStringLiteral("INSERT INTO Wide (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
    connection.BeginTrans();
    QSqlQuery q(connection.Database());
    q.prepare(connection.Translate(insert));
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c < kColumns; ++c) {
            switch (c % 4) {
            case 0: q.addBindValue(QStringLiteral("Text value %1-%2").arg(r).arg(c)); break;
            case 1: q.addBindValue(r * c); break;
            case 2: q.addBindValue(QStringLiteral("2021-%1-%2").arg(1 + r % 12, 2, 10, QChar(u'0')).arg(1 + r % 28, 2, 10, QChar(u'0'))); break;
            default: q.addBindValue(r % 2 ? -1 : 0); break;
            }
        }
        q.exec();
    }
    connection.CommitTrans();

    // Each is run three times, alternating, and the best time counts, so the
    // file cache and the allocator are warm for both.
    const QVariant handle = connection.Database().driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
    auto bare = [&](qint64* cells, qint64* sum) {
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
                    v = isYesNo[c] ? QVariant(n != 0 ? -1 : 0) : QVariant::fromValue<qlonglong>(n);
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

    out << "rows: " << rows << ", columns: " << kColumns << "\n";
    out << "bare sqlite3 walk:       " << bareMs << " ms (" << bareCells << " values, digest " << bareSum << ")\n";
    out << "record set open + walk:  " << recordsetMs << " ms (" << recordsetCells << " values, digest " << recordsetSum
        << "; open " << openMs << " ms)\n";
    if (bareCells != recordsetCells || bareSum != recordsetSum)
        out << "the two sides read different values!\n";
    out << "walk ratio: " << QString::number(bareMs > 0 ? double(recordsetMs) / double(bareMs) : 0.0, 'f', 2)
        << " (aim: at most 1.5)\n";
    out << "store: " << footprint.storeBytes << " bytes for " << footprint.valueBytes << " bytes of values ("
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
        out << "first find " << criterion << ": " << QString::number(double(best) / 1000.0, 'f', 1) << " ms"
            << (found ? "" : " (not found!)") << "\n";
    };
    const int middle = rows / 2;
    firstFind(QStringLiteral("ID = %1").arg(middle + 1));
    firstFind(QStringLiteral("T4 = 'Text value %1-4'").arg(middle));
    return 0;
}
