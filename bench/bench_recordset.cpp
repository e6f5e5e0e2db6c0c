// Opens a record set over 100,000 rows of a 60-column table and walks it,
// against a bare forward-only query over the same rows, and prints both
// times and their ratio. Run by hand: build/bench/bench_recordset [rows]
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr int kColumns = 60;
}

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
    auto bare = [&](qint64* cells) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery query(connection.Database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT * FROM Wide"));
        while (query.next())
            for (int c = 0; c < kColumns; ++c)
                *cells += query.value(c).isNull() ? 0 : 1;
        return timer.elapsed();
    };
    auto recordset = [&](qint64* cells, qint64* openMs) {
        QElapsedTimer timer;
        timer.start();
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Wide"), connection, platform::adOpenKeyset, platform::adLockOptimistic);
        *openMs = timer.elapsed();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            for (int c = 0; c < kColumns; ++c)
                *cells += rs.Value(c).isNull() ? 0 : 1;
        return timer.elapsed();
    };
    qint64 bareMs = -1, recordsetMs = -1, openMs = 0, bareCells = 0, recordsetCells = 0;
    for (int round = 0; round < 3; ++round) {
        bareCells = recordsetCells = 0;
        const qint64 b = bare(&bareCells);
        qint64 open = 0;
        const qint64 r = recordset(&recordsetCells, &open);
        if (bareMs < 0 || b < bareMs)
            bareMs = b;
        if (recordsetMs < 0 || r < recordsetMs) {
            recordsetMs = r;
            openMs = open;
        }
    }

    out << "rows: " << rows << ", columns: " << kColumns << "\n";
    out << "bare forward-only query: " << bareMs << " ms (" << bareCells << " values)\n";
    out << "record set open + walk:  " << recordsetMs << " ms (" << recordsetCells << " values; open " << openMs
        << " ms)\n";
    out << "ratio: " << QString::number(bareMs > 0 ? double(recordsetMs) / double(bareMs) : 0.0, 'f', 2)
        << " (aim: at most 1.5)\n";
    return 0;
}
