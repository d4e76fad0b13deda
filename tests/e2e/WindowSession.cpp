/*
 * Runs the client as a separate process on a private X display and drives it over two channels:
 * script commands appended to commands.txt, and mouse and key events sent by xdotool. Answers
 * arrive on the client's stderr, which readClient gathers into log_; post and await both walk that
 * log from scanned_, so a line once passed is not seen again. start has to succeed first, because
 * it sets up the display name, command file, pipe and window id that the rest rely on. Queries
 * such as locate and waitText go through send, while outside tools go through x.
 */
#include "WindowSession.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "WindowShot.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace e2e {

namespace {

const std::string kClient = std::string(ZEM_BINARY_DIR) + "/client/src/zempoker";

// The seconds of a command's "within", else the script's default.
double withinSeconds(const std::string& command) {
    // The last " within " counts, so a text that itself holds the word does not confuse the
    // search. For "locate Play within 5" the match is at 11, and the number is read from 19, just
    // past the 8 characters of the marker.
    auto at = command.rfind(" within ");
    return at == std::string::npos ? 15.0 : std::atof(command.c_str() + at + 8);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> all;
    for (std::string w; in >> w;) all.push_back(w);
    return all;
}

}  // namespace

std::string WindowSession::missingTools() {
    // Only the first missing tool is reported. openbox and xprop are not asked for here, since
    // start can go on without either.
    if (findProgram("Xvfb").empty()) return "Xvfb is not installed (scripts/deps installs it): no real-window run";
    if (findProgram("xdotool").empty())
        return "xdotool is not installed (scripts/deps installs it): no real-window run";
    if (findProgram("import").empty()) return "ImageMagick's import is not installed (scripts/deps installs it)";
    if (!fs::exists(zemtest::ServerProcess::binary()) || !fs::exists(kClient))
        return "zem-server or zempoker is not built";
    return "";
}

