/*
 * Handles what surrounds the hand itself: premium notices, experience and levels, profile figures,
 * achievements, share offers and gifts. Stage events are unpacked into typed records and passed to
 * a handler, which updates the seated records or Settings::me and asks the table for visible
 * changes through the hooks. Level-up popups can be held back and shown later. Share offers live
 * in a pager whose card ids are positions in shareCodes, so the two are always rebuilt together.
 */
#include "scenes/game/extras/TableSideFeatures.h"

#include <algorithm>

#include "Core.h"
#include "Settings.h"
#include "display/DisplayEvents.h"
#include "q/Q.h"
#include "q/QPopupManager.h"
#include "Player.h"
#include "scenes/game/extras/QPagerItem.h"
#include "scenes/popups/LevelComplete.h"
#include "sfs/CEvent.h"
#include "sfs/CUtils.h"
#include "sfs/records/SfsGeneric.h"
#include "sfs/records/SfsIngame.h"
#include "social/Fbsocial.h"
#include "social/WebPageShares.h"

// hooks refers to the object that owned_ holds, and giftFlights to hooks, so they must be
// initialised in this order.
TableSideFeatures::TableSideFeatures(std::unique_ptr<TableHooks> table)
    : owned_(std::move(table)), hooks(*owned_), giftFlights(hooks) {}

// Here the table is only borrowed and has to outlive this object.
TableSideFeatures::TableSideFeatures(TableHooks& table) : hooks(table), giftFlights(hooks) {}

TableSideFeatures::~TableSideFeatures() {
    // The pager asks this table for its cards and shares: once disposed it asks nothing more.
    if (qPager) qPager->removeFromParent(true);
}

namespace {
template <class T, class F>
zem::Subscription listen(zem::EventDispatcher& stage, const char* code, F handler) {
    // The handler runs only when the event carries a record of type T; other data is passed over.
    return stage.addEventListener(code, [handler](zem::Event& e) {
        if (const auto* rec = e.data<T>()) handler(*rec);
    });
}
}  // namespace

// The handlers capture `this`, and events_ holds their subscriptions. Order on the stage matters
// only for the frame check, which repairs the layer's order once per frame.
void TableSideFeatures::createEvents(zem::EventDispatcher& stage) {
    events_ += listen<SfsGenericPremiumSet>(stage, CEvent::SFS_GENERIC_PREMIUM_SET,
                                            [this](const auto& m) { onPremiumSet(m); });
    events_ += listen<SfsIngameVipChance>(stage, CEvent::SFS_INGAME_VIP_CHANCE,
                                          [this](const auto& m) { onInGameVipChance(m); });
    events_ += listen<SfsIngameExperience>(stage, CEvent::SFS_INGAME_EXPERIENCE,
                                           [this](const auto& m) { onInGameExperience(m); });
    events_ += listen<SfsIngameStartProfile>(stage, CEvent::SFS_INGAME_START_PROFILES,
                                             [this](const auto& m) { onInGameStartProfiles(m); });
    events_ += listen<SfsIngameEndProfile>(stage, CEvent::SFS_INGAME_END_PROFILES,
                                           [this](const auto& m) { onInGameEndProfiles(m); });
    events_ += listen<SfsIngameCheev>(stage, CEvent::SFS_INGAME_CHEEV, [this](const auto& m) { onInGameCheevz(m); });
    events_ += listen<SfsIngameFacebookShare>(stage, CEvent::SFS_INGAME_FACEBOOK_SHARE,
                                              [this](const auto& m) { onInGameShowNotifBar(m); });
    events_ += listen<SfsIngamePurchaseSee>(stage, CEvent::SFS_INGAME_PURCHASE_SEE,
                                            [this](const auto& m) { giftFlights.onInGamePurchaseSee(m); });
    events_ += listen<SfsIngameSelectItem>(stage, CEvent::SFS_INGAME_SELECT_ITEM,
                                           [this](const auto& m) { giftFlights.onInGameSelectItem(m); });
    events_ += stage.addEventListener(zem::DisplayEvents::ENTER_FRAME, [this](zem::Event&) { keepAboveTable(); });
}

void TableSideFeatures::keepAboveTable() {
    // As a hand ends the table brings its winners, chips and cards to the front of the layer;
    // the gifts in flight and then the share pager stay above them (the top bar above the pager).
    auto layer = hooks.layer();
    if (!layer) return;
    // Collected from lowest to highest: gifts first, the pager last. Hidden gifts, which have
    // already landed, are left out.
    std::vector<zem::DisplayObject*> top;
    for (const auto& g : giftFlights.gifts)
        if (g && g->visible() && g->parent() == layer.get()) top.push_back(g.get());
    const bool pager = qPager && qPager->parent() == layer.get();
    if (pager) top.push_back(qPager.get());
    // The index where the top group has to begin: with 12 children and 3 such objects it is 9. If
    // all three sit at 9 or above, nothing is moved, which spares the layer a reorder every frame.
    const int first = layer->numChildren() - int(top.size());
    bool inPlace = true;
    for (auto* o : top) inPlace = inPlace && layer->getChildIndex(o) >= first;
    if (inPlace) return;
    // Each goes to the very end in turn, so the last one moved, the pager if there is one, ends up
    // highest.
    for (auto* o : top) layer->setChildIndex(o, layer->numChildren() - 1);
    if (pager) hooks.bringTopBarToFront();
}

