#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/Container.h"
#include "display/Geometry.h"

struct Player;

// What the table's side features ask of the table scene, its seats, its action bar, the top bar
// and the popups. The table implements it (Game's side hooks) and hands it to the
// TableSideFeatures it builds; a request nobody answers does not compile. Tests implement it to
// watch the requests.
class TableHooks {
public:
    virtual ~TableHooks() = default;

    // Seats (0-9): the record seated there (nullptr for a free seat or an unknown seat).
    virtual std::shared_ptr<Player> record(int32_t seat) = 0;
    // The centre of a seat and of its gift slot, in the coordinates of `layer`.
    virtual zem::Point seatCentre(int32_t seat) = 0;
    virtual zem::Point giftSlot(int32_t seat) = 0;
    // Above everything on the table: flying gifts and the share pager go here (nullptr: no table).
    virtual std::shared_ptr<zem::Container> layer() = 0;
    // Cell::animateExp of the seat.
    virtual void animateExp(int32_t seat, int32_t amount) = 0;
    // Cell::showGift of the seat; `loaded` (when given) runs when the slot's new picture is in.
    virtual void showGift(int32_t seat, std::function<void()> loaded) = 0;

    // Action bar: the notices wanted flag, the notifications switch and the notice bar.
    virtual bool isNot() = 0;
    virtual void setIsNot(bool on) = 0;
    virtual void showNotificationsButton(bool shown) = 0;
    virtual void showNoticeBar(bool shown) = 0;
    // BottomPart::showNotification (which also turns the notices on).
    virtual void showNotification(const std::string& first, const std::string& second) = 0;

    // Top bar: the bottom edge of its middle group (stage coordinates), bringing its groups
    // to the front, and whether its shop button is enabled (the local player is seated).
    virtual float topBarMiddleBottom() = 0;
    virtual void bringTopBarToFront() = 0;
    virtual bool shopEnabled() = 0;

    // Popups: the profile (record, tab), the shop for a player at this table, the bank on a tab
    // with a close callback, the game report with a screenshot, and the profile popup's input
    // blocker removed.
    virtual void openProfile(const std::shared_ptr<Player>& record, int32_t tab) = 0;
    virtual void openShop(const std::shared_ptr<Player>& record) = 0;
    virtual void openBank(int32_t tab, std::function<void()> onClose) = 0;
    virtual void openReport(const zem::Bitmap& shot) = 0;
    virtual void removeProfileBlocker() = 0;
    // Runs fn once the hand's end has been shown and its pots paid (at once when no end is under
    // way): the bankroll a hand's result brings must not show before its cards do.
    virtual void afterShowdown(std::function<void()> fn) = 0;
    // The waiting screen over the table while the report's screenshot is taken.
    virtual void showWaiting() = 0;
    virtual void hideWaiting() = 0;
};
