#pragma once
#include <string>

// The older Facebook client of the web-view library. Only its feed post is used: it posts to the
// signed-in player's feed through the Graph interface, with the session of the sign-in.
class Social {
public:
    static constexpr const char* FEED_PATH = "/me/feed";
    // The outcome is not reported.
    static void doFacebookShare(const std::string& message, const std::string& link, const std::string& caption,
                                const std::string& name, const std::string& description, const std::string& picture);
};