int32_t TableSideFeatures::seatOf(const std::string& uid) const {
    for (int32_t s = 0; s < 10; ++s)
        if (auto r = hooks.record(s); r && r->uid == uid) return s;
    return -1;
}

// --- Premium notices and chances ---

void TableSideFeatures::makePremium() {
    // Without a local player the answer is no, and the button, the bar and the flag are all
    // switched off together.
    const bool premium = Settings::me && Settings::me->premium;
    hooks.showNotificationsButton(premium);
    hooks.showNoticeBar(premium);
    hooks.setIsNot(premium);
}

void TableSideFeatures::onPremiumSet(const SfsGenericPremiumSet& msg) {
    // Stored first, because makePremium reads the flag back from the local record.
    if (Settings::me) Settings::me->premium = msg.is_premium;
    makePremium();
}

void TableSideFeatures::onNotificationsButton() {
    // Flips the wanted flag and lets the bar follow; the button itself stays as it is.
    const bool on = !hooks.isNot();
    hooks.setIsNot(on);
    hooks.showNoticeBar(on);
}

void TableSideFeatures::onInGameVipChance(const SfsIngameVipChance& msg) {
    if (!hooks.isNot()) return;
    std::string second = Q::text("VIP_CHANCE_TEXT");
    // A hand type of 3 joins the text, the word for WITH and VIP_CHANCE_3 with spaces; a negative
    // type skips the joining word and its spaces.
    if (msg.hand_type >= 0) {
        second += ' ';
        second += Q::text("WITH");
        second += ' ';
    }
    second += Q::text("VIP_CHANCE_" + std::to_string(msg.hand_type));
    hooks.showNotification(std::to_string(msg.chance) + "%", second);
}

// --- Experience and profiles ---

void TableSideFeatures::onInGameExperience(const SfsIngameExperience& msg) {
    const auto& me = Settings::me;
    // Gained experience is animated only for a seated local player, whereas a new level below is
    // announced on its own condition.
    if (me && me->sit && msg.exp_value > 0) {
        const int32_t seat = seatOf(me->uid);
        if (seat >= 0) hooks.animateExp(seat, msg.exp_value);
        Settings::animateExpBar();
    }
    if (msg.exp_level > 0) {
        // Only the latest level is kept while held: levels 5 and 6 arriving in one hold show just
        // 6 afterwards.
        if (levelUpHeld_) levelUpWaiting_ = {msg.exp_level, msg.exp_bonus};
        else showLevelUp(msg.exp_level, msg.exp_bonus);
    }
}

void TableSideFeatures::showLevelUp(int32_t level, int32_t bonus) {
    // Closes an earlier level popup so that two never stack, then notes the new values so
    // holdLevelUp can bring them back.
    QPopup::forceClose<LevelComplete>();
    levelUpShown_ = {level, bonus};
    QPopupManager::showPopup(std::make_shared<LevelComplete>(level, bonus));
}

void TableSideFeatures::holdLevelUp(bool hold) {
    // A repeated call changes nothing, so holds are not counted: one release ends them all.
    if (hold == levelUpHeld_) return;
    levelUpHeld_ = hold;
    if (hold) {
        // A popup already open is taken down and its values wait again, to be shown anew on
        // release.
        if (QPopup::forceClose<LevelComplete>()) levelUpWaiting_ = levelUpShown_;
        return;
    }
    if (auto waiting = levelUpWaiting_) {
        // Emptied before showing, so the same level is not announced again at the next release.
        levelUpWaiting_.reset();
        showLevelUp(waiting->first, waiting->second);
    }
}

void TableSideFeatures::updateThings(Player& record, int32_t level, double totalFunds, double coins) {
    Settings::updateLevel(record, level);
    record.my_total_funds = totalFunds;
    record.my_coins = coins;
}

void TableSideFeatures::onInGameStartProfiles(const SfsIngameStartProfile& msg) {
    const auto& me = Settings::me;
    // A message without its closing block (Zem and experience) leaves them as they are: the
    // experience needed is never 0 in a real block.
    const bool localBlock = msg.exp_needed > 0;
    if (me && localBlock) {
        Settings::updateExp(*me, msg.exp_current, msg.exp_needed);
        // The money display is refreshed only when the amount differs from the one already held.
        if (msg.zem != me->my_zem) {
            me->my_zem = msg.zem;
            Core::updateMoney();
        }
    }
    for (const auto& u : msg.profile_updates) {
        auto rec = hooks.record(u.index - 1);  // seats 1-10 on the wire
        if (!rec) continue;
        rec->hands_played = u.games;
        updateThings(*rec, u.exp_level, u.total_funds, u.coins);
    }
}

