#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/Container.h"
#include "display/Geometry.h"

struct Player;

// What the table's side features need from the table scene, its seats, its action bar, the top
// bar and the popups. The table fills these when it builds a TableSideFeatures; any left empty
// does nothing (or, for queries, answers "nothing there").
struct TableHooks {
    // Seats (0-9): the record seated there (nullptr for a free seat).
    std::function<std::shared_ptr<Player>(int32_t seat)> record;
    // The centre of a seat and of its gift slot, in the coordinates of `layer`.
    std::function<zem::Point(int32_t seat)> seatCentre, giftSlot;
    // Above everything on the table: flying gifts and the share pager go here.
    std::function<std::shared_ptr<zem::Container>()> layer;
    // Cell::animateExp of the seat.
    std::function<void(int32_t seat, int32_t amount)> animateExp;
    // Cell::showGift of the seat; `loaded` runs when the slot's new picture is in.
    std::function<void(int32_t seat, std::function<void()> loaded)> showGift;

    // Action bar: the notices wanted flag, the notifications switch and the notice bar.
    std::function<bool()> isNot;
    std::function<void(bool)> setIsNot;
    std::function<void(bool)> showNotificationsButton, showNoticeBar;
    // BottomPart::showNotification (which also turns the notices on).
    std::function<void(const std::string& first, const std::string& second)> showNotification;

    // Top bar: the bottom edge of its middle group (stage coordinates), bringing its groups
    // to the front, and whether its shop button is enabled (the local player is seated).
    std::function<float()> topBarMiddleBottom;
    std::function<void()> bringTopBarToFront;
    std::function<bool()> shopEnabled;

    // Popups: the profile (record, tab), the shop for a player at this table, the bank on a tab
    // with a close callback, the game report with a screenshot, and the profile popup's input
    // blocker removed.
    std::function<void(const std::shared_ptr<Player>&, int32_t tab)> openProfile;
    std::function<void(const std::shared_ptr<Player>&)> openShop;
    std::function<void(int32_t tab, std::function<void()> onClose)> openBank;
    std::function<void(const zem::Bitmap&)> openReport;
    std::function<void()> removeProfileBlocker;
    // Runs fn once the hand's end has been shown and its pots paid (at once when no end is under
    // way): the bankroll a hand's result brings must not show before its cards do.
    std::function<void(std::function<void()>)> afterShowdown;
    // The waiting screen "Waitting" (the framework's scene unless replaced).
    std::function<void()> showWaiting, hideWaiting;
};
