/*
 * Builds the shop popup and carries a purchase from category tab to server request. Choosing a tab
 * empties the strip and, half a second later, fills it with one slot per catalogue item; a slot
 * becomes selectable when its picture arrives and is recorded in items. A tap sets selItem, the
 * radio group sets the recipients, and the two together decide whether BUY or the already-bought
 * note is shown. buy() checks the funds for the whole group of recipients before sending.
 * Settings::IS_PROCESSING stays set while an answer is awaited and blocks both a second purchase
 * and closing.
 */
#include "scenes/popups/Shop.h"

#include <cmath>

#include "Screens.h"
#include "Settings.h"
#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/NormalError.h"
#include "scenes/popups/PopupKit.h"
#include "sfs/CUtils.h"

using K = PopupKit;

namespace {
// Icons are matched to categories by their position in the catalogue, not by category id, and the
// length of this array also caps the number of tabs.
constexpr const char* kCategoryIcons[] = {"icon-cip-popup",   "icon-fun-popup",  "icon-drinks-popup",
                                          "icon-smoke-popup", "icon-food-popup", "icon-halloween-popup"};
// In design pixels. Slots start every 250 + 50 = 300, so the third one (j = 2) sits at x = 600.
constexpr double kSlot = 250, kGap = 50;

// Alpha drops to 0 at once, before the tween starts, so the object stays hidden through its delay
// as well.
void fadeIn(const std::shared_ptr<zem::DisplayObject>& o, double seconds, double delay) {
    o->setAlpha(0);
    QTweenOptions t;
    t.to("alpha", 1);
    if (delay > 0) t.delay = delay;
    QTweenManager::addTween(o, seconds, t);
}
}  // namespace

