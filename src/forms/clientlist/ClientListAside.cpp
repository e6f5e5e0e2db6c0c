#include "forms/clientlist/ClientList.h"

#include "forms/clientlist/ClientListState.h"
#include "forms/statements/ClientNameOrder.h"
#include "forms/statements/FormsData.h"
#include "platform/data/connection/ChangeMark.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/data/recordset/KeysetReading.h"
#include "platform/data/types/DataError.h"
#include "platform/system/EventPump.h"
#include "rules/CleanSQL.h"
#include "state/Session.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

using platform::DataError;
using namespace clientlist;

namespace {

// What a reading aside is given before it starts and hands back once it
// ended: written on the window's thread up to `handed`, then on the
// reading's thread only, then read on the window's thread only after
// `ended`. The two flags make each hand-over one that a thread checker sees
// (the thread pool's own locks are not built for it).
struct AsideWork {
    // Given: the statements (connections of their own, opened on the reading's thread).
    std::unique_ptr<platform::DetachedRead> check;  // a server's change mark, read first where given
    std::unique_ptr<platform::DetachedRead> list;
    QVariantList markShown;  // the mark of the list shown, for a check first
    std::function<void(qint64 rows)> hold;  // a test's hold (HoldClientListReadings)
    // Where the list is not read yet, its rows are handed to the window's
    // thread as they are read (NOTIFY, run on the reading's thread, has them
    // taken there), so that a list pressed meanwhile shows them.
    bool fills = false;
    std::function<void()> notify;
    std::atomic<bool> handed{false};
    // Ends the statements from the window's thread (its own locks).
    platform::ReadStop stop;
    // Handed back.
    platform::ChangeMark mark;
    bool unchanged = false;  // checked: the list shown is current
    ClientRows rows;
    // Every row's key, in the list's order, listed or not: a form that needs
    // them (the intake's keys) takes them from a reading under way rather
    // than reading every client again.
    platform::KeysRead keys;
    bool failed = false;
    std::atomic<bool> ended{false};
    // The rows read so far, handed to the window's thread in batches:
    // the first small and soon, then larger ones.
    std::mutex handedLock;
    std::vector<ClientRows> handedRows;  // under the lock
    size_t nextHand = 0;  // the reading's own: rows before the next batch
    std::chrono::steady_clock::time_point lastHand;
};

// The first batch, in rows, and the largest; a batch is handed after a
// while even when it is not full, so that a slow reading shows its rows.
// Few batches after the first: each one lays out an open drop-down's rows
// anew.
constexpr size_t kFirstBatch = 1000;
constexpr size_t kLargestBatch = 262144;
constexpr auto kHandAfter = std::chrono::milliseconds(100);

// On the reading's thread: the rows read since the last batch handed over.
void HandRows(AsideWork& work)
{
    work.nextHand = std::min(work.nextHand * 8, kLargestBatch);
    work.lastHand = std::chrono::steady_clock::now();
    if (work.rows.empty())
        return;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(work.handedLock);
        first = work.handedRows.empty();
        work.handedRows.push_back(work.rows.TakeItems());
    }
    if (first)
        work.notify();
}

// On the reading's thread, after each row: a batch handed when it is due.
void HandRowsWhenDue(AsideWork& work)
{
    if (work.rows.size() >= work.nextHand
        || (work.rows.size() % 64 == 0 && std::chrono::steady_clock::now() - work.lastHand >= kHandAfter))
        HandRows(work);
}

std::function<void(qint64)> g_hold;
quint64 g_readingsStarted = 0;

// The readings' threads, apart from the application's pool: Qt's painting
// hands its fills to that pool's threads and waits for them, so a reading
// there that waits for a lock would hold the window's painting with it where
// the machine has few cores.
QThreadPool& ReadingThreads()
{
    static QThreadPool pool;
    return pool;
}

