// zem-load: N simulated people on a zem-server over loopback. Each logs in as a guest, quick-plays
// into a table, acts within its turn with the token of the latest turn reply, chats now and then,
// and leaves and comes back. Prints p50/p99 action-to-reply latency, error replies and the
// server's RSS and CPU (from /proc of --pid).
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Totals that every Person updates through a reference. They need no lock because one thread runs
// all the handlers.
struct Stats {
    std::vector<double> latencyMs;
    std::map<std::string, int> errors;
    // connected counts finished WebSocket handshakes, not accepted logins; lost counts connections
    // that failed or ended before stop().
    int actions = 0, chats = 0, rejoins = 0, connected = 0, lost = 0;
};

// One simulated player, driven by what the server sends: read() passes replies to onReply(), which
// plans a step with later(), which in turn sends a command through xt(). Each pending operation
// holds a shared pointer to the object and so keeps it alive. The object must therefore be owned
// by a shared_ptr before start() is called.
class Person : public std::enable_shared_from_this<Person> {
public:
    Person(asio::io_context& io, tcp::endpoint ep, Stats& st, unsigned seed)
        : ws_(io), timer_(io), ep_(ep), st_(st), rng_(seed) {}
    // Connect, handshake and login follow each other through nested handlers, and reading starts
    // once the login is queued.
    void start() {
        auto self = shared_from_this();
        beast::get_lowest_layer(ws_).async_connect(ep_, [self](beast::error_code ec) {
            if (ec) return self->gone();
            self->ws_.async_handshake("127.0.0.1", "/zone", [self](beast::error_code ec2) {
                if (ec2) return self->gone();
                ++self->st_.connected;
                self->send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
                self->read();
            });
        });
    }
    void stop() {
        // Set before the socket closes, so the aborted handlers that reach gone() do not count as
        // lost.
        stopped_ = true;
        timer_.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // A dropped connection can fail both the read and the write; the flag makes it count once.
    void gone() {
        if (!stopped_) ++st_.lost;
        stopped_ = true;
    }
    // The stream allows one write at a time. A size of 1 means that the queue was empty and
    // nothing is being written; otherwise the running write's handler picks up the new message.
    void send(const nlohmann::json& j) {
        queue_.push_back(j.dump());
        if (queue_.size() == 1) flush();
    }
    void flush() {
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, size_t) {
            if (ec) return self->gone();
            // The message leaves the queue only after its write completes, so a non-empty queue
            // also marks a write in progress.
            self->queue_.erase(self->queue_.begin());
            if (!self->queue_.empty()) self->flush();
        });
    }
    void xt(const std::string& cmd, std::vector<std::string> p = {}) {
        send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}});
    }
    // Each person has one timer, and setting a new expiry cancels the wait before it. A newly
    // planned step thus replaces one still waiting, whose handler gets an error and does nothing.
    // The stopped_ test covers a handler already due when stop() ran.
    void later(int ms, std::function<void()> fn) {
        timer_.expires_after(std::chrono::milliseconds(ms));
        auto self = shared_from_this();
        timer_.async_wait([self, fn = std::move(fn)](beast::error_code ec) {
            if (!ec && !self->stopped_) fn();
        });
    }
    void read() {
        auto self = shared_from_this();
        ws_.async_read(buf_, [self](beast::error_code ec, size_t) {
            if (ec) return self->gone();
            // With exceptions turned off, bad JSON gives a discarded value that fails the
            // is_object() test and is skipped.
            auto j = nlohmann::json::parse(beast::buffers_to_string(self->buf_.data()), nullptr, false);
            // async_read appends to the buffer, so the old message has to be removed before the
            // next read.
            self->buf_.consume(self->buf_.size());
            if (j.is_object() && j.value("c", "") == "xt") self->onReply(j["p"]);
            self->read();
        });
    }
    void onReply(const nlohmann::json& p) {
        std::vector<std::string> v;
        // The values start at index 3; p[0] is the reply code. All the indexes into v below count
        // from there.
        for (size_t k = 3; k < p.size(); ++k) v.push_back(p[k].get<std::string>());
        const std::string code = p[0].get<std::string>();
        if (code == "MX00") return xt("RX01");
        if (code == "MC01") {
            ++st_.errors[v.size() > 1 ? v[0] + "/" + v[1] : "?"];
            return;
        }
        if (code == "M005") return later(pick(200, 1500), [this] { xt("R004"); });
        // Acts only after this person's own R008, which left_ records. The rejoin is counted here,
        // before the delayed R004 is sent.
        if (code == "M035" && left_) {
            left_ = false;
            ++st_.rejoins;
            return later(pick(500, 3000), [this] { xt("R004"); });
        }
        if (code == "M009" && v.size() > 1) {
            seat_ = std::atoi(v[1].c_str());
            return;
        }
        if (code == "MG01") {  // the deal: dealer, then per seat its chips (and the forced bet when dealt in)
            // A seat with "-1" takes one value and any other seat takes two, so the inner ++k
            // skips the second. For 3, -1, 500, 10, 800, 0 the count is 2.
            dealt_ = 0;
            for (size_t k = 1; k < v.size() && dealt_ < 10; ++k)
                if (v[k] != "-1") ++dealt_, ++k;
            return;
        }
        // The first of these codes after an action closes its measurement, and clearing acted_
        // keeps later ones from adding a second sample.
        if ((code == "MG03" || code == "MG04" || code == "MG10") && acted_) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - actedAt_).count();
            st_.latencyMs.push_back(ms);
            if (ms > 1000 && getenv("ZEM_LOAD_DEBUG"))
                std::fprintf(stderr, "slow %s -> %s %.0f ms\n", lastCmd_.c_str(), code.c_str(), ms);
            acted_ = false;
        }
        if (code == "MG10" && pick(1, 5) == 1 && seat_ > 0) {  // now and then leave, then come back
            left_ = true;
            // With no seat, turn replies are ignored until M009 gives a new one.
            seat_ = 0;
            return later(pick(500, 2000), [this] { xt("R008"); });
        }
        if ((code == "MG02" || code == "MG03" || code == "MG04") && v.size() >= 9) {
            int token = std::atoi(v[0].c_str()), turn = std::atoi(v[1].c_str()), seconds = std::atoi(v[2].c_str());
            // Turns of other seats are ignored, as are all turns while this person has no seat.
            if (turn != seat_ || seat_ == 0) return;
            // The last six values: three button codes, the amount to call, the smallest and largest bet.
            int b1 = std::atoi(v[v.size() - 6].c_str());
            std::string t = std::to_string(token);
            // A first button code of 0 gives RG03, 1 gives RG02 or, one time in six, RG01, and
            // other values give RG06.
            std::string cmd = b1 == 0 ? "RG03" : b1 == 1 ? (pick(1, 6) == 1 ? "RG01" : "RG02") : "RG06";
            // A person sees the turn only after the table has shown the step: one second for an
            // action, three when new board cards come, the cards flying for the first turn.
            bool newCards = code == "MG03" || (code == "MG04" && v.size() > 8 && !v[8].empty());
            // Six hands dealt make 6 * 2 * 240 = 2880 ms before the first turn counts as seen.
            int shown = code == "MG02" ? dealt_ * 2 * 240 : newCards ? 3000 : 1000;
            // A 15-second turn after a plain action gives 1000 + 300..5000 ms. The floor of 400
            // keeps the upper bound above the lower one when seconds is very small.
            int think = shown + pick(300, std::max(400, seconds * 1000 / 3));
            // The command and token are copied because the locals are gone when the timer fires.
            later(think, [this, cmd, t] {
                if (pick(1, 15) == 1) {
                    ++st_.chats;
                    xt("R007", {"nice hand " + std::to_string(pick(1, 99))});
                }
                xt(cmd, {t});
                ++st_.actions;
                // The clock starts once the command is handed to send(), so the latency includes
                // any wait in the queue and in this program's event loop.
                acted_ = true;
                lastCmd_ = cmd;
                actedAt_ = Clock::now();
            });
        }
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    tcp::endpoint ep_;
    Stats& st_;
    std::mt19937 rng_;
    beast::flat_buffer buf_;
    std::vector<std::string> queue_;
    int seat_ = 0, dealt_ = 0;
    bool acted_ = false, left_ = false, stopped_ = false;
    Clock::time_point actedAt_;
    std::string lastCmd_;
};

