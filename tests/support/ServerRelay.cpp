/*
 * Forwards bytes both ways between local TCP connections and a server port on the loopback
 * interface, until told to stop. One thread runs the poll loop: it accepts a connection, opens a
 * matching one to the server, and stores both descriptors at the same index of two parallel
 * vectors. The mutex guards those vectors, because callers ask about connections while the loop
 * adds or ends them; the cut and ending flags are atomics. Entries are not removed, so an index
 * keeps meaning the same connection.
 */
#include "support/ServerRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The caller owns the returned socket; a refused connection gives -1, which the relay stores as
// having no server end.
int ConnectLocal(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Passes what FROM has on to TO; false once FROM is closed.
bool Pass(int from, int to)
{
    char buffer[16384];
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    // send may take fewer bytes than asked: if 10000 of 16384 go out, the next turn sends the
    // remaining 6384 from buffer + 10000.
    for (ssize_t sent = 0; sent < n;) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would end the test program.
        const ssize_t m = ::send(to, buffer + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
        if (m <= 0)
            return false;
        sent += m;
    }
    return true;
}

} // namespace

ServerRelay::ServerRelay(int serverPort) : m_serverPort(serverPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays 0, so bind picks a free port and getsockname reads back which one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (::pipe(m_wake) != 0)
        m_wake[0] = m_wake[1] = -1;
    // Started last, since Run reads the listener and the pipe set up above.
    m_thread = std::thread([this] { Run(); });
}

ServerRelay::~ServerRelay()
{
    // Set before the byte is written, so that the woken loop finds the flag; the join then comes
    // before any close, as the loop still uses the descriptors.
    m_ending = true;
    if (m_wake[1] >= 0 && ::write(m_wake[1], "x", 1) < 0) {
        // the loop also ends at its next poll's timeout
    }
    m_thread.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : m_taken)
        ::close(fd);
    for (int fd : m_serverEnds)
        if (fd >= 0)
            ::close(fd);
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

// Sockets are left open, so the workstation's end sees silence and not a close.
void ServerRelay::Cut() { m_cut = true; }

int ServerRelay::Taken() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_taken.size());
}

bool ServerRelay::StillOpen(int n) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (n < 0 || n >= static_cast<int>(m_taken.size()))
        return false;
    char byte = 0;
    // The peek leaves the byte for the loop to pass on, and an open but idle socket gives EAGAIN;
    // a closed or shut down one gives 0 once drained.
    const ssize_t got = ::recv(m_taken[static_cast<size_t>(n)], &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void ServerRelay::Run()
{
    while (!m_ending) {
        // These two entries come first, so watched[i] belongs to ways[i - 2] further down.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        struct Way {
            size_t connection;
            int from, to;
        };
        std::vector<Way> ways;
        if (!m_cut) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (size_t i = 0; i < m_taken.size(); ++i)
                if (m_serverEnds[i] >= 0) {
                    watched.push_back({m_taken[i], POLLIN, 0});
                    ways.push_back({i, m_taken[i], m_serverEnds[i]});
                    watched.push_back({m_serverEnds[i], POLLIN, 0});
                    ways.push_back({i, m_serverEnds[i], m_taken[i]});
                }
        }
        // Looked at again every 50 ms: a cut stops the passing at once.
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int taken = ::accept(m_listener, nullptr, nullptr);
            if (taken >= 0) {
                const int server = m_cut ? -1 : ConnectLocal(m_serverPort);
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_taken.push_back(taken);
                m_serverEnds.push_back(server);
            }
        }
        for (size_t i = 2; i < watched.size() && !m_cut; ++i)
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const Way& way = ways[i - 2];
                if (Pass(way.from, way.to))
                    continue;
                // One end closed: so is the other, and the pair is passed no more.
                const std::lock_guard<std::mutex> lock(m_mutex);
                // Both directions of a pair can fail in one turn; the -1 stops a second close. The
                // taken end is only shut down, so its descriptor remains valid for StillOpen.
                if (m_serverEnds[way.connection] >= 0) {
                    ::shutdown(m_taken[way.connection], SHUT_RDWR);
                    ::close(m_serverEnds[way.connection]);
                    m_serverEnds[way.connection] = -1;
                }
            }
    }
}
