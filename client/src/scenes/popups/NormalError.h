#pragma once
#include <string>

#include "q/QPopup.h"
#include "social/ErrorBehaviour.h"
#include "scenes/popups/PopupKit.h"

// The error popup. Its behaviour decides what happens once it is closed (close button or
// "RECONNECT"): LogOut forgets the saved login and returns to the welcome flow, SignInAgain ends
// the game session and signs in again, Close and Notice only close. Notice shows no "RECONNECT"
// button.
//
// Opening: Popups::showError(text, behaviour, id), from below the popups through
// screens().showNormalError(...), or Settings::showPopup(std::make_shared<NormalError>(text, behaviour)).
class NormalError : public QPopup {
public:
    NormalError(const std::string& text, ErrorBehaviour state = ErrorBehaviour::Close, const std::string& errorId = "");
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;

    ErrorBehaviour state;
    QLabel::Ptr message;
    QButton::Ptr btnReconnect;  // nullptr for a Notice
};
