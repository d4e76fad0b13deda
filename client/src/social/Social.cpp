/*
 * Posts a share straight to the feed through the Facebook extension's Graph call, with no dialog
 * and no callback.
 */
#include "social/Social.h"

#include "social/SocialExtension.h"
#include "social/SocialHooks.h"

void Social::doFacebookShare(const std::string& message, const std::string& link, const std::string& caption,
                             const std::string& name, const std::string& description, const std::string& picture) {
    auto* ext = SocialHooks::facebook;
    // A missing or unavailable extension drops the post silently; the caller gets no sign of it.
    if (!ext || !ext->available()) return;
    ext->graphPost(FEED_PATH, {{"message", message},
                               {"link", link},
                               {"caption", caption},
                               {"name", name},
                               {"description", description},
                               {"picture", picture}});
}
