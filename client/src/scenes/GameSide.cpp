// The table's side features: the hooks they reach the seats, the action bar and the top bar by.
#include "scenes/Game.h"

#include "Screens.h"
#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TopBar.h"

namespace {
// The table's answers to its side features: its seats, its action bar, the top bar, and the
// popups the application gives. Once the table is gone every query answers "nothing there"
// and every request does nothing.
class GameSideHooks : public TableHooks {
public:
    // The table owns the side features and they are handed these hooks, so a shared pointer here
    // would form a ring that never frees the table.
    explicit GameSideHooks(std::weak_ptr<Game> game) : game_(std::move(game)) {}

    // An empty seat answers null even though its cell still has a blank record, so callers need
    // not look at sit themselves.
    std::shared_ptr<Player> record(int32_t seat) override {
        auto c = cellAt(seat);
        return c && c->player && c->player->sit ? c->player : nullptr;
    }
    zem::Point seatCentre(int32_t seat) override {
        auto c = cellAt(seat);
        return c ? zem::Point{c->x() + c->seatWidth() / 2, c->y() + c->seatHeight() / 2} : zem::Point{};
    }
    // Measured in the coordinates of bkTable, the container layer() returns, so the point can be
    // used directly for something placed on that layer.
    zem::Point giftSlot(int32_t seat) override {
        auto g = game_.lock();
        auto c = cellAt(seat);
        if (!g || !c) return zem::Point{};
        const zem::Rect b = c->gift->getBounds(g->bkTable.get());
        return zem::Point{b.x + b.width / 2, b.y + b.height / 2};
    }
    std::shared_ptr<zem::Container> layer() override {
        auto g = game_.lock();
        return g ? g->bkTable : nullptr;
    }
    void animateExp(int32_t seat, int32_t amount) override {
        if (auto c = cellAt(seat)) c->animateExp(amount);
    }
    // The callback runs at once, also when the seat is gone; a caller that waits for it is never
    // left hanging.
    void showGift(int32_t seat, std::function<void()> loaded) override {
        if (auto c = cellAt(seat)) c->showGift(true);
        if (loaded) loaded();
    }

    bool isNot() override { return bar() && bar()->isNot; }
    void setIsNot(bool on) override {
        if (auto* b = bar()) b->isNot = on;
    }
    void showNotificationsButton(bool shown) override {
        if (auto* b = bar()) b->btnNotifications->setVisible(shown);
    }
    void showNoticeBar(bool shown) override {
        if (auto* b = bar()) b->showNoticeBar(shown);
    }
    void showNotification(const std::string& first, const std::string& second) override {
        if (auto* b = bar()) b->showNotification(first, second);
    }

    // Bottom edge in the coordinates of the bar's parent: a bar at y 10 with height 40 gives 50.
    // Without a bar, or with one not attached, the answer is 0.
    float topBarMiddleBottom() override {
        auto m = TopBar::middleBar();
        if (!m || !m->parent()) return 0.f;
        const zem::Rect b = m->getBounds(m->parent());
        return b.y + b.height;
    }
    void bringTopBarToFront() override { TopBar::bringToFront(); }
    bool shopEnabled() override {
        auto g = game_.lock();
        return g && g->shopEnabled;
    }

    // The popups are the application's to give.
    void openProfile(const std::shared_ptr<Player>& record, int32_t tab) override {
        screens().showPlayerProfile(record, tab);
    }
    void openShop(const std::shared_ptr<Player>& record) override {
        // Once the table is gone the lock gives null, and the cast passes that null on as the
        // scene.
        screens().showShopFor(record, std::static_pointer_cast<QScene>(game_.lock()));
    }
    // The free-bonus button hears when the bank closes.
    void openBank(int32_t tab, std::function<void()> onClose) override {
        screens().showBankThen(tab, std::move(onClose));
    }
    void openReport(const zem::Bitmap& shot) override { screens().showReport(shot); }
    void removeProfileBlocker() override { screens().removeProfileBlocker(); }
    // Holds fn until the hand's result has been shown, telling showdownPaid whether an end is
    // still pending. Without a live table nothing would ever release it, so it runs at once.
    void afterShowdown(std::function<void()> fn) override {
        auto g = game_.lock();
        if (g && g->live()) g->showdownPaid.then(std::move(fn), Settings::cClient && Settings::cClient->endPending());
        else fn();
    }
    void showWaiting() override { Q::addScene("Waitting"); }
    void hideWaiting() override { Q::removeScene("Waitting"); }

private:
    // Seats count from 0 here and index cells directly, unlike the seat numbers in server
    // messages. With nine cells, 0 to 8 are valid; other numbers, or a table no longer live, give
    // null.
    Cell::Ptr cellAt(int32_t seat) const {
        auto g = game_.lock();
        if (!g || !g->live() || seat < 0 || seat >= static_cast<int32_t>(g->cells.size())) return nullptr;
        return g->cells[static_cast<size_t>(seat)];
    }
    // The raw pointer does not keep the bar alive, so the callers above use it within the same
    // call and do not store it.
    BottomPart* bar() const {
        auto g = game_.lock();
        return g && g->live() ? g->bottomPart.get() : nullptr;
    }

    std::weak_ptr<Game> game_;
};
}  // namespace

// shared_from_this() needs the table to be held by a shared pointer already, so this cannot be
// called from its constructor.
std::unique_ptr<TableHooks> Game::sideHooks() {
    return std::make_unique<GameSideHooks>(std::static_pointer_cast<Game>(shared_from_this()));
}

// The features make the buttons and the table adds them as children, so createButtons() must run
// before they are read. The invite and free-bonus buttons may be absent and are tested; the other
// two are expected to exist.
void Game::buildSide() {
    side = std::make_unique<TableSideFeatures>(sideHooks());
    side->createButtons();
    btnBug = side->btnBug;
    btnBug->setName("btnBug");
    addChild(btnBug);
    side->btnHistory->setName("btnHistory");
    addChild(side->btnHistory);
    btnInvite = side->btnInvite;
    if (btnInvite) {
        btnInvite->setName("btnInvite");
        addChild(btnInvite);
    }
    btnFreeBonus = side->btnFreeBonus;
    if (btnFreeBonus) {
        btnFreeBonus->setName("btnFreeBonus");
        addChild(btnFreeBonus);
    }
}

// Walks up from the touched object towards each cell, so a touch on something inside the gift slot
// counts as the slot. The walk stops at the cell, or at the root for a touch outside it, and the
// first match ends the search.
void Game::onDown(const Target& target) {
    if (!target || !side) return;
    for (auto& c : cells)
        for (auto* p = target.get(); p && p != c.get(); p = p->parent())
            if (p == c->gift.get()) return side->onGiftSlotTap(c->position);
}
