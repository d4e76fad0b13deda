/*
 * Listens on a loopback port picked by the system and opens one connection to the target port for
 * each client it accepts. The acceptor thread starts two pump threads per connection, one for each
 * direction, and each pump queues what it reads with a due time. The threads share the stop flag
 * and the byte counter, both atomic. The thread and descriptor lists have no lock: the acceptor
 * fills them, and the destructor reads them only after joining it.
 */
#pragma once
// A loopback TCP proxy that holds every chunk of bytes for a fixed time in each direction before
// passing it on, in order: a slow network between a client and zem-server. It serves the
// connections it accepts until it is destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace faults {

class SlowProxy {
public:
    using Clock = std::chrono::steady_clock;

    SlowProxy(int targetPort, std::chrono::milliseconds delay) : target_(targetPort), delay_(delay) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port stays zero, so bind picks a free one, which getsockname then reads back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure port() stays 0 and no acceptor thread starts, which is why the destructor
        // checks joinable().
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 8) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~SlowProxy() {
        stop_ = true;
        // The acceptor goes first, as it may still be adding pumps. Descriptors are closed only
        // after every pump has ended, since both pumps of a connection use the same pair. Chunks
        // still held at that point are dropped.
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : pumps_) t.join();
        for (int fd : fds_) ::close(fd);
        if (listen_ >= 0) ::close(listen_);
    }
    SlowProxy(const SlowProxy&) = delete;
    SlowProxy& operator=(const SlowProxy&) = delete;

    int port() const { return port_; }
    // Bytes passed on so far, both directions.
    size_t forwarded() const { return forwarded_; }

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 50 ms limit lets the loop notice stop_ when no client connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            int in = ::accept(listen_, nullptr, nullptr);
            if (in < 0) continue;
            int out = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(target_));
            if (::connect(out, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(in);
                ::close(out);
                continue;
            }
            int one = 1;
            ::setsockopt(in, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ::setsockopt(out, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fds_.push_back(in);
            fds_.push_back(out);
            pumps_.emplace_back([this, in, out] { pump(in, out); });
            pumps_.emplace_back([this, in, out] { pump(out, in); });
        }
    }

    // Reads from `from` and writes each chunk to `to` once it is `delay_` old.
    void pump(int from, int to) {
        struct Chunk {
            Clock::time_point due;
            std::string bytes;
        };
        std::deque<Chunk> held;
        bool eof = false;
        while (!stop_) {
            const auto now = Clock::now();
            // One fixed delay on a steady clock keeps due times in arrival order, so checking the
            // front is enough.
            while (!held.empty() && held.front().due <= now) {
                const std::string& b = held.front().bytes;
                size_t sent = 0;
                while (sent < b.size()) {
                    ssize_t n = ::send(to, b.data() + sent, b.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) return;
                    sent += static_cast<size_t>(n);
                }
                forwarded_ += b.size();
                held.pop_front();
            }
            if (eof && held.empty()) {
                ::shutdown(to, SHUT_WR);
                return;
            }
            int wait = 50;
            if (!held.empty()) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(held.front().due - now).count();
                // Sleeps until the front chunk is due, within 1 to 50 ms: 120 left gives 50, 30
                // gives 30, and 0.4 truncates to 0 but gives 1, avoiding a spin.
                wait = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(left, 50)));
            }
            // A socket at its end always polls as readable, so polling it here would return at
            // once.
            if (eof) {
                std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                continue;
            }
            pollfd p{from, POLLIN, 0};
            if (::poll(&p, 1, wait) <= 0) continue;
            char buf[65536];
            ssize_t n = ::recv(from, buf, sizeof buf, 0);
            if (n <= 0) {
                eof = true;
                continue;
            }
            // Delays overlap rather than add up: with 100 ms, chunks read at 0 and 10 leave at
            // about 100 and 110.
            held.push_back({Clock::now() + delay_, std::string(buf, static_cast<size_t>(n))});
        }
    }

    int target_;
    std::chrono::milliseconds delay_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> forwarded_{0};
    std::thread acceptor_;
    std::vector<std::thread> pumps_;
    std::vector<int> fds_;
};

}  // namespace faults
