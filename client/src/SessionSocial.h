#pragma once
#include "social/SocialSession.h"

// The session's answers to the account, store and analytics services: the game-server
// connection and logout through Settings and Core, the error popup through the screens, texts
// and scene changes through the framework, log lines on stderr.
class SessionSocial : public SocialSession {
public:
    void connect(const std::string& userId, const std::string& token) override;
    void showError(const std::string& text, ErrorBehaviour behaviour) override;
    std::string getError(const std::string& id) override;
    std::string text(const std::string& key) override;
    void changeScene(const std::string& scene) override;
    void leaveGameServer() override;
    void dailyBonus() override;
    void log(const std::string& line) override;
};