// Runs on a thread of the pool until the rows are read or the promise is
// cancelled (at the next row; a statement still with the engine is ended by
// the work's stop).
void ReadAside(QPromise<void>& promise, const std::shared_ptr<AsideWork>& work)
{
    if (!work->handed.load(std::memory_order_acquire))
        return;  // never so: handed before the reading was started
    try {
        if (work->check) {
            work->check->Read(2, [&work](const platform::HandleValue* values) {
                const auto value = [](const platform::HandleValue& v) -> QVariant {
                    switch (v.kind) {
                    case platform::HandleValue::Kind::Null: return {};
                    case platform::HandleValue::Kind::Integer: return qlonglong(v.integer);
                    case platform::HandleValue::Kind::Real: return v.real;
                    case platform::HandleValue::Kind::Text: return QString::fromUtf8(v.utf8);
                    }
                    return {};
                };
                work->mark = {platform::MarkOfValues(value(values[0]), value(values[1]))};
                return false;
            }, &work->stop);
            work->unchanged = work->mark.values == work->markShown;
        }
        if (!work->unchanged && !promise.isCanceled()) {
            if (work->hold)
                work->hold(0);
            work->nextHand = kFirstBatch;
            work->lastHand = std::chrono::steady_clock::now();
            work->list->Read(2, [&promise, &work](const platform::HandleValue* values) {
                if (promise.isCanceled())
                    return false;
                ++work->rows.statementRows;
                work->keys.Add(values[0]);
                const bool more = AddClientRow(work->rows, values[0], values[1]);
                if (work->fills)
                    HandRowsWhenDue(*work);
                if (work->hold) {
                    if (work->fills)
                        HandRows(*work);  // what it read shows while it is held
                    work->hold(work->rows.statementRows);
                }
                return more;
            }, &work->stop);
            if (promise.isCanceled())
                work->failed = true;
            else if (work->rows.statementRows == 0)
                work->rows.read = ClientRows::Read::Stopped;  // as a reading of no client answers
            if (work->fills && !work->failed)
                HandRows(*work);  // the last rows
        }
    } catch (const DataError&) {
        work->failed = true;
    }
    // Its connections closed here, on its own thread.
    work->check.reset();
    work->list.reset();
    work->ended.store(true, std::memory_order_release);
}

using WaitingCalls = QList<std::pair<QPointer<QObject>, std::function<void()>>>;

// A reading of the whole list aside, as the window's thread keeps it.
struct AsideReading {
    const Session* session = nullptr;  // whose data connection it reads for
    QString connection;  // the data connection it reads for
    bool checkFirst = false;  // a server's change mark checked first: the list read only when it differs
    quint64 readingShown = 0;  // which reading of the whole list was shown as it began
    QVariantList markAtStart;  // the clients' change mark as it began
    bool again = false;  // a form's reading again of a list read (its rows wanted for its keys)
    bool checkAgain = false;  // asked for again while it ran
    std::shared_ptr<AsideWork> work;
    QFuture<void> future;
    // Tells its end on the window's thread: the form's own where the reading
    // is a form's (it goes with the form), else the shared list's.
    QPointer<QFutureWatcher<void>> watcher;
    QMetaObject::Connection goneWithOwner;  // a form's reading stopped as the form goes
    WaitingCalls waiting;
    QStringList changedMeanwhile;  // clients this workstation changed while it read
    QPointer<QObject> doneContext;
    std::function<void(AsideEnd, platform::KeysRead&)> done;
};

std::unique_ptr<AsideReading> g_aside;

// The keys of every client read with the list shown, by a reading no form
// took them from (the sign-in's): Client Intake opened after it ended takes
// them instead of reading every client again, while the clients' change mark
// is the one taken as that reading began and no client was changed here since.
struct KeptKeys {
    QString connection;
    quint64 reading = 0;  // WholeReadings() once they were kept: the list shown is the one read with them
    QVariantList markAtStart;
    platform::KeysRead keys;
};
std::optional<KeptKeys> g_keptKeys;

// The owner of the shared list's readings' watchers: no form, as several
// forms (or none, at sign-in) wait for one reading.
QObject* SharedReadings()
{
    static QPointer<QObject> owner;
    if (!owner)
        owner = new QObject(QCoreApplication::instance());
    return owner;
}

void CheckAside(const Session& session);
void FinishAside(AsideReading* reading);

