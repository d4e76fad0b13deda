#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "http/HttpClient.h"
#include "social/SocialExtension.h"

namespace zem {

// The development Facebook: the social extension served by zem-server's /fb/ routes (see
// README.md beside this file). Before it signs in, shares or invites it asks the person at the
// screen through the consent prompt; without a prompt it goes on as if they said yes. An empty
// base address means there is no Facebook: available() is false and every call does nothing.
class DevFacebook final : public SocialExtension {
public:
    using Log = std::function<void(const std::string&)>;
    DevFacebook(HttpClient& http, std::string baseUrl, Log log = {});

    void setConsentPrompt(ConsentPrompt prompt) { prompt_ = std::move(prompt); }

    bool available() const override { return !base_.empty(); }
    bool create() override;
    bool isFacebookSupported() const override { return available(); }
    void init(const std::string& appId) override { appId_ = appId; }
    void setNoticeHandler(NoticeHandler handler) override { notice_ = std::move(handler); }

    bool isSessionOpen() const override { return !token_.empty(); }
    void openSessionWithReadPermissions(const std::vector<std::string>& permissions) override;
    void requestProfile(const std::vector<std::string>& fields, ProfileHandler done) override;
    std::string accessToken() const override { return token_; }
    std::optional<int64_t> expirationDate() const override { return expires_; }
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
    using Reply = std::function<void(const nlohmann::json* reply)>;
    // A form post to base + route; the reply is null for a failed transfer, an HTTP error, a
    // reply that is not a JSON object, or one with an "error" member.
    void post(const std::string& route, const FieldList& fields, Reply done);
    void ask(const ConsentRequest& request, std::function<void(bool)> answer);
    void notify(SocialNotice n);
    bool takeGranted(const nlohmann::json* reply);

    HttpClient& http_;
    std::string base_;
    Log log_;
    ConsentPrompt prompt_;
    NoticeHandler notice_;
    bool created_ = false;
    std::string appId_;
    std::string userId_;
    std::string token_;
    std::optional<int64_t> expires_;
    std::set<std::string> granted_;
    std::vector<HttpHandle> inFlight_;
};

}  // namespace zem
