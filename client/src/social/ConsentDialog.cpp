/*
 * Turns a consent request into the three texts of an AnswerPopup, chosen by the request's kind,
 * and wraps the dialog's creation in a callable that shows it and passes the player's answer on.
 */
#include "social/ConsentDialog.h"

#include "q/QPopupManager.h"

namespace {
std::string titleOf(const zem::ConsentRequest& r) {
    switch (r.kind) {
        case zem::ConsentRequest::Kind::Login: return "Facebook (development)";
        case zem::ConsentRequest::Kind::Share: return "Share on Facebook: " + r.title;
        case zem::ConsentRequest::Kind::Invite: return "Invite friends";
    }
    return {};
}
// An invite shows its request title here, because its heading is fixed; a share has used the title
// in the heading and shows the detail.
std::string detailOf(const zem::ConsentRequest& r) {
    switch (r.kind) {
        case zem::ConsentRequest::Kind::Login: return "Zem Poker asks for your name, e-mail address and friends.";
        case zem::ConsentRequest::Kind::Share: return r.detail;
        case zem::ConsentRequest::Kind::Invite: return r.title;
    }
    return {};
}
}  // namespace

ConsentDialog::ConsentDialog(const zem::ConsentRequest& request, Answer answer)
    : AnswerPopup(titleOf(request), detailOf(request), yesText(request), "Cancel", std::move(answer)) {}

// Static, since the constructor calls it while the base class is still being built.
std::string ConsentDialog::yesText(const zem::ConsentRequest& r) {
    switch (r.kind) {
        case zem::ConsentRequest::Kind::Login: return "Continue as " + r.userName;
        case zem::ConsentRequest::Kind::Share: return "Share";
        case zem::ConsentRequest::Kind::Invite: return "Send";
    }
    return "OK";
}

// Closing the dialog without choosing answers false, through AnswerPopup.
zem::ConsentPrompt ConsentDialog::prompt() {
    return [](const zem::ConsentRequest& request, std::function<void(bool)> answer) {
        QPopupManager::showPopup(std::make_shared<ConsentDialog>(request, std::move(answer)));
    };
}
