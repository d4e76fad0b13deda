/*
 * Shows an error text, with a reconnect button unless it is a plain notice, and acts on the chosen
 * behaviour when it closes. The button only disposes the popup and onDispose() does the rest, so
 * closing it another way, except by a scene change, has the same effect.
 */
#include "scenes/popups/NormalError.h"

#include "Screens.h"
#include "Settings.h"
#include "q/Q.h"
#include "scenes/popups/Popups.h"

using K = PopupKit;

NormalError::NormalError(const std::string& text, ErrorBehaviour behaviour, const std::string&)
    : QPopup(0, K::u(560)), state(behaviour) {
    onResize(K::u(1200), K::u(560));
    message = K::boxLabel(text, Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream, bk->width() - K::u(200),
                          zem::TextAlign::Center, K::u(100), 0);
    const float textBottom = state == ErrorBehaviour::Notice ? bk->height() : bk->height() - K::u(170);
    // With a background 560 units high, 170 kept for the button leave 390: a text 100 high starts
    // at 145, while one 250 high would start at 70 and is moved to 90.
    message->setY(std::max(K::u(90), (textBottom - message->height()) / 2));
    addChild(message);
    if (state != ErrorBehaviour::Notice) {
        btnReconnect = K::green(K::text("RECONNECT"), 400);
        btnReconnect->setPosition((bk->width() - btnReconnect->buttonWidth()) / 2,
                                  bk->height() - btnReconnect->buttonHeight() - K::u(70));
        addChild(btnReconnect);
        addButton(btnReconnect);
    }
}

void NormalError::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target == btnReconnect) dispose();
}

void NormalError::onDispose() {
    // Read before the base class runs, so that its work cannot change the answer.
    const bool swept = Q::removingElement();
    QPopup::onDispose();
    // The behaviour runs once the popup is gone; a popup swept away by a scene change has none.
    if (swept) return;
    switch (state) {
        case ErrorBehaviour::LogOut: screens().finalDoLogOut(); break;
        case ErrorBehaviour::SignInAgain: screens().normalLogout(); break;
        case ErrorBehaviour::Close:
        case ErrorBehaviour::Notice: break;
    }
}
