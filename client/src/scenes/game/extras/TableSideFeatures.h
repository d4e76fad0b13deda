#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/Image.h"
#include "events/EventDispatcher.h"
#include "q/QButton.h"
#include "q/QPager.h"
#include "scenes/game/extras/GiftFlights.h"
#include "scenes/game/extras/TableHooks.h"
#include "time/TimerService.h"

struct CShare;
struct Player;
struct SfsGenericPremiumSet;
struct SfsIngameCheev;
struct SfsIngameEndProfile;
struct SfsIngameExperience;
struct SfsIngameFacebookShare;
struct SfsIngameStartProfile;
struct SfsIngameVipChance;

// The table's social and economic side: premium notices and chances, experience and level-ups,
// the profile figures of every hand, achievements and their share pager, gifts, and the invite,
// free-bonus and bug-report buttons. The table scene owns one, built with its TableHooks, and:
//   - calls `createEvents(stage)` from its createEvents (or the handlers below itself);
//   - calls `makePremium()` once the table is built;
//   - calls `createButtons()` when it builds its layout, then adds and places `btnInvite` and
//     `btnFreeBonus` (when not null), `btnBug` and `btnHistory`;
//   - passes its click hook's target to `onClick` (true when handled), a tap on a seat to
//     `onSeatTap` (false for a free seat: the sit-down), a touch beginning on a gift slot to
//     `onGiftSlotTap`, and the notifications switch's tap to `onNotificationsButton`.
class TableSideFeatures : public QPagerOwner {
public:
    // With the table's hooks, kept for the features' life; or with hooks that outlive them.
    explicit TableSideFeatures(std::unique_ptr<TableHooks> table);
    explicit TableSideFeatures(TableHooks& table);
    TableSideFeatures(const TableSideFeatures&) = delete;
    TableSideFeatures& operator=(const TableSideFeatures&) = delete;
    ~TableSideFeatures() override;

    void createEvents(zem::EventDispatcher& stage);
    void removeEvents() { events_.clear(); }

    // Puts the share pager and the gifts in flight back on top of the table's layer (every frame).
    void keepAboveTable();
    void makePremium();
    void onPremiumSet(const SfsGenericPremiumSet& msg);
    void onNotificationsButton();
    void onInGameVipChance(const SfsIngameVipChance& msg);
    void onInGameExperience(const SfsIngameExperience& msg);
    // While held (the own turn), the level-up popup stays away: an open one closes and comes
    // back, as one that arrives meanwhile does, when the hold ends.
    void holdLevelUp(bool hold);
    void onInGameStartProfiles(const SfsIngameStartProfile& msg);
    void onInGameEndProfiles(const SfsIngameEndProfile& msg);
    void onInGameCheevz(const SfsIngameCheev& msg);
    void onInGameShowNotifBar(const SfsIngameFacebookShare& msg);
    void showNotifications(const std::vector<CShare>& shares);
    void updateMyMoney(const Player& record, int32_t zem, double funds);
    void updateThings(Player& record, int32_t level, double totalFunds, double coins);

    void createButtons();
    bool onClick(const std::shared_ptr<zem::DisplayObject>& target);
    bool onSeatTap(int32_t seat);
    void onGiftSlotTap(int32_t seat);
    void onInvite();
    void onFreeBonus();
    void onCloseBank();
    void onBug();

    // The invite picture's address (the content server's; CDN_URL when empty).
    static std::string CONTENT_HOST;
    static std::string invitePicture();

private:
    std::unique_ptr<TableHooks> owned_;

public:
    TableHooks& hooks;
    GiftFlights giftFlights;
    QPager::Ptr qPager;
    // The share codes of the pager's cards, by card id.
    std::vector<std::string> shareCodes;
    QButton::Ptr btnInvite, btnFreeBonus;
    zem::Image::Ptr btnBug;
    // Opens the hand history on the newest hand.
    zem::Image::Ptr btnHistory;

private:
    // The seat whose record has the uid, or -1.
    int32_t seatOf(const std::string& uid) const;
    void shareAchievement(int32_t cardId);
    // The share pager's cards and shares.
    std::shared_ptr<zem::DisplayObject> pagerCard(int32_t id, int32_t bonus) override;
    void pagerShare(int32_t id) override;
    void showLevelUp(int32_t level, int32_t bonus);
    zem::SubscriptionBag events_;
    zem::TimerHandle bugTimer_;
    bool levelUpHeld_ = false;
    // The level and bonus of the level-up shown last, and of one held back.
    std::pair<int32_t, int32_t> levelUpShown_{0, 0};
    std::optional<std::pair<int32_t, int32_t>> levelUpWaiting_;
};
