// orvane-latency-proxy: forwards 127.0.0.1:LISTEN to 127.0.0.1:TARGET, holding the data a
// fixed time in each direction, and counts round trips (a client's data answered by the
// server). One thread, poll(); see README.md.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One read's bytes together with the earliest time they may be written onward, which is the read
// time plus the fixed delay.
struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

// One direction of a connection: what was read from `from` waits its delay, then goes to `to`.
struct Pipe {
    // Chunks are kept in read order. Only the front chunk can be partly written.
    std::deque<Chunk> queue;
    // Bytes of the front chunk already written. After a short write the remainder waits for the
    // next POLLOUT.
    size_t sentOfFront = 0;
    bool readEnded = false; // `from` closed its side
    bool writeShut = false; // `to` was told there is no more
};

// An accepted client connection paired with its own connection to the target port. Both
// descriptors are closed together once the link is dead.
struct Link {
    int client = -1;
    int server = -1;
    Pipe up;                     // client -> server
    Pipe down;                   // server -> client
    // A second server read before the client sends again does not count again. So one client
    // request answered in three server reads is one round trip.
    bool awaitingAnswer = false; // client data came since the server last answered
    // Set on a reset, a failed write or both directions shut. The link is closed and erased at the
    // end of the same loop pass.
    bool dead = false;
};

// The signal handler only sets this flag. A signal during poll makes poll fail with EINTR, and the
// loop then re-checks the flag.
volatile std::sig_atomic_t stopRequested = 0;
void onStop(int)
{
    stopRequested = 1;
}

// TCP_NODELAY stops Nagle coalescing, so a chunk leaves as soon as it is due instead of waiting on
// unacknowledged data.
void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Binds loopback only. Port 0 lets the kernel choose a port, and getsockname reads the chosen one
// back into *bound for main to print.
int listenOn(int port, int* bound)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *bound = ntohs(a.sin_port);
    setNonBlocking(fd);
    return fd;
}

// The connect is blocking and the socket becomes non-blocking only afterwards. A client is
// therefore paired only with a target connection that is already established.
int connectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    setNonBlocking(fd);
    return fd;
}

class Proxy {
public:
    // Writing the count at once means the count file exists and reads 0 before the first
    // connection.
    Proxy(int targetPort, std::chrono::milliseconds delay, std::string countFile)
        : m_target(targetPort), m_delay(delay), m_countFile(std::move(countFile))
    {
        writeCount();
    }

    // The pollfd list is rebuilt each pass from the current links. Index 0 is the listener, and
    // owners runs parallel to fds, two entries per link.
    void run(int listener)
    {
        while (!stopRequested) {
            std::vector<pollfd> fds;
            std::vector<std::pair<Link*, bool>> owners; // (link, is client side)
            fds.push_back({listener, POLLIN, 0});
            owners.push_back({nullptr, false});
            const auto now = Clock::now();
            // -1 lets poll wait with no limit. Otherwise the timeout is the wait until the soonest
            // queued chunk that is not yet due.
            int timeout = -1;
            for (auto& l : m_links) {
                for (int side = 0; side < 2; ++side) {
                    const bool isClient = side == 0;
                    // For the client side, reads feed up and writes drain down. The server side is
                    // the mirror image.
                    Pipe& in = isClient ? l->up : l->down;  // read from this side
                    Pipe& out = isClient ? l->down : l->up; // written to this side
                    short events = 0;
                    if (!in.readEnded)
                        events |= POLLIN;
                    if (!out.queue.empty()) {
                        const auto due = out.queue.front().due;
                        if (due <= now)
                            events |= POLLOUT;
                        else {
                            // Rounding up keeps poll from waking just before the due time and
                            // spinning. For example, 2.3 ms left gives a 3 ms timeout.
                            const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
                            timeout = timeout < 0 ? ms : std::min(timeout, ms);
                        }
                    }
                    // A side that ended and has nothing due would only report its hang-up again.
                    const int fd = isClient ? l->client : l->server;
                    // poll ignores a negative descriptor. The owners entry is still pushed so
                    // indices stay aligned with fds.
                    fds.push_back({events == 0 && in.readEnded ? -1 : fd, events, 0});
                    owners.push_back({l.get(), isClient});
                }
            }
            if (poll(fds.data(), nfds_t(fds.size()), timeout) < 0) {
                if (errno == EINTR)
                    continue;
                std::perror("poll");
                return;
            }
            // Only one connection is accepted per pass. Further pending connections keep the
            // listener readable for the next poll.
            if (fds[0].revents & POLLIN)
                acceptOne(listener);
            for (size_t i = 1; i < fds.size(); ++i) {
                Link* l = owners[i].first;
                // An event handled earlier in this pass may already have killed the link through
                // its other side's entry.
                if (l->dead)
                    continue;
                const bool isClient = owners[i].second;
                // Hang-up and error go through readSide, where read returns 0 or fails and marks
                // the reading end.
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    readSide(*l, isClient);
                if (!l->dead && (fds[i].revents & POLLOUT))
                    writeSide(*l, isClient);
            }
            // Ends reached: a side whose reader ended and whose data is all delivered.
            for (auto& l : m_links) {
                if (l->dead)
                    continue;
                for (int side = 0; side < 2; ++side) {
                    Pipe& p = side == 0 ? l->up : l->down;
                    const int to = side == 0 ? l->server : l->client;
                    // The write side is shut only after every delayed chunk has gone, so an end of
                    // stream never overtakes queued data.
                    if (p.readEnded && p.queue.empty() && !p.writeShut) {
                        shutdown(to, SHUT_WR);
                        p.writeShut = true;
                    }
                }
                // A link ends only when both directions have passed on their end of stream, or
                // earlier through a reset or a write error.
                if (l->up.writeShut && l->down.writeShut)
                    l->dead = true;
            }
            // The owners pointers are only used earlier in this pass, so erasing here leaves none
            // dangling.
            for (auto it = m_links.begin(); it != m_links.end();) {
                if ((*it)->dead) {
                    close((*it)->client);
                    close((*it)->server);
                    it = m_links.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

private:
    // If the target refuses, the just-accepted client is closed at once and the client sees its
    // connection end.
    void acceptOne(int listener)
    {
        const int c = accept(listener, nullptr, nullptr);
        if (c < 0)
            return;
        const int s = connectTo(m_target);
        if (s < 0) {
            close(c);
            return;
        }
        setNonBlocking(c);
        auto l = std::make_unique<Link>();
        l->client = c;
        l->server = s;
        m_links.push_back(std::move(l));
    }

    // Reads until the socket would block. Each read becomes its own chunk, due at the current time
    // plus the delay.
    void readSide(Link& l, bool isClient)
    {
        Pipe& p = isClient ? l.up : l.down;
        const int fd = isClient ? l.client : l.server;
        char buf[65536];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) {
                if (isClient) {
                    l.awaitingAnswer = true;
                } else if (l.awaitingAnswer) {
                    l.awaitingAnswer = false;
                    ++m_roundTrips;
                    writeCount();
                }
                // Every chunk gets the same delay, so due times within a queue never decrease and
                // read order is kept.
                p.queue.push_back({Clock::now() + m_delay, std::string(buf, size_t(n))});
                continue;
            }
            // EAGAIN, EWOULDBLOCK and EINTR only end this read pass. End of stream and other
            // errors end reading, and an error also kills the link.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                p.readEnded = true;
                if (n < 0) {
                    // A reset: nothing more goes either way.
                    l.dead = true;
                }
            }
            return;
        }
    }

    // Sends due chunks in order and stops at the first chunk not yet due. A full socket buffer
    // also stops it until the next POLLOUT.
    void writeSide(Link& l, bool isClient)
    {
        Pipe& p = isClient ? l.down : l.up;
        const int fd = isClient ? l.client : l.server;
        const auto now = Clock::now();
        while (!p.queue.empty() && p.queue.front().due <= now) {
            Chunk& c = p.queue.front();
            const ssize_t n = write(fd, c.bytes.data() + p.sentOfFront, c.bytes.size() - p.sentOfFront);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                    return;
                l.dead = true;
                return;
            }
            p.sentOfFront += size_t(n);
            // A short write means the kernel buffer is full, so the rest waits.
            if (p.sentOfFront < c.bytes.size())
                return;
            p.queue.pop_front();
            p.sentOfFront = 0;
        }
    }