// Lays out the whole popup, then picks the default recipient, adds the tabs and finally shows the
// first strip through onInit. The order matters: onChoice() and showTabs() touch the panel,
// holder, strip and buttons made above them.
Shop::Shop(std::shared_ptr<Player> target, std::shared_ptr<QScene> table, int32_t tab)
    : player(std::move(target)), game(table) {
    // From here on player is non-null; its name, avatar, uid and position are read below without
    // further tests.
    if (!player) player = Settings::me ? Settings::me : std::make_shared<Player>();
    setTitle(K::text("SHOP_NAME"));
    marks = K::label(K::text("SHOP_MARKS"), Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted);
    auto pin = K::image("icon-pin");
    // Placed from the right edge because the width of the translated text varies; the pin is then
    // placed to the left of it.
    marks->setPosition(bk->width() - K::u(120) - marks->width(), K::u(155));
    pin->setPosition(marks->x() - pin->width() - K::u(12), marks->y() + (marks->height() - pin->height()) / 2);
    addChild(pin);
    addChild(marks);

    const float stripY = K::u(220);
    strip = zem::ScrollContainer::create(contentWidth(), K::u(320), zem::ScrollContainer::Direction::Horizontal);
    strip->setPosition(contentX(), stripY);
    addChild(strip);
    subscriptions += strip->addEventListener(zem::DisplayEvents::TOUCH, [this](zem::Event& e) { onStripTouch(e); });

    const float lowY = stripY + K::u(350);
    hint = K::label(K::text("SHOP_DOWN_INFO"), Settings::FONT_LIGHT, Settings::FONT_SIZE3, K::kCream);
    auto swipe = K::image("icon-swipe");
    // The swipe icon hangs to the left of the text as its child, so the text moves right by half
    // the icon's width to keep the pair roughly centred.
    hint->setPosition(contentX() + (contentWidth() - hint->width()) / 2 + swipe->width() / 2, lowY + K::u(120));
    swipe->setPosition(-swipe->width() - K::u(20), (hint->height() - swipe->height()) / 2);
    hint->addChild(swipe);
    addChild(hint);

    // The purchase panel: recipients at the left, prices and BUY in the middle, the slot right.
    panel = zem::Container::create();
    // Shares the area below the strip with the hint; showPanel() shows one or the other.
    panel->setPosition(contentX(), lowY);
    panel->setVisible(false);
    addChild(panel);
    panel->addChild(K::label(K::text("SHOP_DOWN_BUY_MSG"), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kGold, 0, 0));
    radio.action = [this](const QRadio::Item& item) { onChoice(item); };
    choiceMe = makeChoice(K::text("SHOP_DOWN_BUY_ME"), K::u(70));
    choiceTarget = makeChoice(player->playerName, K::u(140));
    choiceAll = makeChoice(K::text("SHOP_DOWN_BUY_EVERYBODY"), K::u(210));

    const float midX = K::u(620);
    // Both price labels occupy the same spot. selectItem() shows the one for the item's currency,
    // and the icon goes with it because it is a child of the label.
    priceChips = K::label("", Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE2a, K::kCream, midX + K::u(50), K::u(50));
    priceZem = K::label("", Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE2a, K::kCream, midX + K::u(50), K::u(50));
    auto chipIcon = K::image("icon-chips-small");
    chipIcon->setPosition(-K::u(60), (priceChips->height() - chipIcon->height()) / 2);
    priceChips->addChild(chipIcon);
    auto zemIcon = K::image("icon-zem-tb");
    zemIcon->setScale(0.7f);
    zemIcon->setPosition(-K::u(60), (priceZem->height() - zemIcon->height()) / 2);
    priceZem->addChild(zemIcon);
    panel->addChild(priceChips);
    panel->addChild(priceZem);
    btnBuy = K::green(K::text("BUY"), 340);
    btnBuy->setPosition(midX, K::u(150));
    panel->addChild(btnBuy);
    addButton(btnBuy);
    // Lies where BUY is, so applyAlreadyBought() must keep just one of them visible.
    alreadyBought = K::boxLabel(K::text("SHOP_ALREADY_BOUGHT"), Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kGold,
                                K::u(380), zem::TextAlign::Center, midX - K::u(20), K::u(165));
    alreadyBought->setVisible(false);
    panel->addChild(alreadyBought);

    holder = std::make_shared<Holder>();
    holder->setScale(0.8f);
    // The slot is drawn at 0.8, so its width is scaled by the same factor to leave its right edge
    // 20 design pixels inside the content area.
    holder->setPosition(contentWidth() - holder->slotWidth() * 0.8f - K::u(20), -K::u(20));
    holder->setVisible(false);
    panel->addChild(holder);
    auto avatar = K::image("profile-default");
    holder->setAvatar(avatar);
    std::weak_ptr<zem::Image> weakAvatar = avatar;
    // The picture may arrive after the popup has closed. The weak pointer to alive_ is tested
    // before holder is reached through this.
    K::pictures().avatar(player->avatar, [weakAvatar, this, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
        auto a = weakAvatar.lock();
        if (!a || !t || alive.expired()) return;
        a->setTexture(t);
        // Back to scale 1 first, so that the fit is worked out from the new picture's own size and
        // not from the previous scale.
        a->setScale(1);
        const float side = K::u(200);
        a->setScale(std::min(side / a->width(), side / a->height()));
        holder->setAvatar(a);
    });

    // Recipient choices: the local player always; all players and the seat's player at a table.
    const bool atTable = table && Settings::GAME_STATE != "lobby";
    choiceTarget->setVisible(false);
    choiceAll->setVisible(atTable);
    radio.deselectAll(choiceMe);
    // The third choice is offered when the popup was opened from someone else's seat; on one's own
    // seat the positions match and it stays hidden.
    if (atTable && Settings::me && player->position != Settings::me->position) {
        choiceTarget->setVisible(true);
        radio.deselectAll(choiceTarget);
    }
    // Sets the radio icons and, as nothing is selected yet, leaves the hint showing in place of
    // the panel.
    onChoice(radio.selected);

    size_t k = 0;
    // categoryIds_ grows in step with the tabs, so a tab index can be turned back into a category
    // id in fillStrip(). The label key counts from 1: id 0 reads SHOP_TAB1. Categories beyond the
    // last icon get no tab.
    for (int32_t id : Settings::SHOP.categories) {
        if (k >= std::size(kCategoryIcons)) break;
        addTab(zem::Container::create(), kCategoryIcons[k], K::text("SHOP_TAB" + std::to_string(id + 1)));
        categoryIds_.push_back(id);
        ++k;
    }
    tabsHeight = K::u(125);
    tabsY = K::u(200);
    // Without tabs the index is -1, as std::clamp needs an upper bound that is not below the lower
    // one. With six tabs a request for tab 9 opens tab 5.
    onInit(tabs.empty() ? -1 : std::clamp(tab, 0, int32_t(tabs.size()) - 1));
}