WindowSession::WindowSession(const fs::path& dir) : dir_(dir) {
    xvfb_ = findProgram("Xvfb");
    xdotool_ = findProgram("xdotool");
    importer_ = findProgram("import");
    openbox_ = findProgram("openbox");
    // Clears what an earlier run left in the directory, so settings, data and old commands cannot
    // leak into this one. It must come before the directories are created.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config/zempoker");
    fs::create_directories(dir_ / "data");
    fs::create_directories(shots());
    std::ofstream(dir_ / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
}

WindowSession::~WindowSession() {
    // The client goes first, while its server and display still exist, and the display goes last
    // because the window manager uses it too. The error_code overloads keep a failed removal from
    // throwing out of a destructor; the command file and the default shots folder stay behind.
    if (client_) client_->stop();
    if (clientErr_ >= 0) ::close(clientErr_);
    client_.reset();
    server_.reset();
    wm_.reset();
    display_.reset();
    std::error_code ignored;
    fs::remove_all(dir_ / "config", ignored);
    fs::remove_all(dir_ / "data", ignored);
    fs::remove_all(dir_ / "server", ignored);
}

fs::path WindowSession::shots() const {
    // An empty variable counts as unset. A folder named this way can lie outside dir_, where the
    // constructor's clean-up does not reach it.
    const char* keep = std::getenv("ZEM_E2E_SHOTS");
    return keep && *keep ? fs::path(keep) : dir_ / "shots";
}

bool WindowSession::startDisplay() {
    // A free display number, chosen by the X server itself.
    int fds[2];
    // The X server inherits the write end and reports its number there. The parent closes its own
    // copy after the launch, so an X server that dies shows up as end-of-file instead of using up
    // the whole 20 seconds.
    if (::pipe(fds) != 0) return false;
    display_ =
        std::make_unique<Process>(std::vector<std::string>{xvfb_, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                           "1920x1200x24", "-nolisten", "tcp", "-noreset"},
                                  Process::Options{.keepFd = fds[1]});
    ::close(fds[1]);
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(20);
    // Read byte by byte up to the newline: "99" and a newline give the display name ":99".
    // End-of-file or the deadline with nothing read leaves number empty, which is the failure
    // case.
    while (Clock::now() < until) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return false;
    displayName_ = ":" + number;
    return true;
}

bool WindowSession::start(int width, int height) {
    // The order matters: the window manager and client need displayName_, and the client's command
    // line needs the server's port.
    if (!startDisplay()) {
        why_ = "Xvfb did not start";
        return false;
    }
    if (!openbox_.empty()) {
        // A window manager as on a desktop: full screen and window sizes are its business.
        wm_ = std::make_unique<Process>(std::vector<std::string>{openbox_, "--sm-disable"},
                                        Process::Options{.env = {"DISPLAY=" + displayName_}});
        // It is up once it has claimed the screen (the supporting-window property is set).
        const std::string xprop = findProgram("xprop");
        const auto until = Clock::now() + std::chrono::seconds(20);
        std::string out;
        // Without xprop there is no way to ask, so the loop is skipped. Running out of time is not
        // an error either; the start simply carries on.
        while (!xprop.empty() && Clock::now() < until) {
            if (x({xprop, "-root", "_NET_SUPPORTING_WM_CHECK"}, &out) && out.find("window id") != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    server_ = std::make_unique<zemtest::ServerProcess>(
        (dir_ / "server").string(), 0, std::vector<std::string>{"--no-pacing", "--sims", "60", "--dev-services"});
    if (server_->port() <= 0) {
        why_ = "zem-server did not start";
        return false;
    }
    const fs::path commands = dir_ / "commands.txt";
    // Creates the command file empty before the client is launched, so the path named by "follow"
    // already exists when the script is read.
    std::ofstream(commands).flush();
    const fs::path script = dir_ / "script.txt";
    std::ofstream(script) << "follow " << commands.string() << "\n";
    int fds[2];
    if (::pipe(fds) != 0) return false;
    client_ = std::make_unique<Process>(
        std::vector<std::string>{kClient, "--config-base",
                                 "http://127.0.0.1:" + std::to_string(server_->port()) + "/cfg/", "--size",
                                 std::to_string(width) + "x" + std::to_string(height), "--script", script.string()},
        Process::Options{
            .env = {"DISPLAY=" + displayName_, "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                    "XDG_DATA_HOME=" + (dir_ / "data").string(), "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"},
            .stderrFd = fds[1]});
    ::close(fds[1]);
    // Kept open for the whole session as the only source of answers. It is non-blocking so that a
    // read can never hang, and with the parent's write end closed, end-of-file means that no
    // process holds the client's stderr any more.
    clientErr_ = fds[0];
    ::fcntl(clientErr_, F_SETFL, O_NONBLOCK);
    std::string out;
    const auto until = Clock::now() + std::chrono::seconds(30);
    // The window appears some time after the process starts, so the search is repeated. Only
    // visible windows of the client's pid match, and the first line of the output is taken if
    // there are several.
    while (Clock::now() < until && window_.empty()) {
        if (x({xdotool_, "search", "--onlyvisible", "--pid", std::to_string(client_->pid())}, &out) && !out.empty())
            window_ = out.substr(0, out.find('\n'));
        else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (window_.empty()) {
        why_ = "no client window on " + displayName_;
        return false;
    }
    return true;
}

// False means end-of-file only; a time-out or a failed read gives true, so callers must keep a
// deadline of their own. One read may end in the middle of a line, which is why callers look for a
// newline before using the text.
bool WindowSession::readClient(int timeoutMs) {
    pollfd p{clientErr_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[4096];
    ssize_t n = ::read(clientErr_, buf, sizeof buf);
    if (n == 0) return false;  // the client has gone
    if (n > 0) log_.append(buf, static_cast<size_t>(n));
    return true;
}

int WindowSession::post(const std::string& command) {
    // Numbers start at 1 and must match the client's own count of commands, so each command has to
    // be a single line. The time-out of command n is stored at within_[n - 1].
    const int n = ++sent_;
    within_.push_back(withinSeconds(command));
    {
        // The inner scope closes the stream, which puts the line into the file before the wait
        // below starts.
        std::ofstream out(dir_ / "commands.txt", std::ios::app);
        out << command << "\n";
    }
    // Everything before it has been answered (commands run in order), so no reply is skipped here.
    const std::string begun = "[script] begin " + std::to_string(n);
    const auto until = Clock::now() + std::chrono::seconds(30);
    // Moves scanned_ past each line up to and including the "begin" line. Reply lines of an
    // earlier command would be passed over as well, so await a posted number before posting or
    // sending anything else. The number is returned even if "begin" never came; await then reports
    // the failure.
    while (Clock::now() < until) {
        auto nl = log_.find('\n', scanned_);
        if (nl == std::string::npos) {
            if (!readClient(50)) break;
            continue;
        }
        const bool found = log_.compare(scanned_, nl - scanned_, begun) == 0;
        scanned_ = nl + 1;
        if (found) break;
    }
    return n;
}

WindowSession::Reply WindowSession::await(int n) {
    Reply reply;
    // A number that was never posted, or a session without a client, gets an empty reply that is
    // not done.
    if (!client_ || clientErr_ < 0 || n < 1 || n > sent_) return reply;
    const std::string done = "[script] done " + std::to_string(n), failed = "[script] failed " + std::to_string(n);
    // The client's own time-out comes first; this one only catches a client that stopped answering.
    const auto until = Clock::now() + std::chrono::milliseconds(
                                          static_cast<int64_t>(within_[static_cast<size_t>(n - 1)] * 1000) + 30000);
    // For "within 5" the limit is 5000 + 30000 = 35000 ms; a command without "within" counts as 15
    // seconds and gets 45000 ms.
    while (Clock::now() < until) {
        auto nl = log_.find('\n', scanned_);
        if (nl == std::string::npos) {
            if (!readClient(50)) break;
            continue;
        }
        std::string line = log_.substr(scanned_, nl - scanned_);
        scanned_ = nl + 1;
        if (line.rfind("[script] ", 0) != 0) continue;
        // Whole lines are compared, so "done 1" is not mistaken for "done 12". Other script lines
        // are kept without their 9-character "[script] " prefix, and ordinary log output is
        // dropped.
        if (line == done || line == failed) {
            reply.done = line == done;
            return reply;
        }
        reply.lines.push_back(line.substr(9));
    }
    reply.lines.push_back("no answer to command " + std::to_string(n));
    return reply;
}

std::optional<Rect> WindowSession::locate(const std::string& what, double seconds, std::string* found) {
    std::ostringstream cmd;
    cmd << "locate " << what << " within " << seconds;
    Reply r = send(cmd.str());
    if (!r.done) return std::nullopt;
    // "rect Play Now 10 20 300 40" splits into six words after "rect ": the first two form the
    // name "Play Now", the last four the rectangle. A line with fewer than five words has no name
    // or lacks a number, and is passed over.
    for (const auto& line : r.lines) {
        if (line.rfind("rect ", 0) != 0) continue;
        // The name may hold spaces: the four numbers are the last four words.
        auto all = words(line.substr(5));
        if (all.size() < 5) continue;
        const size_t k = all.size();
        if (found) {
            found->clear();
            for (size_t i = 0; i + 4 < k; ++i) *found += (i ? " " : "") + all[i];
        }
        return Rect{std::stoi(all[k - 4]), std::stoi(all[k - 3]), std::stoi(all[k - 2]), std::stoi(all[k - 1])};
    }
    return std::nullopt;
}

std::optional<Rect> WindowSession::locateStill(const std::string& what, double seconds, std::string* found) {
    auto last = locate(what, seconds, found);
    // Two reports a few frames apart that agree: it stands.
    for (int i = 0; last && i < 100; ++i) {
        pause(100);
        auto now = locate(what, seconds, found);
        if (!now || *now == *last) return now;
        last = now;
    }
    return last;
}

bool WindowSession::waitScene(const std::string& scene, double seconds) {
    std::ostringstream cmd;
    cmd << "wait-scene " << scene << " within " << seconds;
    // True only for a "done" answer. A "failed" one and a client that stopped answering both give
    // false, here and in the two waits below.
    return send(cmd.str()).done;
}

bool WindowSession::waitText(const std::string& text, double seconds) {
    std::ostringstream cmd;
    cmd << "wait-text " << text << " within " << seconds;
    return send(cmd.str()).done;
}

bool WindowSession::waitGone(const std::string& what, double seconds) {
    std::ostringstream cmd;
    cmd << "wait-gone " << what << " within " << seconds;
    return send(cmd.str()).done;
}

std::optional<std::string> WindowSession::texts(const std::string& name, double seconds) {
    std::ostringstream cmd;
    cmd << "texts " << name << " within " << seconds;
    Reply r = send(cmd.str());
    if (!r.done) return std::nullopt;
    const std::string head = "texts " + name + ": ";
    for (const auto& line : r.lines)
        if (line.rfind(head, 0) == 0) return line.substr(head.size());
    // Done but with no matching line means the element is shown without text, which callers can
    // tell apart from nullopt.
    return std::string();
}

// Carries no "within", so await gives up after 45 seconds; keep pauses well below that.
void WindowSession::pause(int ms) { send("wait " + std::to_string(ms)); }

// Runs one program on the session's display and is true only if it exits with 0. Whatever it
// printed is stored in *out even when it fails, so check the result before using the text.
bool WindowSession::x(const std::vector<std::string>& args, std::string* out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    Process p(args, Process::Options{.env = {"DISPLAY=" + displayName_}, .stdoutFd = fds[1]});
    ::close(fds[1]);
    std::string text;
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        pollfd pf{fds[0], POLLIN, 0};
        if (::poll(&pf, 1, 50) <= 0) {
            // Once the program has exited and nothing is left to read, the loop ends even if some
            // other process still holds the pipe open.
            if (p.wait(std::chrono::milliseconds(0)) >= 0) break;
            continue;
        }
        char buf[256];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (out) *out = text;
    return p.wait(std::chrono::seconds(10)) == 0;
}

bool WindowSession::click(const Rect& r) {
    // Coordinates are relative to the window, as locate reports them: a rectangle 10, 20, 300, 40
    // is clicked at 160, 40. If the move fails no click is sent, so it cannot land on the wrong
    // place.
    return x({xdotool_, "mousemove", "--window", window_, std::to_string(r.cx()), std::to_string(r.cy())}) &&
           x({xdotool_, "click", "1"});
}

bool WindowSession::key(const std::string& keysym) {
    // windowactivate asks the window manager for the focus and needs one running; windowfocus sets
    // it directly in the X server. --sync waits for the change, so the key does not go to another
    // window.
    if (!x({xdotool_, wm_ ? "windowactivate" : "windowfocus", "--sync", window_})) return false;
    // Held for a moment, as a finger would, so that no frame misses it.
    if (!x({xdotool_, "keydown", keysym})) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return x({xdotool_, "keyup", keysym});
}

bool WindowSession::typeText(const std::string& text) {
    return x({xdotool_, wm_ ? "windowactivate" : "windowfocus", "--sync", window_}) &&
           x({xdotool_, "type", "--delay", "40", text});
}

bool WindowSession::keys(const std::string& keysym, int times) {
    return x({xdotool_, wm_ ? "windowactivate" : "windowfocus", "--sync", window_}) &&
           x({xdotool_, "key", "--delay", "20", "--repeat", std::to_string(times), keysym});
}

bool WindowSession::resize(int width, int height) {
    return x({xdotool_, "windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
}

std::optional<std::pair<int, int>> WindowSession::windowSize() {
    std::string out;
    // The --shell form prints lines such as WIDTH=1280. A size that is missing or not a number
    // stays 0 and ends as nullopt.
    if (!x({xdotool_, "getwindowgeometry", "--shell", window_}, &out)) return std::nullopt;
    int w = 0, h = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
    }
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

std::string WindowSession::shot(const std::string& name, int width, int height) {
    const fs::path file = shots() / (name + ".png");
    // The checks run from the file to its content, and the first problem is returned. The picture
    // stays in the folder even when its size or colours are wrong, so it can be looked at.
    if (!x({importer_, "-window", window_, file.string()})) return "import failed for " + name;
    WindowShot picture(file.string());
    if (!picture.loaded()) return "cannot read " + file.string();
    std::fprintf(stderr, "e2e: screenshot %s\n", file.c_str());
    if (picture.width() != width || picture.height() != height)
        return name + " is " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + ", not " +
               std::to_string(width) + "x" + std::to_string(height);
    // A picture needs at least 51 different colours to pass.
    if (picture.distinctColours() <= 50) return name + " looks blank";
    return "";
}

int WindowSession::quit(int timeoutMs) {
    if (!client_) return -1;
    // Written directly instead of through post, so it takes no number and no "begin" is waited
    // for.
    std::ofstream(dir_ / "commands.txt", std::ios::app) << "quit 0\n";
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Stays negative while the client runs. The log is read during the wait, so a client with much
    // to print cannot block on a full pipe and miss its exit.
    int status = -1;
    while (Clock::now() < until && (status = client_->wait(std::chrono::milliseconds(0))) < 0) readClient(50);
    // Collects what the client printed last, until end-of-file or until nothing more is pending.
    while (clientErr_ >= 0 && readClient(100)) {
        pollfd p{clientErr_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) break;
    }
    return status;
}

std::vector<fs::path> WindowSession::keepEvidence(bool failed) {
    std::vector<fs::path> crashes;
    // The picture needs a live window, so it is taken before the client is stopped, and the log is
    // drained only after that so that its last lines are included.
    if (failed && client_ && client_->wait(std::chrono::milliseconds(0)) < 0 && !window_.empty())
        x({importer_, "-window", window_, (shots() / "failure.png").string()});
    if (client_ && client_->wait(std::chrono::milliseconds(0)) < 0) client_->stop();
    while (clientErr_ >= 0 && readClient(100)) {
        pollfd p{clientErr_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) break;
    }
    std::error_code ignored;
    // Call this before the session is destroyed, because the destructor removes the data folder.
    // Only reports that were really copied are listed, and one with the same name in the shots
    // folder is overwritten.
    if (fs::exists(dir_ / "data/zempoker/crash"))
        for (const auto& f : fs::directory_iterator(dir_ / "data/zempoker/crash", ignored))
            if (fs::copy_file(f.path(), shots() / f.path().filename(), fs::copy_options::overwrite_existing, ignored))
                crashes.push_back(shots() / f.path().filename());
    return crashes;
}

}  // namespace e2e
