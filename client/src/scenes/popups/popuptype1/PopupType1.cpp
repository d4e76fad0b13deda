/*
 * Shows a player's profile in tabs and lets the local player change the item they carry. A tab
 * change goes through showTabs() to a delayed rebuild(), which empties the tabs being left and
 * loads the content of the new one. In the items tab a tap on a tile leads to pickItem(), and the
 * change button to changeItem(), which covers the screen until the server answers or a timer runs
 * out. That cover, its timer and its subscription are static, so they belong to the class and not
 * to one popup.
 */
#include "scenes/popups/popuptype1/PopupType1.h"

#include "Screens.h"
#include "Settings.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/PopupKit.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsLobby.h"

using K = PopupKit;

// At most one cover is tracked at a time; removeBlocker() clears these three together.
std::shared_ptr<zem::Quad> PopupType1::bigBk;
zem::TimerHandle PopupType1::blockerTimer_;
zem::SubscriptionBag PopupType1::blockerSubs_;

namespace {
// Hides the object immediately, so it cannot flash at full strength while it waits for its delay.
void fade(const std::shared_ptr<zem::DisplayObject>& o, double seconds, double delay) {
    o->setAlpha(0);
    QTweenOptions t;
    t.to("alpha", 1);
    if (delay > 0) t.delay = delay;
    QTweenManager::addTween(o, seconds, t);
}
}  // namespace

// The report tab exists only for other players, and reportTab being null is what later steps test.
// The tabs' content is built before onInit() and showTabs(), which work on it.
PopupType1::PopupType1(std::shared_ptr<Player> p, int32_t tab) : UserInfo(std::move(p)) {
    statsTab = zem::Container::create();
    achievementsTab = zem::Container::create();
    itemsTab = zem::Container::create();
    // The order of these calls sets the tab indexes, which must agree with the TAB_ constants used
    // in showTabs() and rebuild().
    addTab(statsTab, "icon-stats-popup", K::text("STATS"));
    addTab(achievementsTab, "icon-achievements-popup", K::text("ACHIEVEMENTS"));
    addTab(itemsTab, "icon-items-popup", K::text("ITEMS"), isMe());
    if (!isMe()) {
        reportTab = zem::Container::create();
        addTab(reportTab, "icon-report-popup", K::text("REPORT_USER") + " " + player->playerName);
    }
    buildStats();
    buildAchievements();
    buildItems();
    if (reportTab) buildReport();
    onInit();
    if (reportTab) {
        auto& icon = tabsIcons.back();
        // A mirrored icon extends to the left of its x, so half the sum of column and icon width
        // centres it: with a column of 150 and an icon of 50, x is 100 and the icon covers 50 to
        // 100.
        icon->setScaleX(-1);
        icon->setPosition(tabsX + (K::u(150) + icon->width()) / 2, bk->height() - K::u(110) - icon->height() / 2);
    }
    if (Q::stage) {
        subscriptions += Q::stage->addEventListener(CEvent::SFS_LOBBY_SELECT_ITEM, [](zem::Event& e) {
            // Takes the name from the server's record, so the gift changes only once the server
            // has answered.
            if (const auto* r = e.data<SfsLobbySelectItem>(); r && Settings::me) Settings::me->gift = r->item_name;
            removeBlocker();
        });
    }
    // The items tab lists the local player's own items, so a request for it on someone else's
    // profile opens the statistics. Other out-of-range values are clamped below.
    const int32_t wanted = tab == TAB_ITEMS && !isMe() ? TAB_STATS : tab;
    showTabs(std::clamp(wanted, 0, int32_t(tabs.size()) - 1), true);
}

void PopupType1::showTabs(int32_t tab, bool direct) {
    PopupTab::showTabs(tab, direct);
    if (tab == TAB_REPORT && reportText) reportText->setFocus();
    // The content is swapped 250 ms after the tab change; without a timer service it happens at
    // once.
    if (auto* timers = Q::timers()) rebuildTimer_ = timers->callLater(250, [this, tab] { rebuild(tab); });
    else rebuild(tab);
}

