// The table's side features: the hooks they reach the seats, the action bar and the top bar by.
#include "scenes/Game.h"

#include "Screens.h"
#include "Settings.h"
#include "scenes/gui/TopBar.h"

TableHooks Game::sideHooks() {
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    auto cellAt = [weak](int32_t seat) -> Cell::Ptr {
        auto g = weak.lock();
        if (!g || !g->live() || seat < 0 || seat >= static_cast<int32_t>(g->cells.size())) return nullptr;
        return g->cells[static_cast<size_t>(seat)];
    };
    TableHooks h;
    h.record = [cellAt](int32_t seat) -> std::shared_ptr<Player> {
        auto c = cellAt(seat);
        return c && c->player && c->player->sit ? c->player : nullptr;
    };
    h.layer = [weak]() -> std::shared_ptr<zem::Container> {
        auto g = weak.lock();
        return g ? g->bkTable : nullptr;
    };
    h.seatCentre = [cellAt](int32_t seat) {
        auto c = cellAt(seat);
        return c ? zem::Point{c->x() + c->seatWidth() / 2, c->y() + c->seatHeight() / 2} : zem::Point{};
    };
    h.giftSlot = [weak, cellAt](int32_t seat) {
        auto g = weak.lock();
        auto c = cellAt(seat);
        if (!g || !c) return zem::Point{};
        const zem::Rect b = c->gift->getBounds(g->bkTable.get());
        return zem::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    h.animateExp = [cellAt](int32_t seat, int32_t amount) {
        if (auto c = cellAt(seat)) c->animateExp(amount);
    };
    h.showGift = [cellAt](int32_t seat, std::function<void()> loaded) {
        if (auto c = cellAt(seat)) c->showGift(true);
        if (loaded) loaded();
    };
    auto bar = [weak]() -> BottomPart* {
        auto g = weak.lock();
        return g && g->live() ? g->bottomPart.get() : nullptr;
    };
    h.isNot = [bar] { return bar() && bar()->isNot; };
    h.setIsNot = [bar](bool v) {
        if (auto* b = bar()) b->isNot = v;
    };
    h.showNotificationsButton = [bar](bool v) {
        if (auto* b = bar()) b->btnNotifications->setVisible(v);
    };
    h.showNoticeBar = [bar](bool v) {
        if (auto* b = bar()) b->showNoticeBar(v);
    };
    h.showNotification = [bar](const std::string& first, const std::string& second) {
        if (auto* b = bar()) b->showNotification(first, second);
    };
    h.topBarMiddleBottom = [] {
        auto m = TopBar::middleBar();
        if (!m || !m->parent()) return 0.f;
        const zem::Rect b = m->getBounds(m->parent());
        return b.y + b.height;
    };
    h.bringTopBarToFront = [] { TopBar::bringToFront(); };
    h.shopEnabled = [weak] {
        auto g = weak.lock();
        return g && g->shopEnabled;
    };
    // The popups are the application's to give.
    h.openProfile = [](const std::shared_ptr<Player>& record, int32_t tab) {
        screens().showPlayerProfile(record, tab);
    };
    h.openShop = [weak](const std::shared_ptr<Player>& record) {
        screens().showShopFor(record, std::static_pointer_cast<QScene>(weak.lock()));
    };
    // The free-bonus button hears when the bank closes.
    h.openBank = [](int32_t tab, std::function<void()> onClose) { screens().showBankThen(tab, std::move(onClose)); };
    h.openReport = [](const zem::Bitmap& shot) { screens().showReport(shot); };
    h.removeProfileBlocker = [] { screens().removeProfileBlocker(); };
    h.afterShowdown = [weak](std::function<void()> fn) {
        auto g = weak.lock();
        if (g && g->live()) g->showdownPaid.then(std::move(fn), Settings::cClient && Settings::cClient->endPending());
        else fn();
    };
    return h;
}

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

void Game::onDown(const Target& target) {
    if (!target || !side) return;
    for (auto& c : cells)
        for (auto* p = target.get(); p && p != c.get(); p = p->parent())
            if (p == c->gift.get()) return side->onGiftSlotTap(c->position);
}
