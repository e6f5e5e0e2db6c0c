#pragma once

// The session a benchmark's screens and report runs work on is the tests' own.
#include "support/TestSession.h"

#include <QSqlQuery>
#include <QString>
#include <QTextStream>
#include <QVariantList>

#include <algorithm>

// What the form benchmarks share: a program folder in a temporary folder with
// the shipped databases built from db/*.sql, the control database and the
// data connection open, no fixed pauses and messages written to stderr.

// Prepares the folder (ending in '/'); false, after saying why, when the
// databases cannot be built or opened.
bool PrepareBenchProgram(const QString& folder, const QString& dbFolder, QTextStream& out);
// The same on the databases a prepared folder holds already (a second
// process on what the first one wrote).
bool OpenBenchProgram(const QString& folder, QTextStream& out);

// The server's connection string of INTAKE_BENCH_MYSQL with its database
// made afresh from the shipped data.sql of DBFOLDER; empty when it is not set
// or fails (after saying why).
QString BenchServerDatabase(const QString& dbFolder, QTextStream& out);

// Makes the server of INTAKE_BENCH_MYSQL, made afresh, the data connection
// (the file database stays when it is not set); false when it is set but
// cannot be used.
bool UseBenchServer(const QString& dbFolder, QTextStream& out);
// Makes the server database SERVER, as it is, the data connection.
void OpenBenchServer(const QString& server);

// The signed-in user the forms are timed for: an administrator, ID 1.
void SignInBenchUser();

// The fastest and the slowest of three runs of a timing (in ms).
struct MinMax {
    double min = -1;
    double max = 0;
};
template <typename F> MinMax ThreeRuns(F run)
{
    MinMax range;
    for (int i = 0; i < 3; ++i) {
        const double ms = run();
        range.min = range.min < 0 ? ms : std::min(range.min, ms);
        range.max = std::max(range.max, ms);
    }
    return range;
}
// "min to max ms" of three runs.
QString RangeText(const MinMax& range);

// Resident memory of this process in MB: FIELD "VmRSS:" now, "VmHWM:" at its
// highest (a line of /proc/self/status); -1 when it cannot be read.
double MemoryMb(const char* field);
// Starts "VmHWM:" afresh from the memory resident now (what a benchmark's
// data set-up used is then not counted); false when the system cannot.
bool ResetPeakMemory();

// The CPU time the calling thread (the main thread: the windows' thread)
// has used, in ms.
double ThreadCpuMs();

// The fastest of three runs of a timing (in ms); a run of over 5 s (a report
// of thousands of pages) is timed once.
template <typename F> double Best(F run)
{
    double best = -1;
    for (int i = 0; i < 3 && best < 5000; ++i) {
        const double ms = run();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

namespace platform {
class Connection;
}

// Rows written into a table a few hundred a statement, so that a server is
// not waited for row by row: HEAD is "INSERT INTO table (columns) VALUES ".
// A failed statement ends the benchmark.
class BatchInsert {
public:
    BatchInsert(platform::Connection& connection, QString head, int columns, int batch = 400);
    void Add(const QVariantList& row);
    // Writes the rows still held.
    void Finish();

private:
    QString Statement(int rows) const;
    void Write();

    platform::Connection& m_connection;
    QString m_head;
    QString m_row;
    int m_batch;
    QSqlQuery m_query;
    QVariantList m_pending;
    int m_pendingRows = 0;
};