// On the window's thread: the batches WORK handed so far go into the list
// it fills (none once the filling ended).
void TakeHandedRows(AsideWork& work)
{
    std::vector<ClientRows> batches;
    {
        const std::lock_guard<std::mutex> lock(work.handedLock);
        batches.swap(work.handedRows);
    }
    for (const ClientRows& batch : batches)
        FillMore(&work, batch);
}

// Once the events let run inside a handler are done (not halfway through a
// command), WORK's batches are taken, while it is the reading under way.
void TakeHandedLater(const std::weak_ptr<AsideWork>& handing)
{
    const std::shared_ptr<AsideWork> work = handing.lock();
    if (!work || !g_aside || g_aside->work != work)
        return;
    if (platform::EventsRunInsideHandler()) {
        platform::AfterEventsInsideHandler(SharedReadings(), [handing] { TakeHandedLater(handing); });
        return;
    }
    TakeHandedRows(*work);
}

// What waited for a reading that was stopped asks again (aside) once the
// events now due are done.
void AskAgainAside(const Session& session, const WaitingCalls& waiting)
{
    for (const auto& [context, ready] : waiting)
        if (context)
            QTimer::singleShot(0, context, [&session, context = context.data(), ready] { ReadClientListAside(session, context, ready); });
}

// Whether WORK read every client of CONNECTION as the list shown lists them
// (the same change mark, the same count): the list is not replaced, so a
// drop-down open on it stays as it is.
bool SameAsShown(const QString& connection, AsideWork& work)
{
    if (ListOf() != connection || MarkShown().isEmpty() || work.rows.read != ClientRows::Read::Complete)
        return false;
    QVariantList mark = work.mark.values;
    if (work.mark.rowsAt >= 0 && work.mark.rowsAt < mark.size())
        mark[work.mark.rowsAt] = work.rows.statementRows;
    return mark == MarkShown() && static_cast<int>(work.rows.size()) == ListModel()->rowCount();
}

// The reading aside cancelled and its statement ended, without waiting for
// its thread; what waits for it, handed back. A form's own reading is told
// that it gave way (TELL).
WaitingCalls StopAside(bool tell = true)
{
    if (!g_aside)
        return {};
    std::unique_ptr<AsideReading> stopped = std::move(g_aside);
    stopped->future.cancel();
    stopped->work->stop.Stop();
    QObject::disconnect(stopped->goneWithOwner);
    delete stopped->watcher;  // tells nothing more
    DropFilling(stopped->work.get());  // the clients it read so far are not every client
    if (tell && stopped->done && stopped->doneContext) {
        platform::KeysRead none;
        stopped->done(AsideEnd::GaveWay, none);
    }
    return std::move(stopped->waiting);
}

// Once the events let run inside a handler are done: not halfway through a
// command or a form's loading.
void FinishLater(AsideReading* reading)
{
    platform::AfterEventsInsideHandler(SharedReadings(), [reading] { FinishAside(reading); });
}