// Makes one recipient row and registers it with the radio group. The panel must exist already,
// since the row is added to it.
QButton::Ptr Shop::makeChoice(const std::string& text, float y) {
    auto b = std::make_shared<QButton>(K::u(560), nullptr, nullptr, nullptr, 0.3f, false, false);
    b->setSize(K::u(560), K::u(60));
    b->setIcon(K::image("radio-circle-inactive"));
    b->setTextFormat(K::format(Settings::FONT_LIGHT, Settings::FONT_SIZE3, K::kCream));
    b->setHorizontalAlign("left");
    b->setPaddings(0, 0, 0, 0);
    b->setLabel(text);
    b->setTouchable(true);
    b->setUseHandCursor(true);
    b->setPosition(0, y);
    panel->addChild(b);
    radio.addItem(b);
    return b;
}

// Redraws the three rows from radio.selected rather than from the argument, so the constructor can
// call it just to bring the view in line.
void Shop::onChoice(const QRadio::Item&) {
    for (const auto& b : {choiceMe, choiceTarget, choiceAll}) {
        if (auto icon = std::dynamic_pointer_cast<zem::Image>(b->icon()))
            icon->setTexture(Q::getTexture(radio.selected == b ? "radio-circle-active" : "radio-circle-inactive"));
        b->validate();
    }
    // A change of recipient can change whether the item may be bought, so the panel and BUY are
    // worked out again.
    showPanel(selItem >= 0);
    applyAlreadyBought();
}

void Shop::showPanel(bool on) {
    panel->setVisible(on);
    holder->setVisible(on);
    hint->setVisible(!on);
}

// Starts from BUY visible and hides it only when the local player is the recipient and owns the
// item already. The same item can still be bought for others.
void Shop::applyAlreadyBought() {
    btnBuy->setVisible(true);
    alreadyBought->setVisible(false);
    if (selItem < 0 || size_t(selItem) >= items.size()) return;
    if (radio.selected == choiceMe && CUtils::alreadyHaveItem(items[size_t(selItem)].item->id, Settings::ITEMS)) {
        btnBuy->setVisible(false);
        alreadyBought->setVisible(true);
    }
}

// Drops everything belonging to the old tab before the new one is filled. selItem goes back to -1
// together with items, because it is an index into that list.
void Shop::showTabs(int32_t tab, bool direct) {
    PopupTab::showTabs(tab, direct);
    if (crrItem) crrItem->removeFromParent(true);
    crrItem.reset();
    selItem = -1;
    for (auto& l : items) l.image->removeFromParent(true);
    items.clear();
    // Requests still waiting their turn belong to the old tab's slots.
    loads_.clear();
    for (auto& s : slots) s->removeFromParent(true);
    slots.clear();
    strip->content()->removeChildren(0, -1, true);
    strip->stopScrolling();
    strip->setHorizontalScrollPosition(0);
    showPanel(false);
    // The strip is filled 500 ms later; until then it stays empty.
    if (auto* timers = Q::timers()) fillTimer_ = timers->callLater(500, [this, tab] { fillStrip(tab); });
}

