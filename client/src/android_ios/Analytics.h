#pragma once
#include <string>

// The analytics tracker: its calls only write log lines.
class Analytics {
public:
    static std::string UA;
    static bool supported;

    static void start() {}
    static void track(const std::string& event, const std::string& eventName, const std::string& targetName = "");
    static void screen(const std::string& name);
    static void reset();
};
