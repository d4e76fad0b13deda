#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "social/SocialExtension.h"

namespace zem {

// The test backend of the social extension: each operation ends the way the test scripted it,
// the calls are written down, and every reply or notice waits for poll(), as it would wait for
// the main loop.
class ScriptedFacebook final : public SocialExtension {
public:
    enum class Outcome { Success, Cancel, Failure };

    // The script.
    bool isAvailable = true;
    bool supported = true;
    Outcome login = Outcome::Success;
    std::optional<std::string> profile = std::string(R"({"id":"1001","name":"Test User"})");
    std::string token = "fb-token";
    std::optional<int64_t> expires;
    DialogOutcome share = DialogOutcome::Finished;
    DialogOutcome invite = DialogOutcome::Finished;
    // Permissions granted by a sign-in; a publish request grants what it asks for unless
    // refusePublish is set.
    std::set<std::string> grantedOnLogin{"email", "public_profile", "user_friends"};
    bool refusePublish = false;

    // What happened.
    int creates = 0;
    std::vector<std::string> calls;   // operation names in order
    std::vector<std::string> events;  // app events logged
    std::vector<std::vector<std::string>> readPermissionRequests;
    std::vector<std::vector<std::string>> profileFieldRequests;
    std::vector<std::vector<std::string>> publishRequests;
    std::vector<ShareContent> shares;
    std::vector<std::pair<std::string, std::string>> invites;  // app link, preview picture
    std::vector<std::pair<std::string, FieldList>> graphPosts;
    std::string initAppId;

    // Runs the replies and notices that are due; returns how many ran.
    int poll();
    // Opens a session at once, as if an earlier run had left one.
    void openSessionNow();

    bool available() const override { return isAvailable; }
    bool create() override;
    bool isFacebookSupported() const override { return supported; }
    void init(const std::string& appId) override;
    void setNoticeHandler(NoticeHandler handler) override { notice_ = std::move(handler); }
    bool isSessionOpen() const override { return open_; }
    void openSessionWithReadPermissions(const std::vector<std::string>& permissions) override;
    void requestProfile(const std::vector<std::string>& fields, ProfileHandler done) override;
    std::string accessToken() const override { return open_ ? token : std::string(); }
    std::optional<int64_t> expirationDate() const override { return expires; }
    void refreshSessionPermissions() override;
    bool hasPermission(const std::string& name) const override { return granted_.count(name) > 0; }
    void requestNewPublishPermissions(const std::vector<std::string>& permissions) override;
    void closeSession() override;
    void shareDialog(const ShareContent& content, DialogHandler done) override;
    void appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                         DialogHandler done) override;
    void logEvent(const std::string& name) override;
    void graphPost(const std::string& path, const FieldList& fields) override;

private:
    void later(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
    void notify(SocialNotice n);
    NoticeHandler notice_;
    bool created_ = false;
    bool open_ = false;
    std::set<std::string> granted_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace zem