void TableSideFeatures::onInGameEndProfiles(const SfsIngameEndProfile& msg) {
    const auto& me = Settings::me;
    // As at the start of a hand, a message with no experience needed leaves the local experience
    // alone.
    if (me && msg.exp_needed > 0) Settings::updateExp(*me, msg.exp_current, msg.exp_needed);
    for (const auto& u : msg.profile_updates) {
        auto rec = hooks.record(u.index - 1);  // seats 1-10 on the wire
        if (!rec) continue;
        rec->best_hand = u.best_hand;
        rec->record_coins = u.record_coins;
        rec->hands_won = u.wins;
        // Other seats take only their records here; the local bankroll alone is passed on, and
        // only if it changed.
        if (me && rec->uid == me->uid && u.total_funds != me->my_total_funds) {
            // The bankroll after this hand, shown once the hand's pots have been paid.
            auto show = [funds = u.total_funds] {
                // The local player is looked up again because this may run much later. The funds
                // were copied into the lambda, since the message may be gone by then.
                if (Settings::me) Settings::me->my_total_funds = funds;
                Core::updateMoney();
            };
            hooks.afterShowdown(show);
        }
    }
}

void TableSideFeatures::updateMyMoney(const Player& record, int32_t zem, double funds) {
    const auto& me = Settings::me;
    if (!me || record.uid != me->uid) return;
    if (zem == me->my_zem && funds == me->my_total_funds) return;
    if (zem != me->my_zem) me->my_zem = zem;
    Core::updateMoney();
}

// --- Achievements and share offers ---

void TableSideFeatures::onInGameCheevz(const SfsIngameCheev& msg) {
    // The value in player_index is compared with the players' uids, not with seat numbers, so no
    // seat conversion applies.
    const std::string uid = std::to_string(msg.player_index);
    for (int32_t s = 0; s < 10; ++s) {
        auto rec = hooks.record(s);
        if (!rec || rec->uid != uid) continue;
        // New achievements are added to those the record has, while the recent list is replaced as
        // a whole.
        rec->achievements.insert(rec->achievements.end(), msg.new_cheevs.begin(), msg.new_cheevs.end());
        rec->achievements_recent = msg.recent_cheevs;
    }
}

void TableSideFeatures::onInGameShowNotifBar(const SfsIngameFacebookShare& msg) {
    if (!msg.shares.empty()) showNotifications(msg.shares);
}

void TableSideFeatures::showNotifications(const std::vector<CShare>& shares) {
    // The old pager goes before its codes are cleared, since its cards and shares look them up by
    // position.
    if (qPager) qPager->removeFromParent(true);
    shareCodes.clear();
    auto tab = std::make_shared<QButton>(0, Q::getTexture("button-arrow-up"));
    tab->setName("pagerTab");
    qPager = std::make_shared<QPager>(Q::getTexture("button-action-confirm"), tab, *this, false);
    for (const auto& s : shares) {
        shareCodes.push_back(s.share_code);
        // The id is the code's position: the first share gets 0, the second 1. The code must
        // already be in shareCodes when the pager is given its item.
        qPager->addItem(int32_t(shareCodes.size() - 1), s.bonus_money);
    }
    const bool mobile = Settings::isMobile();
    const float barBottom = hooks.topBarMiddleBottom();
    // With the bar ending at 90, a phone puts the pager at 0 and hides below 90; elsewhere it
    // starts at 90 and hides below 0.
    qPager->setPosition(0, mobile ? 0.f : barBottom);
    // While the shelf is no taller than the part of it under the top bar, it hides with its tab.
    QPager::hideBelow = std::max(0.f, barBottom - qPager->y());
    auto layer = hooks.layer();
    if (layer) layer->addChild(qPager);
    // Needed after the pager joins the layer, which would otherwise cover the top bar.
    hooks.bringTopBarToFront();
    qPager->open();
}

std::shared_ptr<zem::DisplayObject> TableSideFeatures::pagerCard(int32_t id, int32_t bonus) {
    // An id outside the current codes gives no card. A valid one is also stored in the card, so a
    // tap on its share button leads back to the same code.
    if (id < 0 || size_t(id) >= shareCodes.size()) return nullptr;
    return QPagerItem::create(shareCodes[size_t(id)], bonus, id);
}

void TableSideFeatures::pagerShare(int32_t id) { shareAchievement(id); }

void TableSideFeatures::shareAchievement(int32_t cardId) {
    // The same range check as for cards, so an unknown id shares nothing.
    if (cardId < 0 || size_t(cardId) >= shareCodes.size()) return;
    const std::string& code = shareCodes[size_t(cardId)];
    Fbsocial::doFacebookShare("", Settings::FB_APP_URL, Settings::FB_APP_URL, Settings::getShareTitle(code, 0),
                              Q::text("STR_FBDESC_LVL"),
                              Settings::CDN_URL + "/img/_chiev/dorvelpine/A" + code + ".png");
    // The page share follows the Facebook one in every case and gets an empty uid when there is no
    // local player.
    WebPageShares::achievement(Settings::me ? Settings::me->uid : std::string(), CUtils::cheevGetTitleCode(code), code);
}
