/*
 * Records each operation's name and arguments at the call, and answers later: an operation with a
 * reply or notice queues a closure, and poll() runs the closures in the order they were queued.
 * The closures read the script fields and open_ when they run, so a test can still change an
 * outcome between the call and poll(). Closing a session is split: the state changes at once and
 * only its notice waits.
 */
#include "social/ScriptedFacebook.h"

namespace zem {

int ScriptedFacebook::poll() {
    int ran = 0;
    // Bounded: a reply may queue another, but a script cannot loop for ever.
    for (int guard = 0; guard < 1000 && !queue_.empty(); ++guard) {
        // The entry leaves the queue before it runs, so a reply that calls poll() itself cannot
        // run it a second time.
        auto fn = std::move(queue_.front());
        queue_.pop_front();
        fn();
        ++ran;
    }
    // With 1200 entries queued that add none of their own, this returns 1000 and the other 200
    // wait for the next poll().
    return ran;
}

void ScriptedFacebook::notify(SocialNotice n) {
    if (notice_) notice_(n);
}

void ScriptedFacebook::openSessionNow() {
    open_ = true;
    // Replaces the set instead of adding to it: publish permissions gained in an earlier session
    // are gone after a new sign-in.
    granted_ = grantedOnLogin;
}

bool ScriptedFacebook::create() {
    calls.push_back("create");
    // A refused second call still shows in calls, while creates stays at 1.
    if (created_) return false;
    created_ = true;
    ++creates;
    return true;
}

void ScriptedFacebook::init(const std::string& appId) {
    calls.push_back("init");
    initAppId = appId;
}

void ScriptedFacebook::openSessionWithReadPermissions(const std::vector<std::string>& permissions) {
    calls.push_back("openSession");
    readPermissionRequests.push_back(permissions);
    later([this] {
        // Cancel and Failure leave open_ alone, so a session that was already open stays open.
        switch (login) {
            case Outcome::Success:
                openSessionNow();
                notify(SocialNotice::LoginSucceeded);
                break;
            case Outcome::Cancel: notify(SocialNotice::LoginCancelled); break;
            case Outcome::Failure: notify(SocialNotice::LoginFailed); break;
        }
    });
}

void ScriptedFacebook::requestProfile(const std::vector<std::string>& fields, ProfileHandler done) {
    calls.push_back("requestProfile");
    profileFieldRequests.push_back(fields);
    later([this, done] {
        if (done) done(open_ ? profile : std::nullopt);
    });
}

void ScriptedFacebook::refreshSessionPermissions() {
    calls.push_back("refreshPermissions");
    later(
        [this] { notify(open_ ? SocialNotice::SessionPermissionsRefreshed : SocialNotice::SessionPermissionsFailed); });
}

void ScriptedFacebook::requestNewPublishPermissions(const std::vector<std::string>& permissions) {
    calls.push_back("requestPublish");
    publishRequests.push_back(permissions);
    later([this, permissions] {
        // Judged at poll time: a closeSession() made after the request but before poll() turns it
        // into a failure.
        if (!open_ || refusePublish) {
            notify(SocialNotice::PublishPermissionsFailed);
            return;
        }
        granted_.insert(permissions.begin(), permissions.end());
        notify(SocialNotice::PublishPermissionsUpdated);
    });
}

void ScriptedFacebook::closeSession() {
    calls.push_back("closeSession");
    // Closing with no session open is recorded but sends no LoggedOut.
    if (!open_) return;
    open_ = false;
    granted_.clear();
    later([this] { notify(SocialNotice::LoggedOut); });
}

void ScriptedFacebook::shareDialog(const ShareContent& content, DialogHandler done) {
    calls.push_back("shareDialog");
    shares.push_back(content);
    later([this, done] {
        if (done) done(share);
    });
}

void ScriptedFacebook::appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                                       DialogHandler done) {
    calls.push_back("appInviteDialog");
    invites.emplace_back(appLinkUrl, previewImageUrl);
    later([this, done] {
        // The notice goes out before the dialog's own reply, and only for Finished.
        if (invite == DialogOutcome::Finished) notify(SocialNotice::AppInviteOpened);
        if (done) done(invite);
    });
}

void ScriptedFacebook::logEvent(const std::string& name) {
    calls.push_back("logEvent");
    events.push_back(name);
}

void ScriptedFacebook::graphPost(const std::string& path, const FieldList& fields) {
    calls.push_back("graphPost");
    graphPosts.emplace_back(path, fields);
}

}  // namespace zem
