#pragma once
#include <optional>
#include <string>
#include <vector>

// One line of a client script.
struct ScriptCommand {
    enum class Op {
        WaitScene,
        WaitText,
        Tap,
        Locate,
        Texts,
        WaitSize,
        WaitGone,
        Type,
        Key,
        Wait,
        Screenshot,
        AssertText,
        AssertNoText,
        FitCheck,
        Follow,
        Quit
    };
    Op op;
    std::string arg;        // scene id, text, label or name, file, key name
    int64_t ms = 0;         // wait time, or the time-out of a waiting command
    int status = 0;         // quit status
    int line = 0;           // line number in the file, from 1
    bool followed = false;  // read from a followed file: reports done/failed, a failure does not end the run
    std::string error;      // a followed line that does not parse: it fails in its turn
};

// The script language: one command per line, "#" starts a comment line, blank lines are skipped.
// Arguments run to the end of the line; a waiting command may end in "within SECONDS".
// "follow FILE" takes the rest of the script from FILE as lines are appended to it, so that a test
// outside the client can drive it step by step (see ScriptHarness).
class Script {
public:
    // Parses the text; nullopt with "line N: reason" in error on a bad line.
    static std::optional<std::vector<ScriptCommand>> parse(const std::string& text, std::string& error);
    static std::optional<std::vector<ScriptCommand>> load(const std::string& file, std::string& error);
    // The time-out of a waiting command without "within".
    static constexpr int64_t kDefaultTimeoutMs = 15000;
};
