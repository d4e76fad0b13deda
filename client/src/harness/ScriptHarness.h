#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Geometry.h"
#include "harness/Script.h"

namespace zem {
class Container;
class DisplayObject;
class Stage;
}  // namespace zem

// Runs a script against the live client, one step per frame: it looks for scenes and shown
// texts, taps elements through the stage's touch input, types through its text input, waits,
// takes screenshots and quits with a status. A failed wait or assertion logs the line and quits
// with status 1.
//
// After "follow FILE" the harness reads further commands from FILE as they are appended (a test
// in another process writes them one at a time). Each followed command ends with a log line
// "done N" or "failed N" (N: its line in FILE, the reason logged just before), and a failure does
// not end the run: the writer decides what comes next. Only "quit" ends it. "begin N" is logged
// when a followed command starts.
class ScriptHarness {
public:
    struct Host {
        std::shared_ptr<zem::Stage> stage;
        std::function<int64_t()> nowMs;                         // real time
        std::function<bool(const std::string& id)> sceneShown;  // a live scene of that id
        std::function<bool(const std::string& file)> saveFrame;
        std::function<void(int status)> quit;
        std::function<void(const std::string&)> log;
    };

    ScriptHarness(std::vector<ScriptCommand> commands, Host host);

    // Moves the script on; call once per frame.
    void step();
    bool finished() const { return finished_; }
    // The current command only lets time pass (a plain "wait" of a script that follows no file):
    // nothing is looked for until it ends, so the loop may rest meanwhile.
    bool resting() const;
    int status() const { return status_; }

    // A shown text field whose text holds text (all of it when exact), depth first from root.
    static std::shared_ptr<zem::DisplayObject> findText(const zem::Container& root, const std::string& text,
                                                        bool exact);
    // The name that stands for the close button of the popup on top.
    static constexpr const char* kPopupClose = "popup-close";
    // A shown element named name, else a shown text field whose whole text is name.
    static std::shared_ptr<zem::DisplayObject> findTappable(const zem::Container& root, const std::string& name);
    // Visible with all its ancestors, and not fully transparent.
    static bool isShown(const zem::DisplayObject& object);

private:
    void finish(int status);
    // Whether a touch at (x, y) on the stage lands on the target (or on what holds it).
    static bool reaches(zem::Stage& stage, const zem::DisplayObject& target, float x, float y);
    void fail(const ScriptCommand& c, const std::string& why);
    // True when the command is done (or has failed).
    bool run(const ScriptCommand& c);
    // Appends the complete lines written to the followed file since the last frame.
    void readFollowed();

    std::vector<ScriptCommand> commands_;
    Host host_;
    size_t next_ = 0;
    int64_t started_ = -1;  // when the current command began
    bool touching_ = false;
    zem::Rect tapRect_{};  // where the element to tap was last frame
    bool shotFramePassed_ = false;
    float touchX_ = 0, touchY_ = 0;
    bool finished_ = false;
    bool failed_ = false;  // the current command failed
    int status_ = 0;
    std::ifstream followed_;
    std::string followedPart_;  // a line still being written
    int followedLines_ = 0;
};