// Empties what the new tab does not need, then loads the new tab. Tiles are removed even when the
// same tab is shown again, because loading always starts from empty holders.
void PopupType1::rebuild(int32_t tab) {
    for (auto& h : achievementHolders) h->removeItems();
    // Picture requests still waiting are for tiles that are about to go or have gone.
    loads_.clear();
    if (tab != TAB_ITEMS) {
        itemsHolder->removeItems();
        itemTiles.clear();
    }
    if (tab != TAB_ACHIEVEMENTS) category = -1;
    if (tab == TAB_ACHIEVEMENTS) showCategory(0);
    if (tab == TAB_ITEMS) loadItems();
}

// The message lies over the same area as the holder; loadItems() decides on each load whether it
// is shown.
void PopupType1::buildItems() {
    itemsHolder = std::make_shared<ItemsHolder>(contentWidth(), K::u(620));
    itemsHolder->setPosition(contentX(), K::u(390));
    itemsTab->addChild(itemsHolder);
    itemsNotFound = K::boxLabel(K::text("ITEMS_NOT_FOUND"), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kMuted,
                                contentWidth(), zem::TextAlign::Center, contentX(), K::u(600));
    itemsTab->addChild(itemsNotFound);
}

// Rebuilds the tiles from the owned ids: first those found in COLLECTIONS, then those from
// ITEMS_GARBAGE. Each tile appears with its background at once and receives its picture later.
void PopupType1::loadItems() {
    itemsHolder->removeItems();
    itemTiles.clear();
    // Must be set before the first addTile(), because the holder chooses its two-row pattern from
    // this number.
    itemsHolder->numItems = int32_t(Settings::ITEMS.size());
    itemsNotFound->setVisible(Settings::ITEMS.empty() && Settings::ITEMS_GARBAGE.empty());
    std::vector<std::pair<int32_t, std::string>> list;
    // An id is looked up by its first match, so a repeated collection entry adds no second tile;
    // an id without a match is skipped.
    for (int32_t id : Settings::ITEMS)
        for (const auto& c : Settings::COLLECTIONS)
            if (c.id == id) {
                list.emplace_back(id, c.icon_big);
                break;
            }
    // Bought items the catalogue no longer holds have no picture and are left out.
    for (int32_t id : Settings::ITEMS_GARBAGE)
        if (const CItem* item = Settings::SHOP.getGarbageItem(id)) list.emplace_back(id, item->icon_big);

    auto skin = Q::getTexture("background-item-default");
    for (size_t k = 0; k < list.size(); ++k) {
        const auto [id, picture] = list[k];
        auto tile = std::make_shared<QButton>(0, skin, skin, skin, 0.3f, false, true);
        // The name carries the picture along for onAction(), which cuts it out after the bar:
        // "item_7|cup" yields "cup".
        tile->setName("item_" + std::to_string(id) + "|" + picture);
        tile->id = id;
        tile->setScale(0.9f);
        itemsHolder->addTile(tile);
        itemTiles.push_back(tile);
        addButton(tile);
        fade(tile, 0.25, 0.1 * double(k));
        std::weak_ptr<QButton> weak = tile;
        // The picture needs its own named capture, as a structured binding cannot be captured
        // directly before C++20. No this is captured, so the request relies on the token and the
        // weak tile alone.
        auto request = [weak, picture = picture, k, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            K::pictures().item(picture, [weak, k, alive](zem::Texture::Ptr t) {
                auto b = weak.lock();
                // A tile without a parent was removed by a rebuild, and its late picture is
                // dropped.
                if (alive.expired() || !b || !b->parent() || !t) return;
                auto img = zem::Image::create(t);
                const float side = K::u(210);
                // Larger pictures are scaled down to 210 on their longer side; smaller ones keep
                // their size and are just centred.
                if (img->width() > side || img->height() > side)
                    img->setScale(std::min(side / img->width(), side / img->height()));
                img->setPosition((b->buttonWidth() - img->width()) / 2, (b->buttonHeight() - img->height()) / 2);
                // Leaves taps to the tile underneath, which is the object onAction() looks for.
                img->setTouchable(false);
                b->addChild(img);
                fade(img, 0.25, 0.1 * double(k));
            });
        };
        if (auto* timers = Q::timers()) loads_.push_back(timers->callLater(500, request));
        else request();
    }
    // The overlay and the change button are made anew each time the tab shows.
    if (itemOverlay) itemOverlay->removeFromParent(true);
    if (btnChange) btnChange->removeFromParent(true);
    itemOverlay = K::image("item-overlay");
    itemOverlay->setVisible(false);
    itemOverlay->setTouchable(false);
    // Added after the holder, so it is drawn above the tiles.
    itemsTab->addChild(itemOverlay);
    btnChange = K::green(K::text("ITEM_ACCEPT_CHANGE_ITEM"), 220);
    btnChange->setVisible(false);
    itemsTab->addChild(btnChange);
    addButton(btnChange);
    // The new overlay is hidden, so an earlier pick must not remain in force without being
    // visible.
    pickedItem = -1;
}