// RSS in MiB and CPU seconds of a process.
static bool sample(int pid, double& rssMb, double& cpuS) {
    std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(st)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or brackets, so the split
    // starts after the last one. That makes f[0] the third field of the stat line.
    auto close = s.rfind(')');
    if (close == std::string::npos) return false;
    std::vector<std::string> f;
    std::string w;
    for (char c : s.substr(close + 2)) {
        if (c == ' ') f.push_back(w), w.clear();
        else w += c;
    }
    // The highest index used is 21. Both outputs stay untouched when the function returns false.
    if (f.size() < 22) return false;
    // User and system time come in clock ticks: 250 + 50 ticks at 100 per second are 3 s.
    cpuS = (std::stod(f[11]) + std::stod(f[12])) / sysconf(_SC_CLK_TCK);
    // Resident memory is counted in pages: 512 pages of 4096 bytes are 2 MiB.
    rssMb = std::stod(f[21]) * sysconf(_SC_PAGESIZE) / 1048576.0;
    return true;
}

int main(int argc, char** argv) {
    int port = 0, clients = 200, seconds = 120, pid = 0;
    // Arguments are read in pairs; unknown names and an unpaired last argument are ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--port") port = v;
        else if (a == "--clients") clients = std::clamp(v, 1, 20000);  // one descriptor each
        else if (a == "--seconds") seconds = std::clamp(v, 1, 7200);
        else if (a == "--pid") pid = v;
    }
    if (port <= 0) {
        std::fprintf(stderr, "usage: zem-load --port P [--clients N] [--seconds S] [--pid SERVER_PID]\n");
        return 2;
    }
    asio::io_context io(1);
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    Stats st;
    std::vector<std::shared_ptr<Person>> people;
    asio::steady_timer ramp(io), tick(io);
    int started = 0;
    // Starts ten people every 50 ms instead of all at once: 200 clients take 20 batches, the last
    // about 950 ms after the first. The seed depends only on the index, so each person's random
    // sequence repeats between runs.
    std::function<void()> next = [&] {
        for (int k = 0; k < 10 && started < clients; ++k, ++started) {
            people.push_back(std::make_shared<Person>(io, ep, st, 1000u + started));
            people.back()->start();
        }
        if (started < clients) {
            ramp.expires_after(std::chrono::milliseconds(50));
            ramp.async_wait([&](beast::error_code ec) {
                if (!ec) next();
            });
        }
    };
    next();
    auto t0 = Clock::now();
    double cpu0 = 0, rss = 0;
    // Takes the starting CPU time, so the first report leaves out what the server used before the
    // run.
    if (pid) sample(pid, rss, cpu0);
    double lastCpu = cpu0;
    int elapsed = 0;
    std::function<void()> every = [&] {
        elapsed += 10;
        double cpu = 0;
        if (pid && sample(pid, rss, cpu)) {
            // CPU seconds over a 10-second interval times 10 give percent of one core: 5 s is 50%.
            std::printf("t=%4ds server rss %.1f MiB cpu %.0f%% actions %d\n", elapsed, rss, (cpu - lastCpu) * 10.0,
                        st.actions);
            lastCpu = cpu;
        }
        std::fflush(stdout);
        // The time is checked only on these ticks, so "--seconds 25" ends at about 30 s.
        if (Clock::now() - t0 >= std::chrono::seconds(seconds)) {
            // Everyone is stopped before the loop, so closing the sockets adds nothing to lost.
            for (auto& p : people) p->stop();
            io.stop();
            return;
        }
        tick.expires_after(std::chrono::seconds(10));
        tick.async_wait([&](beast::error_code ec) {
            if (!ec) every();
        });
    };
    tick.expires_after(std::chrono::seconds(10));
    tick.async_wait([&](beast::error_code ec) {
        if (!ec) every();
    });
    // All handlers run inside this call. The extra 30 seconds are an upper limit; normally
    // io.stop() ends it sooner.
    io.run_for(std::chrono::seconds(seconds + 30));

    auto& l = st.latencyMs;
    std::sort(l.begin(), l.end());
    // Picks one sorted sample without interpolation: for five samples p50 is index 2. The min
    // keeps the index within the list, and an empty list gives 0.
    auto pct = [&](double q) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<size_t>(q * l.size()))]; };
    std::printf("clients %d connected %d lost %d seconds %d actions %d chats %d rejoins %d\n", clients, st.connected,
                st.lost, seconds, st.actions, st.chats, st.rejoins);
    std::printf("action->reply latency ms: p50 %.1f p99 %.1f (n=%zu)\n", pct(0.50), pct(0.99), l.size());
    int errs = 0;
    for (auto& [k, n] : st.errors) std::printf("error %s: %d\n", k.c_str(), n), errs += n;
    std::printf("error replies %d\n", errs);
    return 0;
}