// On the window's thread, once READING's thread is done: its rows become the
// shared list, unless the list was read here meanwhile or the data connection
// changed; where it failed, the list is read here (a check that failed
// leaves the list shown).
void FinishAside(AsideReading* reading)
{
    if (g_aside.get() != reading)
        return;  // stopped meanwhile
    if (platform::EventsRunInsideHandler()) {
        FinishLater(reading);
        return;
    }
    const Session& session = *reading->session;
    std::unique_ptr<AsideReading> done = std::move(g_aside);
    QObject::disconnect(done->goneWithOwner);
    if (done->watcher)
        done->watcher->deleteLater();
    AsideWork& work = *done->work;
    if (!work.ended.load(std::memory_order_acquire))
        work.failed = true;  // never so: the future ends after the work
    const WaitingCalls waiting = std::move(done->waiting);
    if (work.fills)
        TakeHandedRows(work);
    if (work.stop.Stopped()) {
        DropFilling(&work);
        // Stopped as the data connection closed: nothing of it is taken (a
        // connection opened since may have its name), and what waited for it
        // asks again.
        const QPointer<QObject> doneContext = done->doneContext;
        const auto told = std::move(done->done);
        done.reset();
        platform::KeysRead none;
        if (told && doneContext)
            told(AsideEnd::GaveWay, none);
        AskAgainAside(session, waiting);
        return;
    }
    const bool sameConnection = done->connection == OpenDataConnection(session);
    const bool wanted = sameConnection
        && (done->checkFirst || done->again ? WholeReadings() == done->readingShown && (done->again || ListOf() == done->connection)
                                            : ListOf() != done->connection);
    if (work.fills) {
        // Its rows are in the list already: it is whole now, or let go.
        if (!sameConnection || work.failed || !EndFilling(&work, done->connection, work.rows, std::move(work.mark)))
            DropFilling(&work);
    } else if (wanted && !work.failed && !work.unchanged && !SameAsShown(done->connection, work)) {
        TakeWholeList(done->connection, std::move(work.rows), std::move(work.mark));
    }
    const QStringList changed = std::move(done->changedMeanwhile);
    const bool readHere = sameConnection && !done->checkFirst && !ClientListRead(session);
    const bool checkAgain = done->checkAgain && work.unchanged && sameConnection && ClientListRead(session);
    const bool whole = !work.failed && (work.rows.read == ClientRows::Read::Complete || work.rows.statementRows == 0);
    const QPointer<QObject> doneContext = done->doneContext;
    const auto told = std::move(done->done);
    platform::KeysRead keys = std::move(work.keys);
    const bool keep = !told && whole && wanted && !work.unchanged && changed.isEmpty() && !done->markAtStart.isEmpty()
        && ListOf() == done->connection;
    if (keep)
        g_keptKeys = KeptKeys{done->connection, WholeReadings(), done->markAtStart, std::move(keys)};
    done.reset();  // the work goes with it
    if (told && doneContext)
        told(whole && sameConnection ? AsideEnd::Whole : AsideEnd::Partial, keys);
    if (checkAgain)
        CheckAside(session);
    for (const QString& client : changed)
        ClientListChanged(session, client);
    if (readHere)
        SharedClientList(session);  // not to be read aside: read here
    for (const auto& [context, ready] : waiting)
        if (context)
            ready();
}

// Starts READING's work on the thread pool. OWNER holds the watcher that
// tells its end: a form's reading stops when the form goes, and what else
// waited for it is then read for anew.
void StartAside(std::unique_ptr<AsideReading> reading, QObject* owner)
{
    static const bool stoppedWithApplication = [] {
        qAddPostRoutine(EndClientListReadings);
        return true;
    }();
    Q_UNUSED(stoppedWithApplication);
    AsideReading* started = reading.get();
    auto* watcher = new QFutureWatcher<void>(owner);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, watcher, [started] { FinishAside(started); });
    if (owner != SharedReadings()) {
        reading->goneWithOwner = QObject::connect(watcher, &QObject::destroyed, SharedReadings(), [started] {
            if (g_aside.get() != started)
                return;
            const Session* session = started->session;
            g_aside->watcher = nullptr;
            AskAgainAside(*session, StopAside(false));
        });
    }
    reading->watcher = watcher;
    reading->work->hold = g_hold;
    if (reading->work->fills) {
        reading->work->notify = [handing = std::weak_ptr<AsideWork>(reading->work)] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handing] { TakeHandedLater(handing); }, Qt::QueuedConnection);
        };
        BeginFilling(reading->work.get(), reading->connection);
    }
    if (!reading->checkFirst)
        g_keptKeys.reset();  // the list is read anew
    ++g_readingsStarted;
    reading->work->handed.store(true, std::memory_order_release);
    reading->future = QtConcurrent::run(&ReadingThreads(), ReadAside, reading->work);
    g_aside = std::move(reading);
    watcher->setFuture(started->future);
}

std::unique_ptr<AsideReading> NewAside(const Session& session, const QString& connection,
                                       std::unique_ptr<platform::DetachedRead> list)
{
    auto reading = std::make_unique<AsideReading>();
    reading->session = &session;
    reading->connection = connection;
    reading->readingShown = WholeReadings();
    reading->work = std::make_shared<AsideWork>();
    reading->work->list = std::move(list);
    // The list not read yet is filled as the rows are read; one read
    // already is replaced once they are all read (room made for them at once).
    reading->work->fills = ListOf() != connection;
    if (!reading->work->fills)
        reading->work->rows.Reserve(static_cast<size_t>(ListModel()->rowCount()));
    return reading;
}

