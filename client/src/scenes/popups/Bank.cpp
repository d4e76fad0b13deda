/*
 * Turns the session's two offer lists into rows with buy buttons and routes a pressed button to a
 * store, the hosting page, a Facebook share or the game server. The constructor makes the rows
 * with buildRow(), which also registers the store products on iOS and Android. A button and
 * buyExternal() both lead to press(), which settles whether the offer is the daily bonus, starts
 * the matching action and closes the popup. The offer id kept on the button links row, list entry
 * and purchase.
 */
#include "scenes/popups/Bank.h"

#include <charconv>
#include <cmath>
#include <random>

#include "Core.h"
#include "Settings.h"
#include "android/BuyIn.h"
#include "page/HostingPage.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/BkItem.h"
#include "scenes/popups/PopupKit.h"
#include "sfs/CUtils.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "ui/ScrollContainer.h"

using K = PopupKit;

namespace {
constexpr double kRowHeight = 150;

// Uniform in [0, 1): picks the daily-bonus share picture. Tests give sharePicture its value
// directly, so nothing replaces the draw.
double shareDraw() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
}  // namespace

Bank::Bank(int32_t tab) {
    BuyIn::signIn(Settings::me ? Settings::me->uid : "", Settings::ZEM_TOK);
    BuyIn::init();
    setTitle(K::text("BANK_NAME"));
    note = K::boxLabel(K::text("BANK_TAXE"), Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted, K::u(500),
                       zem::TextAlign::Right, bk->width() - K::u(600), K::u(150));
    addChild(note);

    // The tabs are added in the order of their numbers, chips 0 and Zem 1, which rowsOf() and the
    // tab argument rely on.
    auto chipsTab = zem::Container::create();
    auto zemTab = zem::Container::create();
    addTab(chipsTab, "icon-chips-popup", K::text("BANK_TAB2"));
    addTab(zemTab, "icon-zem-popup", K::text("BANK_TAB1"));

    const float viewH = bk->height() - K::u(260);
    auto chipsList = zem::ScrollContainer::create(contentWidth(), viewH);
    auto zemList = zem::ScrollContainer::create(contentWidth(), viewH);
    for (auto& [t, l] : {std::pair{chipsTab, chipsList}, std::pair{zemTab, zemList}}) {
        l->setPosition(contentX(), K::u(220));
        t->addChild(l);
    }

    int32_t k = 0;
    for (const auto& o : ZEM_ITEMS) {
        auto row = buildRow(k++, o.offer_id, CUtils::convertNumberToCommaNumber(o.zem), true,
                            o.bonus != 0 ? std::to_string(o.bonus) : "", o.extra_flag, o.price_usd, o.id_ios,
                            o.price_ios_usd, o.id_android, o.price_android_usd);
        zemList->addItem(row.view);
        zemRows.push_back(row);
    }
    // Counting restarts because the index sets a row's place and stripe within its own list.
    k = 0;
    for (const auto& o : TOTAL_FUNDS_ITEMS) {
        // NaN compares unequal to 0, so without the finite check a NaN bonus would count as one
        // and put a marker on the row.
        const bool hasBonus = std::isfinite(o.bonus) && o.bonus != 0;
        auto row = buildRow(k++, o.offer_id, CUtils::convertNumberToCommaNumber(std::isfinite(o.chips) ? o.chips : 0),
                            false, hasBonus ? Settings::CURRENCY + CUtils::convertNumberToCommaNumber(o.bonus) : "",
                            o.extra_flag, o.price_usd, o.id_ios, o.price_ios_usd, o.id_android, o.price_android_usd);
        chipsList->addItem(row.view);
        chipRows.push_back(row);
    }
    // buildRow() has added the store products by now, so run() has to stay behind both loops.
    BuyIn::run();
    setLine(K::u(140));
    // Any value but 1 opens the chips. showTabs() works on chipRows and zemRows, so both are
    // filled before a tab is chosen.
    onInit(tab == 1 ? 1 : 0);
}

