/*
 * Gives tests a do-nothing TableHooks to derive from, so that a case overrides just the queries
 * and requests it needs. Queries answer null, false, zero or an empty point, and requests return
 * without effect.
 */
#pragma once
#include "scenes/game/extras/TableHooks.h"

// A table with nobody seated and nothing shown: every query answers "nothing there" and every
// request does nothing. Tests override what their case needs.
struct QuietTable : TableHooks {
    std::shared_ptr<Player> record(int32_t) override { return nullptr; }
    zem::Point seatCentre(int32_t) override { return {}; }
    zem::Point giftSlot(int32_t) override { return {}; }
    // A test whose feature has to draw on the table must override this, as the default offers no
    // container.
    std::shared_ptr<zem::Container> layer() override { return nullptr; }
    void animateExp(int32_t, int32_t) override {}
    // The callback is dropped, so code waiting for the gift to load never hears back.
    void showGift(int32_t, std::function<void()>) override {}
    bool isNot() override { return false; }
    void setIsNot(bool) override {}
    void showNotificationsButton(bool) override {}
    void showNoticeBar(bool) override {}
    void showNotification(const std::string&, const std::string&) override {}
    float topBarMiddleBottom() override { return 0.f; }
    void bringTopBarToFront() override {}
    bool shopEnabled() override { return false; }
    void openProfile(const std::shared_ptr<Player>&, int32_t) override {}
    void openShop(const std::shared_ptr<Player>&) override {}
    void openBank(int32_t, std::function<void()>) override {}
    void openReport(const zem::Bitmap&) override {}
    void removeProfileBlocker() override {}
    // The exception among the requests: the function runs at once, so work put off until a hand's
    // end is not lost.
    void afterShowdown(std::function<void()> fn) override { fn(); }
    void showWaiting() override {}
    void hideWaiting() override {}
};