// The clients' change mark taken as READING begins (on the window's thread).
void MarkAtStart(AsideReading& reading)
{
    reading.work->mark = ClientsChangeMark(*reading.session, true);
    reading.markAtStart = reading.work->mark.values;
}

// A form's reading of the list again with the keys (DONE) joins the reading
// of the list under way for CONNECTION, rather than stopping it and reading
// every client again: where that one began after every change made so far
// (the clients' change mark unchanged since, and no client changed here
// meanwhile), its rows are the ones the form's own would read.
bool JoinAside(const Session& session, const QString& connection, QObject* context, std::function<void(AsideEnd, platform::KeysRead&)>& done)
{
    if (!g_aside || connection.isEmpty() || g_aside->connection != connection || g_aside->checkFirst
        || (g_aside->done && g_aside->doneContext) || g_aside->work->stop.Stopped() || !g_aside->changedMeanwhile.isEmpty()
        || g_aside->markAtStart.isEmpty())
        return false;
    if (ClientsChangeMark(session, true).values != g_aside->markAtStart)
        return false;
    g_aside->doneContext = context;
    g_aside->done = std::move(done);
    return true;
}

// A form's reading of the list again with the keys (DONE) is told, as soon
// as the events now due are done, the keys kept from the reading that read
// the list shown, where they are every client's still.
bool TakeKeptKeys(const Session& session, const QString& connection, QObject* context,
                  std::function<void(AsideEnd, platform::KeysRead&)>& done)
{
    if (!g_keptKeys)
        return false;
    // Taken once, or let go: the form keeps its own rows from then on.
    KeptKeys kept = std::move(*std::exchange(g_keptKeys, std::nullopt));
    if (connection.isEmpty() || kept.connection != connection || ListOf() != connection || WholeReadings() != kept.reading
        || (g_aside && !g_aside->checkFirst) || ClientsChangeMark(session, true).values != kept.markAtStart)
        return false;
    auto keys = std::make_shared<platform::KeysRead>(std::move(kept.keys));
    QTimer::singleShot(0, context ? context : SharedReadings(), [keys, told = std::move(done)] { told(AsideEnd::Whole, *keys); });
    return true;
}

// Checks the server's change mark aside and reads the list again there when
// it differs; the list read stays shown meanwhile.
void CheckAside(const Session& session)
{
    if (g_aside) {
        // Under way: a check that began before a change made since must not
        // answer for this one.
        if (g_aside->checkFirst)
            g_aside->checkAgain = true;
        return;
    }
    std::unique_ptr<platform::DetachedRead> check, list;
    try {
        check = std::make_unique<platform::DetachedRead>(
            *session.gDataConnection, platform::ChangeMarkStatement(QStringLiteral("Intake"), QStringLiteral("SocSecNo")));
        list = std::make_unique<platform::DetachedRead>(*session.gDataConnection, CleanSQL(*session.gDataConnection, ClientListSql()));
    } catch (const DataError&) {
        return;  // not to be checked now: the list read stays
    }
    auto reading = NewAside(session, ListOf(), std::move(list));
    reading->checkFirst = true;
    reading->work->check = std::move(check);
    reading->work->markShown = MarkShown();
    StartAside(std::move(reading), SharedReadings());
}

} // namespace

void ClientListChanged(const Session& session, const QString& socSecNo)
{
    g_keptKeys.reset();  // read before the change
    if (g_aside && g_aside->connection == OpenDataConnection(session))
        g_aside->changedMeanwhile.append(socSecNo);  // it may have read the client before the change
    if (!ClientListRead(session))
        return;  // not read yet: it is read whole at its first use
    const ClientRows rows = ReadClientRows(session, ClientListEntrySql(), {socSecNo}, 1);
    if (rows.read == ClientRows::Read::NoConnection || rows.read == ClientRows::Read::Failed)
        return;
    const int key = static_cast<int>(socSecNo.toLongLong());
    PutClient(key, rows.empty() ? QString() : rows.Text(0),
              [&session, &socSecNo](int itemKey) { return StoredNameOrder(session, StoredClientKey(itemKey), socSecNo); });
}

