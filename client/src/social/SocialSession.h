#pragma once
#include <string>

#include "social/ErrorBehaviour.h"

// What the account, store and analytics services ask of the session built above them: connect
// to the game server, show an error, texts, scene changes, leaving the game server, the daily
// bonus and the log. The session implements it (SessionSocial) and the application installs it
// before the services start; a request nobody provides does not compile. Tests install a
// recording one.
class SocialSession {
public:
    virtual ~SocialSession() = default;

    // Marks the session's first time, keeps the user id and token and connects to the game server.
    virtual void connect(const std::string& userId, const std::string& token) = 0;
    // The error popup with its text and what closing it does.
    virtual void showError(const std::string& text, ErrorBehaviour behaviour) = 0;
    // The error text for an id (the language text "ERROR_" + id or a fallback).
    virtual std::string getError(const std::string& id) = 0;
    // A language text by key.
    virtual std::string text(const std::string& key) = 0;
    virtual void changeScene(const std::string& scene) = 0;
    // Leaves the game server: logout request, a fresh client, back to the welcome flow.
    virtual void leaveGameServer() = 0;
    // The daily-bonus request to the game server.
    virtual void dailyBonus() = 0;
    virtual void log(const std::string& line) = 0;

    // The installed session; a service that asks before one is installed stops with a message
    // (a start without it is a fault of the caller, not a state to run in).
    static SocialSession& current();
    // Installs (or, with nullptr, removes) the session and gives back the one installed before;
    // the caller keeps it alive meanwhile.
    static SocialSession* install(SocialSession* session);
    static bool installed();
};

// Shorthand for SocialSession::current().
inline SocialSession& socialSession() { return SocialSession::current(); }
