#pragma once

// Stops a reading on a connection of its own (DetachedRead) from another
// thread, also while the engine still works on its statement and has handed
// no row yet (a server sorting a million rows): a reading given up is not
// waited for until its statement ends by itself, and none outlives the
// program's data connection.

#include <QString>

#include <atomic>
#include <mutex>

namespace platform {

class ReadStop {
public:
    ReadStop();
    ~ReadStop();
    ReadStop(const ReadStop&) = delete;
    ReadStop& operator=(const ReadStop&) = delete;

    // Any thread: the reading ends as soon as it can. One not begun yet
    // never begins; a file database's statement is interrupted; a server
    // reading's socket is shut here, so that it ends at once even when the
    // server can no longer be reached, and its connection is ended on the
    // server from a connection of its own (an account may end its own
    // connections), made off the caller's thread, so that the server stops
    // working on the statement too. Nothing is sent for a reading that is over.
    void Stop();
    bool Stopped() const;
    // Whether the reading is under way (begun, its connection not closed yet).
    bool Running() const;

private:
    friend class DetachedRead;
    // The reading's side, on its thread. Enter and Connected answer false
    // when it is stopped already: nothing more is to be done. A server's
    // reading names its connection (THREAD-ID), its SOCKET and how to reach
    // the server, and says when it is about to close that socket.
    bool Enter();
    bool Connected(unsigned long threadId, int socket, const QString& host, int port, const QString& user,
                   const QString& password);
    void Disconnecting();
    void Leave();
    // For the file database's progress handler: nonzero stops the statement.
    static int Interrupts(void* stop);

    std::atomic<bool> m_stopped{false};
    mutable std::mutex m_mutex;  // guards what follows
    bool m_running = false;
    unsigned long m_serverThread = 0;
    int m_socket = -1;  // the reading's own, until it is closed
    QString m_host, m_user, m_password;
    int m_port = 0;
};

// Every reading that has a stop is stopped, and waited for until its
// connection is closed (at once, as each is stopped), as is every server
// connection ending one (a few seconds at most where the server cannot be
// reached): before the program's data connection closes, so that nothing
// uses the engine's client library after it was let go.
void StopDetachedReads();

} // namespace platform