bool ClientListCurrent(const Session& session)
{
    if (!ClientListRead(session))
        return false;
    if (!MarkShown().isEmpty()) {
        if (!platform::ChangeMarkOfConnection(*session.gDataConnection, QStringLiteral("Intake"))) {
            CheckAside(session);
            return true;
        }
        const QVariantList mark = ClientsChangeMark(session, false).values;
        if (mark.isEmpty() || mark == MarkShown())
            return true;  // unchanged, or the check cannot be made now: the list read stays
    }
    ReadWholeAtNextUse();
    return false;
}

bool ClientListReadingAside() { return g_aside != nullptr; }

void ReadClientListAside(const Session& session, QObject* context, std::function<void()> ready)
{
    const QString connection = OpenDataConnection(session);
    if (connection.isEmpty() || ClientListRead(session)) {
        ready();
        return;
    }
    if (g_aside && g_aside->connection == connection && !g_aside->checkFirst && !g_aside->work->stop.Stopped()) {
        g_aside->waiting.append({context, std::move(ready)});
        return;
    }
    WaitingCalls waiting = StopAside();  // read for a data connection that is gone, or a check
    waiting.append({context, std::move(ready)});
    std::unique_ptr<platform::DetachedRead> read;
    try {
        read = std::make_unique<platform::DetachedRead>(*session.gDataConnection, CleanSQL(*session.gDataConnection, ClientListSql()));
    } catch (const DataError&) {
        // No connection of its own to be had: read here.
        SharedClientList(session);
        for (const auto& [waiter, then] : waiting)
            if (waiter)
                then();
        return;
    }
    auto reading = NewAside(session, connection, std::move(read));
    MarkAtStart(*reading);
    reading->waiting = std::move(waiting);
    StartAside(std::move(reading), SharedReadings());
}

void ReadClientListAtSignIn(const Session& session)
{
    if (!OpenDataConnection(session).isEmpty() && !ClientListRead(session))
        ReadClientListAside(session, SharedReadings(), [] {});
}

void ReloadClientListAsideWith(const Session& session, QObject* context, std::function<void(AsideEnd, platform::KeysRead&)> done)
{
    const QString connection = OpenDataConnection(session);
    if (TakeKeptKeys(session, connection, context, done) || JoinAside(session, connection, context, done))
        return;
    // A reading under way gives way to this one, and what waits for it waits
    // for this one; one for a form's own rows was an older form's, told so.
    WaitingCalls waiting = StopAside();
    std::unique_ptr<platform::DetachedRead> read;
    try {
        if (!connection.isEmpty())
            read = std::make_unique<platform::DetachedRead>(*session.gDataConnection, CleanSQL(*session.gDataConnection, ClientListSql()));
    } catch (const DataError&) {
    }
    if (!read) {
        // No connection of its own to be had: the caller reads here.
        if (!connection.isEmpty())
            SharedClientList(session);
        for (const auto& [waiter, then] : waiting)
            if (waiter)
                then();
        platform::KeysRead none;
        done(AsideEnd::Partial, none);
        return;
    }
    auto reading = NewAside(session, connection, std::move(read));
    MarkAtStart(*reading);
    reading->again = true;
    reading->waiting = std::move(waiting);
    reading->doneContext = context;
    reading->done = std::move(done);
    StartAside(std::move(reading), context ? context : SharedReadings());
}

void EndClientListReadings()
{
    g_keptKeys.reset();
    StopAside(false);
    platform::StopDetachedReads();  // their threads leave their connections now
    ReadingThreads().waitForDone();
}

quint64 ClientListReadingsStarted() { return g_readingsStarted; }

int ClientListReadingThreads() { return ReadingThreads().activeThreadCount(); }

void HoldClientListReadings(std::function<void(qint64 rows)> hold) { g_hold = std::move(hold); }
