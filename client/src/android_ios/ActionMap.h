#pragma once
#include <string>

// Facebook app events and the generic action log (which only writes log lines).
class ActionMap {
public:
    static std::string canSend;  // "true" turns the action log on
    static std::string path;
    static std::string method;
    static constexpr const char* ACTION_START = "start";
    static constexpr const char* ACTION_RES_COMPLETE = "res_complete";
    static constexpr const char* ACTION_LOBBY = "lobby";
    static constexpr const char* ACTION_CLICK = "click";
    static constexpr const char* ACTION_FPS = "fps";
    static constexpr const char* ACTION_SCORE = "score";
    static constexpr const char* ACTION_ERROR = "error";

    // A log line, and the custom app event of that name where there is a social extension.
    static void sendFbEvent(const std::string& name);
    static void send(const std::string& action, const std::string& details = "");
    static void reset();
};
