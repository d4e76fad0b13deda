/*
 * Turns the command line into an AppOptions value, or into an error text when an argument is not
 * accepted. parse first splits an argument into a name and a value, then checks and stores it by
 * name, and stops at the first mistake. Values are checked for form only: no file is opened and no
 * address is contacted. A repeated option overwrites the earlier one, except --page, which adds
 * up.
 */
#include "AppOptions.h"

#include <cstdio>

namespace {

bool parseSize(const std::string& s, int& w, int& h) {
    // The fourth conversion is there to fail: "1024x768" fills three fields, "1024x768p" fills
    // four and "1024x" only two, so both of the latter are refused. w and h are written only once
    // everything has passed.
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// rfind with position 0 tests for a prefix. The comparison is case-sensitive and looks at nothing
// after the scheme.
bool isWebBase(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// The size named in this text repeats the initial width and height in AppOptions, so the two have
// to change together.
const char* AppOptions::usage() {
    return "Usage: zempoker [options]\n"
           "  --config-base URL   configuration server, ending in /cfg/ (default: the build setting)\n"
           "  --target NAME       android, ios or web (default: the build setting)\n"
           "  --headless          draw offscreen with the software renderer, no window\n"
           "  --size WxH          window or offscreen size in pixels (default 1024x768)\n"
           "  --page KEY=VALUE    a parameter of the hosting page (repeatable; zemCfg=URL sets the\n"
           "                      configuration address and the web target)\n"
           "  --script FILE       drive the client with a script (see client/README.md)\n"
           "  --screenshot FILE   write the last frame as PNG when the client exits\n"
           "  --assets DIR        the folder with the art set, manifests and language file\n"
           "  --demo NAME         instead of the game, the display or framework demo\n"
           "  --form [URL]        instead of the game, the UI kit's form (SEND posts it to URL)\n"
           "  --help              show this text\n";
}

// --help only sets a flag and reading goes on, so a bad argument after it still gives an error.
// argv[0], the program's name, is skipped.
std::optional<AppOptions> AppOptions::parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        // "--name=value" and "--name value" both work for the options that take a value.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The split is at the first "=", so "--page=a=b" becomes the option --page with the
            // value "a=b".
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            if (arg == "--headless" || arg == "--help") {
                error = arg + " takes no value";
                return std::nullopt;
            }
        } else if (arg != "--headless" && arg != "--help" && arg != "-h" && arg.rfind("--", 0) == 0) {
            // An option that takes no value must be listed in the condition above, or it would
            // swallow the argument after it.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = argv[++i];
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--config-base") {
            if (!isWebBase(value)) {
                error = "--config-base wants an http:// or https:// address";
                return std::nullopt;
            }
            o.configBase = value;
            if (o.configBase.back() != '/') o.configBase += '/';
        } else if (arg == "--target") {
            // An empty value is refused too, so an empty target keeps meaning the build setting.
            if (value != "android" && value != "ios" && value != "web") {
                error = "--target is android, ios or web";
                return std::nullopt;
            }
            o.target = value;
        } else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height)) {
                error = "--size wants WxH, e.g. 1024x768";
                return std::nullopt;
            }
        } else if (arg == "--page") {
            auto eq = value.find('=');
            // A key is required but its value may be empty: "a=" is stored as "a" with "".
            // Repeated keys are all kept, in the order given.
            if (eq == std::string::npos || eq == 0) {
                error = "--page wants KEY=VALUE";
                return std::nullopt;
            }
            o.page.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (arg == "--script") {
            o.script = value;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--assets") {
            o.assets = value;
        } else {
            // Bare words and single-dash arguments other than -h end here as well, since they were
            // given no value above.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return o;
}