// Marks the tapped tile and brings up the change button over its lower edge. Nothing is sent yet;
// changeItem() uses the id stored here.
void PopupType1::pickItem(int32_t id, const std::string& picture, const std::shared_ptr<zem::DisplayObject>& tile) {
    pickedItem = id;
    // Measured in itemsTab's coordinates, where the overlay and button live, so scrolling and the
    // tile's 0.9 scale are already included.
    const zem::Rect r = tile->getBounds(itemsTab.get());
    // Undoes the scale of the previous pick before the overlay's width is measured again.
    itemOverlay->setScale(1);
    if (itemOverlay->width() > 0) itemOverlay->setScale(r.width / itemOverlay->width());
    itemOverlay->setPosition(r.x, r.y);
    itemOverlay->setVisible(true);
    fade(itemOverlay, 0.1, 0);
    btnChange->setVisible(true);
    const float bx = r.x + (r.width - btnChange->buttonWidth()) / 2;
    const float by = r.y + r.height - btnChange->buttonHeight();
    // Starts 20 design pixels too low, and the tween below lifts it to its final place while it
    // fades in.
    btnChange->setPosition(bx, by + K::u(20));
    fade(btnChange, 0.1, 0);
    QTweenOptions rise;
    rise.to("y", by);
    QTweenManager::addTween(btnChange, 0.1, rise);
    loadGift2(picture);
}

// Puts the cover, the listener and the timer in place before sending the request, so an early
// answer finds everything it has to remove.
void PopupType1::changeItem() {
    if (pickedItem < 0) return;
    btnChange->setVisible(false);
    itemOverlay->setVisible(false);
    // Ends an earlier change that is still waiting; otherwise its timer could remove the new cover
    // too soon.
    removeBlocker();
    bigBk = zem::Quad::create(float(Q::stageWidth), float(Q::stageHeight), 0x000000);
    // Fully transparent: the quad is there to cover the stage, not to darken it.
    bigBk->setAlpha(0);
    if (Q::root) Q::root->addChild(bigBk);
    if (Q::stage)
        blockerSubs_ += Q::stage->addEventListener(CEvent::SFS_LOBBY_SELECT_ITEM, [](zem::Event& e) {
            if (const auto* r = e.data<SfsLobbySelectItem>(); r && Settings::me) Settings::me->gift = r->item_name;
            removeBlocker();
        });
    // An item change the server never answers must not leave the screen blocked.
    if (auto* timers = Q::timers()) blockerTimer_ = timers->callLater(BLOCKER_TIMEOUT_MS, [] { removeBlocker(); });
    if (Settings::cClient) Settings::cClient->doSelectItem(pickedItem);
}

// Can be called at any time and more than once, since the answer and the timer may both lead here.
void PopupType1::removeBlocker() {
    blockerTimer_.cancel();
    blockerSubs_.clear();
    if (bigBk) {
        // The static pointer is emptied before the element is removed, so a nested call during
        // removal finds nothing left to do.
        auto b = std::move(bigBk);
        bigBk.reset();
        if (b->parent()) Q::removeElement(b);
    }
}

// The base class handles the target first, then this class looks for its own buttons and last for
// an item tile.
void PopupType1::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    PopupTab::onAction(target);
    if (target && target == btnHistory) {
        screens().showHandHistory(false);
        return;
    }
    if (target == btnChange) {
        changeItem();
        return;
    }
    if (target == btnSubmit) {
        submitReport();
        return;
    }
    for (const auto& t : itemTiles)
        if (t == target) {
            const std::string& n = t->name();
            pickItem(t->id, n.substr(n.find('|') + 1), t);
            return;
        }
}

void PopupType1::onDispose() {
    // Pending pictures check this token, so it expires before the timers are cancelled and the
    // base class takes the popup down.
    alive_.reset();
    rebuildTimer_.cancel();
    reportTimer_.cancel();
    loads_.clear();
    reasonRadio.clear();
    PopupTab::onDispose();
}
