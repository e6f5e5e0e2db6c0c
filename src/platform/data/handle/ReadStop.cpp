#include "platform/data/handle/ReadStop.h"

#include "platform/data/handle/ServerClient.h"

#include <QByteArray>

#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Every stop that exists, and a wait for their readings and for the
// connections ending them to end.
struct Stops {
    std::mutex mutex;
    std::condition_variable left;
    std::vector<ReadStop*> all;
    // Counted up without the mutex (a stop is made while it is held), down under it.
    std::atomic<int> endingsUnderWay{0};
};

Stops& AllStops()
{
    static Stops* stops = new Stops;  // never destroyed: a reading may end as the program does
    return *stops;
}

// Ends the server connection THREAD-ID from a connection of its own: the
// server stops the statement it runs there (a sort too) and the reading on
// it fails at once. A server that cannot be reached in a few seconds is left.
void EndServerConnection(unsigned long threadId, const QString& host, int port, const QString& user,
                         const QString& password)
{
    const ServerClient mysql(mysql_init(nullptr));
    if (!mysql)
        return;
    const unsigned int timeout = 5;
    mysql_options(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql.get(), MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(mysql.get(), MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    if (!ConnectServer(mysql.get(), host, port, user, password, nullptr))
        return;
    const QByteArray kill = "KILL CONNECTION " + QByteArray::number(static_cast<qulonglong>(threadId));
    mysql_real_query(mysql.get(), kill.constData(), static_cast<unsigned long>(kill.size()));
}

// EndServerConnection on a thread of its own, counted until it is done.
void EndServerConnectionAside(unsigned long threadId, const QString& host, int port, const QString& user,
                              const QString& password)
{
    Stops& stops = AllStops();
    ++stops.endingsUnderWay;
    std::thread([=, &stops] {
        mysql_thread_init();
        EndServerConnection(threadId, host, port, user, password);
        mysql_thread_end();
        const std::lock_guard<std::mutex> lock(stops.mutex);
        --stops.endingsUnderWay;
        stops.left.notify_all();
    }).detach();
}

} // namespace

ReadStop::ReadStop()
{
    Stops& stops = AllStops();
    const std::lock_guard<std::mutex> lock(stops.mutex);
    stops.all.push_back(this);
}

ReadStop::~ReadStop()
{
    Stops& stops = AllStops();
    const std::lock_guard<std::mutex> lock(stops.mutex);
    std::erase(stops.all, this);
}

void ReadStop::Stop()
{
    unsigned long thread = 0;
    QString host, user, password;
    int port = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped.exchange(true) || !m_running || m_serverThread == 0)
            return;
        // The reading's wait for the server ends now, whether or not the
        // server can be reached; the socket stays open until the reading closes it.
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        thread = m_serverThread;
        host = m_host;
        user = m_user;
        password = m_password;
        port = m_port;
    }
    EndServerConnectionAside(thread, host, port, user, password);
}

bool ReadStop::Stopped() const { return m_stopped.load(); }

bool ReadStop::Running() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool ReadStop::Enter()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped.load())
        return false;
    m_running = true;
    return true;
}

bool ReadStop::Connected(unsigned long threadId, int socket, const QString& host, int port, const QString& user,
                         const QString& password)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped.load())
        return false;  // stopped before its connection could be named: ended here
    m_serverThread = threadId;
    m_socket = socket;
    m_host = host;
    m_port = port;
    m_user = user;
    m_password = password;
    return true;
}

void ReadStop::Disconnecting()
{
    // Its number may be another file's once closed: never shut after this.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_socket = -1;
}

void ReadStop::Leave()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_serverThread = 0;
        m_socket = -1;
        m_password.clear();
    }
    Stops& stops = AllStops();
    const std::lock_guard<std::mutex> lock(stops.mutex);
    stops.left.notify_all();
}

int ReadStop::Interrupts(void* stop) { return static_cast<const ReadStop*>(stop)->Stopped() ? 1 : 0; }

void StopDetachedReads()
{
    Stops& stops = AllStops();
    std::unique_lock<std::mutex> lock(stops.mutex);
    for (ReadStop* stop : stops.all)
        stop->Stop();
    stops.left.wait(lock, [&stops] {
        for (const ReadStop* stop : stops.all)
            if (stop->Running())
                return false;
        return stops.endingsUnderWay.load() == 0;
    });
}

} // namespace platform
