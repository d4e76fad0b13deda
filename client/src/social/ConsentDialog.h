#pragma once
#include "social/AnswerPopup.h"
#include "social/SocialExtension.h"

// The development Facebook's consent dialog: "Continue as <test user>" / "Cancel" before a
// sign-in, "Share" / "Cancel" before a share, "Send" / "Cancel" before an app invite.
class ConsentDialog : public AnswerPopup {
public:
    ConsentDialog(const zem::ConsentRequest& request, Answer answer);

    // The first button's text for the request.
    static std::string yesText(const zem::ConsentRequest& request);
    // A prompt for DevFacebook that shows this dialog.
    static zem::ConsentPrompt prompt();
};
