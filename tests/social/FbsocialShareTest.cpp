// Shares, invites, the feed post and the app events.
#include "SocialFixture.h"
#include "social/Social.h"

namespace {
using Fields = std::vector<std::string>;

// One way a share dialog can end, with the app event it must log. An empty kind is a share that
// carries no bonus.
struct ShareCase {
    const char* name;
    std::string kind;
    zem::DialogOutcome outcome;
    const char* event;
    int dailyBonuses;
};

TEST_F(SocialFixture, ShareOutcomesAreLoggedAndOnlyAFinishedDailyBonusShareClaimsTheBonus) {
    // The last row has the same outcome as the first but no kind, so it shows that finishing alone
    // does not claim the bonus.
    const std::vector<ShareCase> cases = {
        {"daily bonus finished", "DailyBonus", zem::DialogOutcome::Finished, "FB_MOBILE_SHARE_SUCCESS", 1},
        {"daily bonus cancelled", "DailyBonus", zem::DialogOutcome::Cancelled, "FB_MOBILE_SHARE_CANCELED", 0},
        {"daily bonus failed", "DailyBonus", zem::DialogOutcome::Failed, "FB_MOBILE_SHARE_ERROR", 0},
        {"achievement finished", "", zem::DialogOutcome::Finished, "FB_MOBILE_SHARE_SUCCESS", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that the comparison below proves exactly one event per dialog.
        fb.events.clear();
        dailyBonuses = 0;
        fb.share = c.outcome;
        Fbsocial::doFacebookShare("", "https://apps.example/zem", "https://apps.example/zem", "Daily bonus!", "desc",
                                  "https://cdn.example/img/_chiev/kessmarlow/BZP2.png", c.kind);
        pump();
        EXPECT_EQ(fb.events, (Fields{c.event}));
        EXPECT_EQ(dailyBonuses, c.dailyBonuses);
    }
}

TEST_F(SocialFixture, ShareDialogGetsNameDescriptionLinkPictureAndAsksForPublishing) {
    Fbsocial::start(stage);
    fb.openSessionNow();
    // All six texts differ, so a swapped argument would show up. The message and the caption are
    // not among the values checked in the dialog.
    Fbsocial::doFacebookShare("message", "https://link", "caption", "Title", "Description", "https://pic.png");
    pump();
    ASSERT_EQ(fb.shares.size(), 1u);
    const auto& s = fb.shares[0];
    EXPECT_EQ(s.name, "Title");
    EXPECT_EQ(s.description, "Description");
    EXPECT_EQ(s.link, "https://link");
    EXPECT_EQ(s.picture, "https://pic.png");
    EXPECT_EQ(fb.publishRequests, (std::vector<Fields>{{"publish_actions"}}));
    // The permission step comes before the dialog.
    auto refresh = std::find(fb.calls.begin(), fb.calls.end(), "refreshPermissions");
    auto dialog = std::find(fb.calls.begin(), fb.calls.end(), "shareDialog");
    // If the permission step never ran, its search returns the end iterator, which is not less
    // than the dialog's position, so the check fails in that case too. The dialog's own presence
    // is covered by the share count above.
    EXPECT_LT(refresh, dialog);
}

TEST_F(SocialFixture, InviteUsesTheAppLinkAndTheCaptionAsPicture) {
    Fbsocial::FACEBOOK_APP_ID = "123456";
    // The arguments that should not be used are plain digits and would be easy to spot in the
    // recorded invite. The third one serves as the picture, and the link ends in the app id.
    Fbsocial::doFacebookInviteFriends("1", "2", "https://content.example/kessmarlowv2/fbinvite_pic_poker.png", "4", "5",
                                      "6");
    pump();
    ASSERT_EQ(fb.invites.size(), 1u);
    EXPECT_EQ(fb.invites[0].first, "https://fb.me/123456");
    EXPECT_EQ(fb.invites[0].second, "https://content.example/kessmarlowv2/fbinvite_pic_poker.png");
}

TEST_F(SocialFixture, FeedPostSendsItsSixFieldsInOrder) {
    // This class posts straight to the feed instead of opening the dialog, and the post is
    // recorded without a pump.
    Social::doFacebookShare("", "https://link", "https://link", "Level 5!", "desc", "https://cdn/ALVL.png");
    ASSERT_EQ(fb.graphPosts.size(), 1u);
    EXPECT_EQ(fb.graphPosts[0].first, "/me/feed");
    EXPECT_EQ(names(fb.graphPosts[0].second), (Fields{"message", "link", "caption", "name", "description", "picture"}));
    EXPECT_EQ(field(fb.graphPosts[0].second, "name"), "Level 5!");
}

TEST_F(SocialFixture, WithoutTheExtensionSharesAndInvitesDoNothingAndAppEventsOnlyLog) {
    fb.isAvailable = false;
    // The DailyBonus kind is passed on purpose: with no dialog to finish, the bonus must not be
    // claimed either.
    Fbsocial::doFacebookShare("", "l", "c", "n", "d", "p", "DailyBonus");
    Fbsocial::doFacebookInviteFriends("", "", "c", "", "", "");
    Social::doFacebookShare("", "l", "c", "n", "d", "p");
    ActionMap::sendFbEvent("Lobby_invite_btn_guest");
    pump();
    EXPECT_TRUE(fb.calls.empty());
    EXPECT_EQ(dailyBonuses, 0);
    // Searched for rather than compared as a whole list, because the other calls may write log
    // lines of their own.
    EXPECT_NE(std::find(logs.begin(), logs.end(), "[analytics] app event Lobby_invite_btn_guest"), logs.end());
}

TEST_F(SocialFixture, AppEventsReachTheExtensionOnThePhonesAndOnlyLogInAPage) {
    for (const char* target : {"android", "ios", "web"}) {
        SCOPED_TRACE(target);
        // The target is read when the event is sent, so changing it between rounds is enough. The
        // log line is the same for all three targets, and just the extension is skipped on web.
        SocialHooks::target = target;
        fb.events.clear();
        logs.clear();
        ActionMap::sendFbEvent("Lobby_play_btn_hasmoney");
        EXPECT_EQ(fb.events, std::string(target) == "web" ? Fields{} : Fields{"Lobby_play_btn_hasmoney"});
        EXPECT_EQ(logs, (Fields{"[analytics] app event Lobby_play_btn_hasmoney"}));
    }
}

TEST_F(SocialFixture, ActionLogWritesOnlyWhenEnabled) {
    ActionMap::send(ActionMap::ACTION_START);
    EXPECT_TRUE(logs.empty());
    // The switch is a text, not a bool. Even when it is on, the action goes to the log and no
    // request is made.
    ActionMap::canSend = "true";
    ActionMap::send(ActionMap::ACTION_CLICK, "bank");
    EXPECT_EQ(logs, (Fields{"[analytics] action click bank"}));
    EXPECT_TRUE(transport.requests().empty());
}
}  // namespace

#include "page/RecordingPage.h"
#include "social/WebPageShares.h"

namespace {
TEST_F(SocialFixture, PageShareHooksRunOnlyOnTheWebTarget) {
    zem::RecordingPage page;
    SocialHooks::page = &page;
    // The target has not been switched to web yet, so a page that is present must still receive
    // nothing.
    WebPageShares::achievement("12", "WCM", "WCM");
    WebPageShares::levelUp("12", 5);
    EXPECT_TRUE(page.calls.empty());
    SocialHooks::target = "web";
    WebPageShares::achievement("12", "WN1", "WN1");
    WebPageShares::levelUp("12", 5);
    // The achievement's title is passed as a text key built around its code, so WN1 becomes
    // ACHV_WN1_TITLE, while the level is passed as a plain number.
    EXPECT_EQ(page.calls, (Fields{"achievement 12 txt:ACHV_WN1_TITLE WN1", "level_up 12 5"}));
    // The second argument makes the page unavailable. The target is still web, so this shows that
    // both conditions are needed.
    zem::RecordingPage absent({}, false);
    SocialHooks::page = &absent;
    WebPageShares::levelUp("12", 6);
    EXPECT_TRUE(absent.calls.empty());
}
}  // namespace