// Adds one slot per item of the tab's category. An index without a category, such as the -1 of a
// shop without tabs, or a category the catalogue lacks leaves the strip empty.
void Shop::fillStrip(int32_t tab) {
    if (tab < 0 || size_t(tab) >= categoryIds_.size()) return;
    const auto* list = Settings::SHOP.getCategory(categoryIds_[size_t(tab)]);
    if (!list) return;
    auto* timers = Q::timers();
    for (size_t j = 0; j < list->size(); ++j) {
        auto item = (*list)[j];
        auto slot = std::make_shared<Holder>();
        slot->setX(float(j) * K::u(kSlot + kGap));
        strip->addItem(slot);
        slots.push_back(slot);
        // Each slot starts 0.1 s after its neighbour: the fourth (j = 3) begins to appear at 0.3
        // s.
        fadeIn(slot, 0.25, 0.1 * double(j));
        if (item->permanent == 1) {
            auto pin = K::image("icon-pin");
            pin->setPosition(slot->slotWidth() - pin->width() * 0.75f, -pin->height() * 0.25f);
            slot->addChild(pin);
        }
        // Held weakly, so a pending picture request does not keep a slot alive after a tab change.
        std::weak_ptr<Holder> weakSlot = slot;
        auto request = [this, item, weakSlot, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            K::pictures().item(item->icon_big, [this, item, weakSlot, alive](zem::Texture::Ptr t) {
                auto s = weakSlot.lock();
                // A slot without a parent was taken off the strip by a tab change. Stopping here
                // keeps the old tab's items out of the new list.
                if (alive.expired() || !s || !s->parent() || !t) return;
                auto img = zem::Image::create(t);
                const float side = K::u(220);
                // Shrinks but never enlarges: a picture 440 wide is halved to fit 220, one of 100
                // keeps its size.
                if (img->width() > side || img->height() > side)
                    img->setScale(std::min(side / img->width(), side / img->height()));
                s->setImage(img, img->width(), img->height());
                fadeIn(img, 0.2, 0);
                // Entries are added in the order the pictures arrive, so an index into items may
                // differ from the slot's index. selectItem() and selItem use the items index.
                items.push_back({item, img});
            });
        };
        // Spreads the requests out by 250 ms each: the first goes out at once, the fifth (j = 4)
        // after 1000 ms.
        if (timers && j > 0) loads_.push_back(timers->callLater(int64_t(250 * j), request));
        else request();
    }
}

// Tells a tap from a scroll when the finger lifts: a sideways move of 30 design pixels is a tap,
// one of 60 is a scroll and selects nothing.
void Shop::onStripTouch(zem::Event& e) {
    const auto* te = zem::TouchEvent::from(e);
    const zem::Touch* t = te ? te->getTouch(strip.get()) : nullptr;
    if (!t || t->phase != zem::TouchPhase::Ended) return;
    // Compared in the popup's own units, so the rule holds at any screen scale.
    const zem::Point start = globalToLocal({t->startGlobalX, t->startGlobalY});
    const zem::Point end = globalToLocal({t->globalX, t->globalY});
    if (std::fabs(end.x - start.x) >= K::u(50)) return;
    for (size_t i = 0; i < items.size(); ++i) {
        // Hit-tests the picture itself in global coordinates, so a slot whose picture has not
        // loaded cannot be chosen.
        if (items[i].image->getBounds(nullptr).contains(t->globalX, t->globalY)) {
            selectItem(int32_t(i));
            return;
        }
    }
}

// Fills the purchase panel for one loaded item; an index outside items is ignored and leaves the
// current selection as it is.
void Shop::selectItem(int32_t index) {
    if (index < 0 || size_t(index) >= items.size()) return;
    selItem = index;
    showPanel(true);
    if (crrItem) crrItem->removeFromParent(true);
    const auto& item = items[size_t(index)].item;
    const bool zem = item->zem > 0;
    priceZem->setVisible(zem);
    priceChips->setVisible(!zem);
    if (zem) priceZem->setText(std::to_string(item->zem));
    else priceChips->setText(Settings::getSum(item->cash));
    // A second image on the same texture, since the one in items must stay in the strip.
    crrItem = zem::Image::create(items[size_t(index)].image->texture());
    // Divided by the holder's own scale to cancel it: 125 / 0.8 = 156.25 inside the holder shows
    // as 125 on the panel.
    const float side = K::u(125) / holder->scaleX();
    // The lower bound of 1 prevents a division by zero for an empty texture.
    crrItem->setScale(std::min(side / std::max(1.0f, crrItem->width()), side / std::max(1.0f, crrItem->height())));
    crrItem->setPosition(holder->slotWidth() - crrItem->width(), holder->slotHeight() - crrItem->height());
    holder->addChild(crrItem);
    applyAlreadyBought();
}

