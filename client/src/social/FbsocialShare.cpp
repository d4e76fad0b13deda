// Facebook shares and app invites through the social extension's dialogs.
#include "android_ios/ActionMap.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"

// The message and caption are not used. The publish permission is requested first, but the dialog
// opens without waiting for its outcome.
void Fbsocial::doFacebookShare(const std::string& /*message*/, const std::string& link, const std::string& /*caption*/,
                               const std::string& name, const std::string& description, const std::string& picture,
                               const std::string& kind) {
    auto* ext = extension();
    if (!ext) return;
    askPublishPermission();
    // The kind is captured by value, because the dialog may answer after this call has returned
    // and the caller's string is gone.
    ext->shareDialog({name, description, link, picture}, [kind](zem::DialogOutcome outcome) {
        switch (outcome) {
            case zem::DialogOutcome::Cancelled: ActionMap::sendFbEvent("FB_MOBILE_SHARE_CANCELED"); break;
            case zem::DialogOutcome::Failed: ActionMap::sendFbEvent("FB_MOBILE_SHARE_ERROR"); break;
            case zem::DialogOutcome::Finished:
                ActionMap::sendFbEvent("FB_MOBILE_SHARE_SUCCESS");
                // Only a finished share of this kind asks for the bonus; a cancelled or failed
                // one, or the default empty kind, does not.
                if (kind == "DailyBonus") socialSession().dailyBonus();
                break;
        }
    });
}

// Of the texts passed in, only the caption reaches the dialog; the link is built from the base and
// the application id.
void Fbsocial::doFacebookInviteFriends(const std::string&, const std::string&, const std::string& caption,
                                       const std::string&, const std::string&, const std::string&) {
    auto* ext = extension();
    if (!ext) return;
    ext->appInviteDialog(SocialHooks::appLinkBase + FACEBOOK_APP_ID, caption, [](zem::DialogOutcome outcome) {
        const char* what = outcome == zem::DialogOutcome::Finished    ? "finished"
                           : outcome == zem::DialogOutcome::Cancelled ? "cancelled"
                                                                      : "failed";
        socialSession().log(std::string("[social] app invite ") + what);
    });
}
