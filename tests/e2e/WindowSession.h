#pragma once
// One real-window session: a virtual X display (Xvfb, with openbox when installed so that the
// window can go full screen), a fresh zem-server and the client in a window. The client follows
// a command file; each command written there is answered in the client's log ("done N" or
// "failed N"), so the test asks where things are, clicks and types with xdotool, and asks again.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ServerProcess.h"

namespace e2e {

using zemtest::findProgram;
using zemtest::Process;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    // Lies wholly inside a window of that size.
    bool inside(int width, int height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
};

class WindowSession {
public:
    // What a command got back: whether it was done, and the client's lines reported with it.
    struct Reply {
        bool done = false;
        std::vector<std::string> lines;
    };

    // "" when the tools are there, else why the real-window run cannot happen.
    static std::string missingTools();

    explicit WindowSession(const std::filesystem::path& dir);
    ~WindowSession();

    // Display, window manager, server and client; false (with why()) when one did not come up.
    bool start(int width, int height);
    const std::string& why() const { return why_; }
    bool hasWindowManager() const { return wm_ != nullptr; }

    // Writes one script command and waits for its answer.
    Reply send(const std::string& command) { return await(post(command)); }
    // Writes a command without waiting (its number returned): a wait that must already run when
    // the next click lands, such as the action bar going away as the click takes.
    // Returns once the client has begun it.
    int post(const std::string& command);
    Reply await(int number);
    // The rectangle of the first shown of "A|B|..." within seconds (the name found in *found).
    std::optional<Rect> locate(const std::string& what, double seconds, std::string* found = nullptr);
    // As locate, once the element has stopped moving (an entrance or a slide has ended).
    std::optional<Rect> locateStill(const std::string& what, double seconds, std::string* found = nullptr);
    bool waitScene(const std::string& scene, double seconds);
    bool waitText(const std::string& text, double seconds);
    bool waitGone(const std::string& what, double seconds);
    // The shown texts inside an element, joined by " | "; nullopt when it is not shown.
    std::optional<std::string> texts(const std::string& name, double seconds = 0);
    // Waits that many milliseconds of the client's time (used only to let a value settle).
    void pause(int ms);

    // Mouse and keyboard through the X server.
    bool click(const Rect& r);
    bool key(const std::string& keysym);
    bool typeText(const std::string& text);
    // The key pressed that many times.
    bool keys(const std::string& keysym, int times);
    bool resize(int width, int height);
    // The window's size as the X server has it.
    std::optional<std::pair<int, int>> windowSize();
    // A picture of the window into the shots folder, checked for its size and that it is not blank;
    // "" when fine, else what is wrong.
    std::string shot(const std::string& name, int width, int height);

    // Ends the client with the status it quit with (or -1 on time-out).
    int quit(int timeoutMs);
    // A picture of the window for a failed run; the client's crash reports copied beside the
    // screenshots (their new paths returned).
    std::vector<std::filesystem::path> keepEvidence(bool failed);
    const std::string& clientLog() const { return log_; }
    std::filesystem::path shots() const;

private:
    bool x(const std::vector<std::string>& args, std::string* out = nullptr);
    bool readClient(int timeoutMs);
    bool startDisplay();

    std::filesystem::path dir_;
    std::string why_, xvfb_, xdotool_, importer_, openbox_, displayName_, window_;
    std::unique_ptr<Process> display_, wm_, client_;
    std::unique_ptr<zemtest::ServerProcess> server_;
    int clientErr_ = -1;
    int sent_ = 0;
    std::vector<double> within_;  // the time-out of each command written, by number
    std::string log_;
    size_t scanned_ = 0;
};

}  // namespace e2e