// The result can be empty, for example when the table scene is gone or nobody else is seated;
// buy() then sends nothing.
std::vector<std::string> Shop::recipients() const {
    std::vector<std::string> out;
    if (radio.selected == choiceMe) {
        if (Settings::me) out.push_back(Settings::me->uid);
    } else if (radio.selected == choiceTarget) {
        out.push_back(player->uid);
    } else if (radio.selected == choiceAll) {
        auto table = game.lock();
        if (!table) return out;
        // Used to leave the local player out of the group; robots and players who are not sitting
        // are skipped as well.
        const int32_t mine = Settings::me ? Settings::me->position : -1;
        for (const auto& p : screens().tablePlayers(*table))
            if (p && p->sit && !p->robot && p->position != mine) out.push_back(p->uid);
    }
    return out;
}

// Leaves by one of three ways: no recipients closes the popup, too little money closes it and
// opens the bank, otherwise the request is sent and the popup stays open with IS_PROCESSING set.
void Shop::buy() {
    if (Settings::IS_PROCESSING || selItem < 0 || size_t(selItem) >= items.size()) return;
    // Copies the pointer, so the item outlives the clearing of items in onDispose().
    const auto item = items[size_t(selItem)].item;
    const auto to = recipients();
    Settings::IS_PROCESSING = true;
    const bool inGame = Settings::GAME_STATE != "lobby";
    // Keeps this object alive until the method returns, even if dispose() gives up the last other
    // reference.
    auto self = shared_from_this();
    if (to.empty()) {
        // The flag must be cleared before dispose(), which otherwise refuses to close.
        Settings::IS_PROCESSING = false;
        dispose();
        return;
    }
    const double n = double(to.size());
    const bool zem = item->zem != 0;
    // The price is paid once per recipient: an item of 500 chips for 3 players needs 1500. The
    // product is taken in double, so it cannot overflow an integer.
    const bool affordable = Settings::me && (zem ? double(Settings::me->my_zem) >= double(item->zem) * n
                                                 : Settings::me->my_total_funds >= double(item->cash) * n);
    if (!affordable) {
        Settings::IS_PROCESSING = false;
        dispose();
        // The currency that ran short picks the bank's opening argument: 1 for Zem, 0 for chips.
        Settings::showPopup(std::make_shared<Bank>(zem ? 1 : 0));
        return;
    }
    if (Settings::cClient) Settings::cClient->doBuyItem(inGame, item->id, to);
    // A purchase the server never answers must not lock the shop for good.
    if (auto* timers = Q::timers())
        timeout_ = timers->callLater(PURCHASE_TIMEOUT_MS, [] {
            // A flag cleared in the meantime means nothing is pending, so no error appears. The
            // callback uses no member of the popup and does not depend on it still existing.
            if (!Settings::IS_PROCESSING) return;
            Settings::IS_PROCESSING = false;
            Settings::showPopup(
                std::make_shared<NormalError>(Settings::getError("IOS_BUYIN_FAILED"), ErrorBehaviour::Notice));
        });
}

// Only tab icons are handed on to PopupTab; of the remaining targets, BUY alone has an effect.
void Shop::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    for (const auto& icon : tabsIcons)
        if (icon == target) {
            PopupTab::onAction(target);
            return;
        }
    if (target == btnBuy) buy();
}

void Shop::dispose() {
    if (disposed()) return;
    // While a purchase is pending, closing goes ahead only if Q is already removing the element.
    if (Settings::IS_PROCESSING && !Q::removingElement()) return;
    PopupTab::dispose();
}

void Shop::onDispose() {
    // Goes first, so that picture callbacks arriving from now on find the popup expired and leave
    // its members alone.
    alive_.reset();
    fillTimer_.cancel();
    loads_.clear();
    items.clear();
    game.reset();
    PopupTab::onDispose();
}
