/*
 * Turns script text into a list of commands, so that a bad line is reported before any command
 * runs. load() reads the whole file and hands it to parse(), which takes each line through the
 * same path: trim it, split off the first word, look that up in a table, then check the argument
 * by the kind of command. The first bad line ends the parse with no list at all. ScriptHarness
 * uses load-time lists and also calls parse() on single lines of a followed file.
 */
#include "harness/Script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The whole string must be consumed, so "5" and "2.5" pass while "5s" fails. Negative numbers and
// NaN fail the last comparison.
bool readNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && out >= 0;
}

// Splits "TEXT within 5" into the text and the time-out.
bool splitWithin(std::string& arg, int64_t& ms) {
    // The last " within " counts and 8 is its length: "Lobby within 2.5" becomes "Lobby" with 2500
    // ms. When something other than a number follows, the line is rejected rather than taken as
    // plain text.
    ms = Script::kDefaultTimeoutMs;
    auto at = arg.rfind(" within ");
    if (at == std::string::npos) return true;
    double seconds = 0;
    if (!readNumber(trim(arg.substr(at + 8)), seconds)) return false;
    ms = static_cast<int64_t>(seconds * 1000);
    arg = trim(arg.substr(0, at));
    return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::parse(const std::string& text, std::string& error) {
    using Op = ScriptCommand::Op;
    struct Word {
        const char* name;
        Op op;
        bool needsArg, waits;
    };
    // A command with waits set gets its time-out from splitWithin(); for the others " within 5"
    // stays part of the argument, as in text to type.
    static const Word words[] = {
        {"wait-scene", Op::WaitScene, true, true},
        {"wait-text", Op::WaitText, true, true},
        {"tap", Op::Tap, true, true},
        {"locate", Op::Locate, true, true},
        {"texts", Op::Texts, true, true},
        {"follow", Op::Follow, true, false},
        {"wait-size", Op::WaitSize, true, true},
        {"wait-gone", Op::WaitGone, true, true},
        {"type", Op::Type, true, false},
        {"key", Op::Key, true, false},
        {"wait", Op::Wait, true, false},
        {"screenshot", Op::Screenshot, true, false},
        {"assert-text", Op::AssertText, true, false},
        {"assert-no-text", Op::AssertNoText, true, false},
        {"fit-check", Op::FitCheck, false, false},
        {"quit", Op::Quit, false, false},
    };
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        // ScriptHarness::readFollowed() cuts this prefix off at the first colon and the space
        // after it, so the format must stay.
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Trimming also drops the "\r" of files with CRLF line ends, which load() lets through by
        // reading in binary.
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string arg = space == std::string::npos ? "" : trim(line.substr(space + 1));
        const Word* w = nullptr;
        for (const auto& candidate : words)
            if (word == candidate.name) w = &candidate;
        if (!w) return fail("unknown command '" + word + "'");
        ScriptCommand c{w->op, "", 0, 0, lineNo, false, ""};
        if (w->waits && !splitWithin(arg, c.ms)) return fail("'within' wants a number of seconds");
        if (w->needsArg && arg.empty()) return fail(word + " needs an argument");
        // This argument is in milliseconds, unlike the seconds after "within": "wait 500" is half
        // a second.
        if (w->op == Op::Wait) {
            double ms = 0;
            if (!readNumber(arg, ms)) return fail("wait wants milliseconds");
            c.ms = static_cast<int64_t>(ms);
        } else if (w->op == Op::Quit) {
            // A bare "quit" keeps status 0.
            if (!arg.empty()) {
                char* end = nullptr;
                long v = std::strtol(arg.c_str(), &end, 10);
                if (!end || *end != 0 || v < 0 || v > 255) return fail("quit wants a status from 0 to 255");
                c.status = static_cast<int>(v);
            }
        } else if (w->op == Op::WaitSize) {
            int width = 0, height = 0;
            char tail = 0;
            // The extra %c catches trailing text: "800x600" fills two fields, "800x600px" three,
            // and is refused.
            if (std::sscanf(arg.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0)
                return fail("wait-size wants WIDTHxHEIGHT");
            c.arg = arg;
        } else if (w->op == Op::Key) {
            // ScriptHarness::run() treats any name it does not match as escape, so unknown names
            // have to stop here.
            static const char* keys[] = {"enter", "tab", "backspace", "escape"};
            bool known = false;
            for (const char* k : keys) known = known || arg == k;
            if (!known) return fail("key is enter, tab, backspace or escape");
            c.arg = arg;
        } else {
            c.arg = arg;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> Script::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream body;
    body << in.rdbuf();
    return parse(body.str(), error);
}
