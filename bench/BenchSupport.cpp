/*
 * Sets up what the benchmarks run on and measures them. Control goes from building the two file
 * databases to opening the program's state on them; a server database can then take the data
 * connection's place. The session from TestSession() is shared by these steps, so each benchmark
 * reads through whichever connection was opened last. Beside this stand a batched insert for
 * filling tables and readings of thread time and process memory from Linux.
 */
#include "BenchSupport.h"
#include "BenchServer.h"

#include "databases/ControlDatabase.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "tools/DatabaseBuilder.h"

#include <QFile>
#include <QSqlError>
#include <QStringList>

#include <memory>

#include <time.h>

using namespace platform;

// FOLDER must end in a slash, since file names are appended to it directly; DBFOLDER must not need
// one, as it is added here.
bool PrepareBenchProgram(const QString& folder, const QString& dbFolder, QTextStream& out)
{
    QString error;
    if (!BuildDatabase(folder + QStringLiteral("Intake.CFG"), dbFolder + QStringLiteral("/control.sql"), &error)
        || !BuildDatabase(folder + QStringLiteral("IntakeDB.mdb"), dbFolder + QStringLiteral("/data.sql"), &error)) {
        out << "cannot build the databases: " << error << '\n';
        return false;
    }
    return OpenBenchProgram(folder, out);
}

bool OpenBenchProgram(const QString& folder, QTextStream& out)
{
    SetPauseScale(0);
    // Message boxes get their default answer, so a run does not wait for a click; the prompt still
    // shows on stderr.
    MessageBoxService::SetAnswerer([](const MessageRequest& request) {
        QTextStream(stderr) << "message: " << request.prompt << '\n';
        return MessageBoxService::DefaultAnswer(request.style);
    });
    gProgramFolder = folder;
    gExeName = QStringLiteral("Intake");
    SettingsStore::SetRoot(folder + QStringLiteral("settings"));
    if (OpenControlDatabase(TestSession()) != 0) {
        out << "cannot open the control database\n";
        return false;
    }
    gDatabaseType = 2;
    TestSession().gDataConnect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder + QStringLiteral("IntakeDB.mdb");
    TestSession().gDataConnection = std::make_unique<Connection>();
    TestSession().gDataConnection->Open(TestSession().gDataConnect);
    return true;
}

QString BenchServerDatabase(const QString& dbFolder, QTextStream& out)
{
    bool failed = false;
    const QString server = FreshBenchServer(out, &failed);
    // Empty means either no server configured or a failed one; UseBenchServer tells them apart by
    // looking at the variable first.
    if (server.isEmpty())
        return {};
    QString error;
    if (!BuildDatabase(server, dbFolder + QStringLiteral("/data.sql"), &error)) {
        out << "server: " << error << '\n';
        return {};
    }
    return server;
}

bool UseBenchServer(const QString& dbFolder, QTextStream& out)
{
    if (qEnvironmentVariableIsEmpty("INTAKE_BENCH_MYSQL"))
        return true;
    const QString server = BenchServerDatabase(dbFolder, out);
    if (server.isEmpty())
        return false;
    OpenBenchServer(server);
    out << "on the server database\n";
    return true;
}

void OpenBenchServer(const QString& server)
{
    gDatabaseType = 5;
    TestSession().gDataConnect = server;
    TestSession().gDataConnection = std::make_unique<Connection>();
    TestSession().gDataConnection->Open(TestSession().gDataConnect);
}

void SignInBenchUser()
{
    TestSession().gUserAccess = {9, 0};
    TestSession().gUserID = 1;
    TestSession().gUserFullName = QStringLiteral("Bench User");
}

QString RangeText(const MinMax& range)
{
    return QString::number(range.min, 'f', 1) + QStringLiteral(" to ") + QString::number(range.max, 'f', 1) + QStringLiteral(" ms");
}

// Counts the calling thread's processor time only, not sleep or other threads' work; take the
// difference of two calls.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Two columns give the row "(?,?)"; a batch of three repeats it as "(?,?),(?,?),(?,?)" after the
// head.
BatchInsert::BatchInsert(Connection& connection, QString head, int columns, int batch)
    : m_connection(connection), m_head(std::move(head)),
      m_row(u'(' + QStringList(columns, QStringLiteral("?")).join(u',') + u')'), m_batch(batch),
      m_query(connection.Database())
{
    m_query.prepare(Statement(m_batch));
}

QString BatchInsert::Statement(int rows) const
{
    return m_connection.Translate(m_head + QStringList(rows, m_row).join(u','));
}

// Values are pooled flat, so a row must hold exactly as many as there are columns, or later values
// shift into wrong places.
void BatchInsert::Add(const QVariantList& row)
{
    m_pending += row;
    if (++m_pendingRows == m_batch)
        Write();
}

// Call it after the last Add: it leaves the query prepared for the shorter remainder, not for a
// full batch.
void BatchInsert::Finish()
{
    if (m_pendingRows == 0)
        return;
    m_query.prepare(Statement(m_pendingRows));
    Write();
}

void BatchInsert::Write()
{
    for (const QVariant& v : std::as_const(m_pending))
        m_query.addBindValue(v);
    // Running the query restarts positional binding, so the next batch reuses the prepared
    // statement from its first placeholder.
    if (!m_query.exec())
        qFatal("%s", qPrintable(m_query.lastError().text()));
    m_pending.clear();
    m_pendingRows = 0;
}

// FIELD includes its colon: with "VmRSS:", a line holding "2048 kB" gives 2.0. A field not found
// gives -1.
double MemoryMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
