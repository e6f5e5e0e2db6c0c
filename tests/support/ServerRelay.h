#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// The network between this workstation and a server on this machine:
// every connection made to Port() is passed on to the server's port until
// Cut; from then on nothing more passes either way and a new connection is
// taken but never answered, as a server that can no longer be reached.
class ServerRelay {
public:
    explicit ServerRelay(int serverPort);
    ~ServerRelay();  // every connection closed
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    int Port() const { return m_port; }
    void Cut();
    // How many connections were taken, before and after the cut.
    int Taken() const;
    // Whether the connection taken as number N (from 0) is still open at the
    // workstation's end.
    bool StillOpen(int n) const;

private:
    void Run();

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_ending{false};
    mutable std::mutex m_mutex;
    std::vector<int> m_taken;       // the workstation's ends, in the order taken
    std::vector<int> m_serverEnds;  // the server's end of each passed on (-1: none)
    std::thread m_thread;
};
