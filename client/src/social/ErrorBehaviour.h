#pragma once

// What the error popup does once it is closed (its close button or "RECONNECT").
enum class ErrorBehaviour {
    Close,        // only closes
    LogOut,       // forgets the saved login and returns to the welcome flow
    SignInAgain,  // ends the game session and signs in again
    Notice,       // a notice without the "RECONNECT" button; only closes
};

// The name the logs and the recorded requests give it.
constexpr const char* behaviourName(ErrorBehaviour b) {
    switch (b) {
        case ErrorBehaviour::LogOut: return "welcome";
        case ErrorBehaviour::SignInAgain: return "welcome_simple";
        case ErrorBehaviour::Notice: return "ios";
        case ErrorBehaviour::Close: break;
    }
    return "";
}
