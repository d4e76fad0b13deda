/*
 * Turns the program's arguments into a filled set of options, or into no options and a reason. The
 * loop takes one option at a time: flags that stand alone come first, then the next argument is
 * taken as the value, checked and stored over the default. Numbers pass through one helper that
 * joins strict integer reading with a range. The first bad option ends the reading, and the
 * half-filled options are dropped with it.
 */
#include "ServerOptions.h"

#include "Integer.h"

namespace zem::server {

namespace {
// Both bounds are allowed values, and `out` is written only on success, so a refused text leaves
// the default in place. With 0..65535, "8080" passes, "65536" and "-1" parse but fall outside the
// range, and "080" is already refused by parseInteger.
bool number(const std::string& s, int& out, int lo, int hi) {
    const auto v = parseInteger<int>(s);
    if (!v || *v < lo || *v > hi) return false;
    out = *v;
    return true;
}
}  // namespace

// The defaults in this text are typed by hand; a changed initializer in ServerOptions needs the
// same change here.
const char* ServerOptions::usage() {
    return "usage: zem-server [--listen HOST:PORT] [--data DIR] [--sims N]\n"
           "       zem-server --simulate TABLES --hands N [--data DIR]\n"
           "  --listen HOST:PORT  address to serve (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --data DIR          database and server files (default ./zem-data)\n"
           "  --items DIR         pictures served under /items/ and /cdn/ (default: the build's art set)\n"
           "  --sims N            simulated players that keep tables lively (default 150)\n"
           "  --fb-test-user NAME the development Facebook's test user (default \"Dana Tester\")\n"
           "  --web DIR           serve the browser build from DIR under /web/, with its hosting page\n"
           "  --frame-ancestors SOURCES\n"
           "                      the pages that may show /web/ in a frame, as a CSP source list\n"
           "                      (default \"'self' https://apps.facebook.com\", the canvas host)\n"
           "  --dev-services      serve the development store, Facebook, page hooks and /admin/\n"
           "                      (free chips and sign-ins: for a developer's own machine)\n"
           "  --max-connections-per-address N\n"
           "                      open connections one address may hold (default 64)\n"
           "  --new-accounts-per-minute N\n"
           "                      new guests and registrations one address may open a minute\n"
           "                      (default 10; 0: no limit)\n"
           "  --xp-scale N        multiply the experience of every hand by N, for quick levels (default 1)\n"
           "  --no-pacing         no waiting between the steps of a hand (for tests and demos)\n"
           "  --simulate TABLES   play TABLES tables of simulated players without pacing and report speed\n"
           "  --hands N           hands to play in the simulation (default 1000)\n";
}

std::optional<ServerOptions> ServerOptions::parse(int argc, char** argv, std::string& error) {
    ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop's own
        // step then passes over it. The text is taken as it stands, even when it begins with
        // dashes: "--data --sims" names a folder "--sims".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // No options together with an empty error is how a caller tells a request for help from a
        // bad command line.
        if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        }
        // Options without a value have to be matched before value() is called below, or they would
        // swallow the argument that follows them.
        if (a == "--no-pacing") {
            o.noPacing = true;
            continue;
        }
        if (a == "--dev-services") {
            o.devServices = true;
            continue;
        }
        auto v = value();
        if (!v) return std::nullopt;
        if (a == "--listen") {
            // The last colon splits host from port, so an IPv6 address keeps its own: "[::1]:8080"
            // gives "[::1]" and 8080. An empty host is refused, while port 0 is accepted.
            auto colon = v->rfind(':');
            if (colon == std::string::npos || colon == 0 || !number(v->substr(colon + 1), o.port, 0, 65535)) {
                error = "--listen wants HOST:PORT";
                return std::nullopt;
            }
            o.host = v->substr(0, colon);
            // The brackets only set an IPv6 address apart from the port, so "[::1]" is stored as
            // "::1".
            if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']')
                o.host = o.host.substr(1, o.host.size() - 2);
        } else if (a == "--data") {
            o.dataDir = *v;
        } else if (a == "--items") {
            o.itemsDir = *v;
        } else if (a == "--web") {
            // An empty webDir means that /web/ is not served, so an empty value is refused rather
            // than quietly turning the option off. The comma expression sets the error first and
            // then returns no options.
            if (v->empty()) return error = "--web wants a folder", std::nullopt;
            o.webDir = *v;
        } else if (a == "--frame-ancestors") {
            // One source list of one header: no separators of directives or lines.
            bool plain = !v->empty() && v->size() <= 512;
            for (unsigned char c : *v) plain = plain && c >= 0x20 && c < 0x7f && c != ';' && c != ',';
            if (!plain) return error = "--frame-ancestors wants a source list without ';' or ','", std::nullopt;
            o.frameAncestors = *v;
        } else if (a == "--fb-test-user") {
            bool printable = !v->empty() && v->size() <= 64;
            // Reading the bytes as unsigned lets UTF-8 names through: their bytes of 0x80 and
            // above would be negative in a signed char and fail the test against 0x20. Control
            // characters are refused.
            for (unsigned char c : *v) printable = printable && c >= 0x20 && c != 0x7f;
            if (!printable) return error = "--fb-test-user wants a name of 1..64 characters", std::nullopt;
            o.fbTestUser = *v;
        } else if (a == "--sims") {
            if (!number(*v, o.simulatedPlayers, 0, 2000)) return error = "--sims wants 0..2000", std::nullopt;
        } else if (a == "--max-connections-per-address") {
            if (!number(*v, o.maxConnectionsPerAddress, 1, 100000))
                return error = "--max-connections-per-address wants 1..100000", std::nullopt;
        } else if (a == "--new-accounts-per-minute") {
            if (!number(*v, o.newAccountsPerMinute, 0, 1000000))
                return error = "--new-accounts-per-minute wants 0..1000000", std::nullopt;
        } else if (a == "--xp-scale") {
            if (!number(*v, o.xpScale, 1, 1000)) return error = "--xp-scale wants 1..1000", std::nullopt;
        } else if (a == "--simulate") {
            // Zero is not accepted because simulateTables at 0 means serving instead of
            // simulating.
            if (!number(*v, o.simulateTables, 1, 10000)) return error = "--simulate wants 1..10000", std::nullopt;
        } else if (a == "--hands") {
            if (!number(*v, o.simulateHands, 1, 100000000))
                return error = "--hands wants a positive count", std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace zem::server