// Lays a row out from both ends: icon, amount and markers run rightwards from the left edge, while
// the button sits at the right and the price is placed against it. The row is returned by value,
// but its parts are shared pointers, so the copy in chipRows or zemRows refers to the objects on
// screen.
Bank::Row Bank::buildRow(int32_t index, int32_t offerId, const std::string& amount, bool zem, const std::string& bonus,
                         int32_t extraFlag, const std::string& priceUsd, const std::string& iosId,
                         const std::string& iosPrice, const std::string& androidId, const std::string& androidPrice) {
    Row r;
    r.offerId = offerId;
    r.daily = extraFlag == 2;
    std::string priceText;
    const std::string id = std::to_string(offerId);
    // The price shown and the product registered belong to the same store; buyItem() later passes
    // the same offer id to doPurchase().
    if (Core::TARGET == "ios") {
        priceText = iosPrice;
        BuyIn::addProduct(id, iosId);
    } else if (Core::TARGET == "android") {
        priceText = androidPrice;
        BuyIn::addProduct(id, androidId);
    } else {
        priceText = priceUsd;
    }

    const float w = contentWidth();
    const float h = K::u(kRowHeight);
    r.view = zem::Container::create();
    r.view->setY(float(index) * h);
    if (index % 2 == 0) {
        r.view->addChild(std::make_shared<BkItem>(w, h));
        r.striped = true;
    }
    auto icon = K::image(zem ? "icon-zem-tb" : "icon-chips-tb");
    icon->setPosition(K::u(30), (h - icon->height()) / 2);
    r.view->addChild(icon);

    std::string amountText = amount;
    if (!bonus.empty()) amountText += " + " + bonus;
    r.amount = K::label(amountText, Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE3, K::kCream, K::u(130), 0);
    r.amount->setY((h - r.amount->height()) / 2);
    r.view->addChild(r.amount);
    float after = r.amount->x() + r.amount->width() + K::u(25);

    const float buttonW = r.daily ? 470 : 300;
    if (r.daily) {
        r.button = Fbsocial::loginWithFacebook ? K::facebook(K::text("DAILY_BONUS_BTN_SHARE"), buttonW)
                                               : K::daily(K::text("DAILY_BONUS_BTN"), buttonW);
    } else {
        r.button = K::green(K::text("BUY"), buttonW);
    }
    r.button->id = offerId;
    r.button->setPosition(w - r.button->buttonWidth() - K::u(20), (h - r.button->buttonHeight()) / 2);
    r.view->addChild(r.button);
    buttons.push_back(r.button);
    addButton(r.button);

    // A box 260 units wide that starts 290 left of the button ends 30 units before it.
    r.price = K::boxLabel(Settings::CURRENCY + priceText, Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kGold,
                          K::u(260), zem::TextAlign::Right, r.button->x() - K::u(290), 0);
    r.price->setY((h - r.price->height()) / 2);
    r.view->addChild(r.price);

    if (extraFlag == 1 || extraFlag == 2) {
        r.badge = K::image(extraFlag == 1 ? "icon-most-popular" : "icon-best-deal");
        r.view->addChild(r.badge);
    }
    if (!bonus.empty()) {
        r.bonusMarker = K::label(K::text("BONUS"), Settings::FONT_BOLD, Settings::FONT_SIZE4a, 0xFFFFFF);
        r.bonusMarker->addBackground(Q::getTexture("label-btn-red"));
        auto mark = zem::Quad::create(r.bonusMarker->width() + K::u(24), r.bonusMarker->height() + K::u(8), 0xC0262C);
        mark->setPosition(-K::u(12), -K::u(4));
        r.bonusMarker->addChildAt(mark, 0);
        r.bonusMarker->setPosition(after + K::u(12), (h - r.bonusMarker->height()) / 2);
        r.view->addChild(r.bonusMarker);
        after += r.bonusMarker->width() + K::u(40);
        if (r.badge) r.badge->setPosition(after, (h - r.badge->height()) / 2);
    } else if (r.badge) {
        r.badge->setPosition(after, (h - r.badge->height()) / 2);
        r.badgeText = K::label(K::text(extraFlag == 1 ? "MOST_POPULAR" : "DAILY_BONUS"), Settings::FONT_BOLD,
                               Settings::FONT_SIZE4, K::kGold, after + r.badge->width() + K::u(15), 0);
        r.badgeText->setY((h - r.badgeText->height()) / 2);
        r.view->addChild(r.badgeText);
        if (r.daily) r.price->setVisible(false);
    }
    return r;
}

