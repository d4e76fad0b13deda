#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The client's command line.
struct AppOptions {
    std::string configBase;  // empty: the build setting
    std::string target;      // empty: the build setting; else "android", "ios" or "web"
    bool headless = false;
    int width = 1024, height = 768;
    std::vector<std::pair<std::string, std::string>> page;  // hosting-page parameters, in order
    std::string script;
    std::string screenshot;
    std::string assets;  // the application's folder; empty: the built art set
    bool help = false;

    // Reads argv; nullopt with the reason in error on a bad command line.
    static std::optional<AppOptions> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};
