#pragma once
#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "events/Event.h"

// An event of the account service, dispatched on the application's event target. Its result is
// the parsed reply object (nlohmann::ordered_json), the reply text (std::string), or nothing.
class SocialEvents : public zem::Event {
public:
    static constexpr const char* ON_CONNECTION_ERROR = "ON_ERROR";
    static constexpr const char* ON_LOGIN = "ON_LOGIN";
    static constexpr const char* ON_LOGIN_ERROR = "ON_LOGIN_ERROR";
    static constexpr const char* ON_AUTO_LOGIN = "ON_AUTO_LOGIN";
    static constexpr const char* ON_AUTO_LOGIN_ERROR = "ON_AUTO_LOGIN_ERROR";
    static constexpr const char* ON_AUTH = "ON_AUTH";
    static constexpr const char* ON_REGISTER = "ON_REGISTER";
    static constexpr const char* ON_REGISTER_ERROR = "ON_REGISTER_ERROR";
    static constexpr const char* ON_FORGOT = "ON_FORGOT";
    static constexpr const char* ON_FORGOT_ERROR = "ON_FORGOT_ERROR";
    static constexpr const char* ON_SERVER_DATA_ERROR = "ON_SERVER_DATA_ERROR";
    static constexpr const char* LOGIN_OK = "LOGIN_OK";
    static constexpr const char* REGISTER_OK = "REGISTER_OK";
    static constexpr const char* FORGOT_OK = "FORGOT_OK";

    explicit SocialEvents(std::string type, std::any r = {}) : zem::Event(std::move(type)), result(std::move(r)) {}

    std::any result;

    // The result as a reply object, or nullptr.
    const nlohmann::ordered_json* object() const { return std::any_cast<nlohmann::ordered_json>(&result); }
    // The result as a reply text, or nullptr.
    const std::string* text() const { return std::any_cast<std::string>(&result); }
    // The social event behind a dispatched event, or nullptr for any other kind.
    static const SocialEvents* of(const zem::Event& e) { return dynamic_cast<const SocialEvents*>(&e); }
};