void Bank::showTabs(int32_t tab, bool direct) {
    PopupTab::showTabs(tab, direct);
    auto& rows = rowsOf(tab);
    for (size_t k = 0; k < rows.size(); ++k) {
        auto& v = rows[k].view;
        // Switching tabs quickly could leave an earlier fade running on the same alpha, so that
        // one is removed first.
        QTweenManager::removeTweenOf(v.get());
        v->setAlpha(0);
        QTweenOptions o;
        o.to("alpha", 1);
        // Rows appear one after another: row 0 at once, row 3 after 0.3 seconds.
        o.delay = 0.1 * double(k);
        QTweenManager::addTween(v, 0.25, o);
    }
}

void Bank::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    PopupTab::onAction(target);
    for (const auto& b : buttons) {
        if (b == target) {
            press(b->id);
            return;
        }
    }
}

// Decides by the session's lists, not by the row, whether the offer is the daily bonus: only an
// entry with extra_flag 2 counts. That entry is erased, so a bank opened later has no row for it
// until the list is filled again.
void Bank::press(int32_t offerId) {
    bool daily = false;
    for (auto it = ZEM_ITEMS.begin(); it != ZEM_ITEMS.end(); ++it) {
        if (it->extra_flag == 2 && it->offer_id == offerId) {
            ZEM_ITEMS.erase(it);
            daily = true;
            break;
        }
    }
    if (!daily) {
        for (auto it = TOTAL_FUNDS_ITEMS.begin(); it != TOTAL_FUNDS_ITEMS.end(); ++it) {
            if (it->extra_flag == 2 && it->offer_id == offerId) {
                TOTAL_FUNDS_ITEMS.erase(it);
                daily = true;
                break;
            }
        }
    }
    // Keeps the bank alive through dispose(), which may drop the last other owner. A shared_ptr
    // must own the bank, or shared_from_this() throws.
    auto self = shared_from_this();
    if (!daily) buyItem(std::to_string(offerId));
    else if (Fbsocial::loginWithFacebook) buyItem(std::to_string(offerId), true);
    // Without Facebook there is nothing to share: the button claims the bonus from the game server
    // straight away, with the request a finished share sends.
    else if (Settings::cClient) Settings::cClient->doDailyBonus();
    dispose();
}

void Bank::buyExternal(const std::string& offerId) {
    int32_t id = 0;
    auto [end, ec] = std::from_chars(offerId.data(), offerId.data() + offerId.size(), id);
    // The whole text must be a number in the int32_t range: an empty string or "12a" does nothing.
    if (ec != std::errc() || end != offerId.data() + offerId.size()) return;
    for (const auto& b : buttons) {
        if (b->id == id) {
            press(id);
            return;
        }
    }
}

std::string Bank::sharePicture(double r) {
    // The sum is rounded down to 1, 2 or 3: r = 0.1 gives 1, 0.25 gives 2 and 0.75 gives 3.
    // Picture 2 therefore covers half of the range, 1 and 3 a quarter each.
    const int n = static_cast<int>(std::floor(1 + 2 * r + 0.5));
    return Settings::CDN_URL + "/img/_chiev/kessmarlow/BZP" + std::to_string(n) + ".png";
}

void Bank::buyItem(const std::string& offerId, bool share) {
    const std::string uid = Settings::me ? Settings::me->uid : "";
    if (Core::TARGET == "web") {
        auto* page = SocialHooks::page;
        if (!page) return;
        // from_chars leaves id untouched on failure, so text without a leading number reaches the
        // page as 0.
        int32_t id = 0;
        std::from_chars(offerId.data(), offerId.data() + offerId.size(), id);
        page->buy(uid, id);
        if (share) page->dailyBonus(uid);
        return;
    }
    // Off the web a share is the whole job: it returns before the store is asked for anything.
    if (share) {
        Fbsocial::doFacebookShare("", Settings::FB_APP_URL, Settings::FB_APP_URL, Q::text("SHARE_DAILY_BONUS"),
                                  Q::text("STR_FBDESC_LVL"), sharePicture(shareDraw()), "DailyBonus");
        return;
    }
    // Signs in with the current user again, because this static method can be called without a
    // bank whose constructor has done it.
    BuyIn::signIn(uid, Settings::ZEM_TOK);
    BuyIn::doPurchase(offerId, uid);
}