    // Writes to a side file and renames it over the count file. A reader such as
    // LatencyProxyProcess::roundTrips therefore sees a whole number rather than a half-written
    // file. With no count file given, nothing is written.
    void writeCount()
    {
        if (m_countFile.empty())
            return;
        const std::string tmp = m_countFile + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "w")) {
            std::fprintf(f, "%llu\n", static_cast<unsigned long long>(m_roundTrips));
            std::fclose(f);
            std::rename(tmp.c_str(), m_countFile.c_str());
        }
    }

    int m_target;
    std::chrono::milliseconds m_delay;
    std::string m_countFile;
    unsigned long long m_roundTrips = 0;
    std::vector<std::unique_ptr<Link>> m_links;
};

// Exits with status 2 for any bad or missing argument.
[[noreturn]] void usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s --target-port P [--listen-port 0] [--delay-ms 15] [--count-file F]\n"
                 "Forwards 127.0.0.1:listen-port to 127.0.0.1:target-port, holding data delay-ms in each\n"
                 "direction, and writes the number of round trips to the count file.\n",
                 self);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    int target = 0;
    int listenPort = 0;
    long delayMs = 15;
    std::string countFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so a trailing option without one is a usage error.
        if (i + 1 >= argc)
            usage(argv[0]);
        const char* v = argv[++i];
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        // The whole text must be a non-negative decimal number. "15ms" and "-3" are therefore not
        // numbers, and only --count-file accepts them.
        const bool number = end && *end == '\0' && n >= 0;
        // The target port must be 1 to 65535. The listen port may be 0, meaning the kernel
        // chooses. The delay may be 0 to 60000 ms.
        if (a == "--target-port" && number && n > 0 && n < 65536)
            target = int(n);
        else if (a == "--listen-port" && number && n < 65536)
            listenPort = int(n);
        else if (a == "--delay-ms" && number && n <= 60000)
            delayMs = n;
        else if (a == "--count-file")
            countFile = v;
        else
            usage(argv[0]);
    }
    if (target == 0)
        usage(argv[0]);
    // With SIGPIPE ignored, writing to a closed peer fails with EPIPE, which writeSide turns into
    // a dead link instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // QProcess::terminate in LatencyProxyProcess sends SIGTERM, which ends run at its next loop
    // check.
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
    int bound = 0;
    const int listener = listenOn(listenPort, &bound);
    if (listener < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", listenPort, std::strerror(errno));
        return 1;
    }
    Proxy proxy(target, std::chrono::milliseconds(delayMs), countFile);
    // The launcher reads this exact line, expecting three words with "listening" first and the
    // port third. It is flushed so the launcher does not wait on buffered output.
    std::printf("listening on %d\n", bound);
    std::fflush(stdout);
    // run returns when stopped or when poll fails, and either way the exit status is 0.
    proxy.run(listener);
    close(listener);
    return 0;
}
