#pragma once
#include <string>

#include "q/QPopup.h"
#include "scenes/popups/PopupKit.h"

// The error popup. Its behaviour decides what happens once it is closed (close button or
// "RECONNECT"): "welcome" forgets the saved login and returns to the welcome flow,
// "welcome_simple" ends the game session and signs in again, "ios" and anything else only
// close. "ios" shows no "RECONNECT" button.
//
// Opening: Popups::showError(text, behaviour, id), from below the popups through
// screens().showNormalError(...), or Settings::showPopup(std::make_shared<NormalError>(text, behaviour)).
class NormalError : public QPopup {
public:
    NormalError(const std::string& text, const std::string& state = "", const std::string& errorId = "");
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;

    std::string state;
    QLabel::Ptr message;
    QButton::Ptr btnReconnect;  // nullptr for "ios"
};
