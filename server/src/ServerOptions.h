#pragma once
#include <optional>
#include <string>

namespace zem::server {

// Command-line options of zem-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dataDir = "zem-data";
    std::string itemsDir;        // the picture server's folder; empty for the build's art set
    int simulatedPlayers = 150;  // about two tables per room family
    bool noPacing = false;       // tables run as fast as players act (for tests and demos)
    int simulateTables = 0;      // above 0: run the simulation instead of serving
    int simulateHands = 1000;
    int xpScale = 1;         // experience gained per hand is multiplied by this (quick levels)
    std::string fbTestUser;  // the development Facebook's test user name; empty for the built-in one
    std::string webDir;      // the browser build's files, served under /web/ with the hosting page; empty: no /web/
    std::string frameAncestors = "'self' https://apps.facebook.com";  // who may frame the /web/ page
    bool devServices = false;  // the development store, Facebook, page hooks and operator commands
    int maxConnectionsPerAddress = 64;
    int newAccountsPerMinute = 10;  // new guests and registrations per address and minute; 0: no limit  // open
                                    // connections from one caller address

    // Parses argv; on a bad command line writes the reason to `error`.
    static std::optional<ServerOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace zem::server
