#pragma once
#include <functional>
#include <string>

namespace zem {
class BillingExtension;
class CredentialStore;
class HostingPage;
class SocialExtension;
}  // namespace zem

// What the account, store and analytics services need from the rest of the client: the
// platform extensions and the places where they reach the session, the screens and the error
// popup. The application fills these at start; each default only writes a log line (or, for
// the texts, asks the framework), and reset() puts the defaults back (tests).
struct SocialHooks {
    // Platform services; nullptr means the device has none.
    static zem::SocialExtension* facebook;
    static zem::BillingExtension* billing;
    static zem::CredentialStore* credentials;
    // The hosting page of the "web" target.
    static zem::HostingPage* page;

    // The build target: "android", "ios" or "web".
    static std::string target;
    // Facebook's app-link address is this followed by the application id.
    static std::string appLinkBase;

    // Marks the session's first time, keeps the user id and token and connects to the game server.
    static std::function<void(const std::string& userId, const std::string& token)> connect;
    // The error popup with its text and closing behaviour ("welcome", "welcome_simple", "ios").
    static std::function<void(const std::string& text, const std::string& behaviour)> showError;
    // The error text for an id (the language text "ERROR_" + id or a fallback).
    static std::function<std::string(const std::string& id)> getError;
    // A language text by key.
    static std::function<std::string(const std::string& key)> text;
    static std::function<void(const std::string& scene)> changeScene;
    // Leaves the game server: logout request, a fresh client, back to the welcome flow.
    static std::function<void()> leaveGameServer;
    // The daily-bonus request to the game server.
    static std::function<void()> dailyBonus;
    static std::function<void(const std::string& line)> log;

    static void reset();
};
