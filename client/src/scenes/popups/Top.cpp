/*
 * Shows the leaderboard from four lists that are static and so shared by every instance. The
 * constructor builds two tabs with a scroll list each, subscribes to the server's answer and only
 * then asks for it. The answer replaces the four lists and sets received; from then on a change of
 * tab or sub-tab redraws from them without a new request. Drawing has two steps: draw() clears the
 * rows at once, and drawNow() builds the new ones after a short delay.
 */
#include "scenes/popups/Top.h"

#include <algorithm>

#include "Settings.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "scenes/popups/BkItem.h"
#include "scenes/popups/PopupKit.h"
#include "sfs/CEvent.h"
#include "sfs/CUtils.h"
#include "sfs/records/SfsGeneric.h"

using K = PopupKit;

// Subscribes before it sends the request at the end, so the answer cannot come before there is a
// listener for it.
Top::Top() {
    setTitle(K::text("POPUP_TOP_TITLE"));
    // The order fixes the meaning of idTabSelected: 0 is all time, 1 is this month, as
    // currentList() expects. lists is filled in the same order as the tabs.
    for (auto [icon, name] :
         {std::pair{"icon-global-popup", "POPUP_TOP_TAB1"}, std::pair{"icon-monthly-popup", "POPUP_TOP_TAB2"}}) {
        auto tab = zem::Container::create();
        auto list = zem::ScrollContainer::create(contentWidth(), bk->height() - K::u(320));
        list->setPosition(contentX(), K::u(250));
        tab->addChild(list);
        lists.push_back(list);
        addTab(tab, icon, K::text(name));
    }
    GENERAL.clear();
    SubTabs::TYPE = 2;
    subTabs = std::make_shared<SubTabs>(2, "POPUP_TOP_SUBTAB");
    subTabs->setPosition(contentX() + K::u(520), K::u(150));
    addChild(subTabs);
    subscriptions += subTabs->addEventListener(SubTabs::ON_SELECTED, [this](zem::Event& e) {
        if (const auto* q = QEvents::from(e))
            if (const auto* i = q->resultAs<int32_t>()) selectSubTab(*i);
    });
    if (Q::stage)
        subscriptions += Q::stage->addEventListener(CEvent::SFS_GENERIC_LEADERBOARD, [this](zem::Event& e) {
            const auto* r = e.data<SfsGenericLeaderboardUpdate>();
            // An event without the expected record leaves the lists and received unchanged.
            if (!r) return;
            GENERAL = r->top_general;
            USER = r->top_user;
            GENERAL_MONTH = r->top_general_month;
            USER_MONTH = r->top_user_month;
            // Until this is set, tab changes draw nothing, so lists kept from an earlier opening
            // do not appear.
            received = true;
            draw();
        });
    setLine(K::u(140));
    onInit(0);
    if (Settings::cClient) Settings::cClient->doLeaderboardUpdate();
}

// Picks one of four lists: tab 1 with sub-tab 0 gives USER_MONTH, tab 0 with sub-tab 1 gives
// GENERAL. The reference points to a static list whose content the next answer replaces.
const std::vector<CLeader>& Top::currentList() const {
    if (idTabSelected == 1) return subTab == 0 ? USER_MONTH : GENERAL_MONTH;
    return subTab == 0 ? USER : GENERAL;
}

// A new tab starts from its first sub-tab, whatever was chosen on the previous one.
void Top::showTabs(int32_t tab, bool direct) {
    PopupTab::showTabs(tab, direct);
    subTab = 0;
    // PopupTab can call this override through onInit, so the sub-tabs are tested before use.
    if (subTabs) subTabs->select(0);
    if (received) draw();
}

void Top::selectSubTab(int32_t i) {
    subTab = i;
    subTabs->select(i);
    if (received) draw();
}

void Top::draw() {
    // Clears both tabs' lists, not just the visible one, so that a hidden tab keeps no old rows.
    for (auto& l : lists) l->content()->removeChildren(0, -1, true);
    rows.clear();
    if (auto* timers = Q::timers()) drawTimer_ = timers->callLater(500, [this] { drawNow(); });
    else drawNow();
}

// Builds one row per entry for the tab and sub-tab selected at the time it runs, which may be
// later choices than those at the time of draw().
void Top::drawNow() {
    if (idTabSelected < 0 || size_t(idTabSelected) >= lists.size()) return;
    auto& list = lists[size_t(idTabSelected)];
    // Cleared once more so that a repeated run replaces the rows and does not append to them.
    list->content()->removeChildren(0, -1, true);
    rows.clear();
    const auto& entries = currentList();
    const float w = contentWidth(), h = K::u(120);
    const int32_t last = int32_t(entries.size()) - 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CLeader& e = entries[i];
        Row r;
        r.view = zem::Container::create();
        // Rows are placed by index at 120 design pixels each, so the fourth (i = 3) starts at 360.
        r.view->setY(float(i) * h);
        // The highlight goes in first and therefore lies beneath the stripe, picture and texts.
        if (e.its_me) {
            auto band = zem::Quad::create(w, h, 0xF3C04A);
            band->setAlpha(0.28f);
            r.view->addChild(band);
            r.highlighted = true;
        }
        if (i % 2 == 0) {
            r.view->addChild(std::make_shared<BkItem>(w, h, int32_t(i), last));
            r.striped = true;
        }
        const std::string spot = CUtils::convertNumberToCommaNumber(e.spot);
        // Counts digits without the commas. Widening to 64 bits before abs keeps the most negative
        // 32-bit value from overflowing.
        const size_t digits = std::to_string(std::abs(int64_t(e.spot))).size();
        // The box grows for long ranks: 4 digits give 25 * 4 = 100, the minimum, and 6 digits give
        // 150.
        r.rankBoxWidth = K::u(std::max<double>(100, 25.0 * double(digits)));
        r.rank = K::boxLabel(spot, Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE3, K::kGold, r.rankBoxWidth,
                             zem::TextAlign::Right, K::u(10), 0);
        r.rank->setY((h - r.rank->height()) / 2);
        r.view->addChild(r.rank);
        // The rest of the row follows the rank box. With a box of 100 the avatar starts at 10 +
        // 100 + 30 = 140 and the name at 140 + 100 + 30 = 270.
        float x = K::u(10) + r.rankBoxWidth + K::u(30);
        auto avatar = K::image("profile-default");
        const float side = K::u(100);
        // The width test avoids dividing by zero when the default picture has no size.
        if (avatar->width() > 0) avatar->setScale(std::min(side / avatar->width(), side / avatar->height()));
        avatar->setPosition(x, (h - side) / 2);
        r.view->addChild(avatar);
        std::weak_ptr<zem::Image> weak = avatar;
        // An entry without a picture shows the default one (it is not among the loaded textures).
        K::pictures().avatar(e.avatar.empty() ? K::defaultAvatar() : e.avatar,
                             [weak, side, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
                                 auto a = weak.lock();
                                 // The row may be gone when its picture arrives; the weak image
                                 // then fails to lock and the texture is dropped.
                                 if (!a || !t || alive.expired()) return;
                                 a->setTexture(t);
                                 a->setScale(1);
                                 a->setScale(std::min(side / a->width(), side / a->height()));
                             });
        x += side + K::u(30);
        r.name = K::label(e.name, Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream, x, 0);
        r.name->setY((h - r.name->height()) / 2);
        r.view->addChild(r.name);
        // Right-aligned in a box 200 wide that begins 240 before the row's end, so the figures end
        // 40 short of the edge.
        r.rating = K::boxLabel(Settings::getSum(e.rating), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kGold,
                               K::u(200), zem::TextAlign::Right, w - K::u(240), 0);
        r.rating->setY((h - r.rating->height()) / 2);
        r.view->addChild(r.rating);
        list->addItem(r.view);
        rows.push_back(r);
    }
}

void Top::onDispose() {
    // Expires the token held by pending picture callbacks before the delayed draw is cancelled, as
    // that draw uses this.
    alive_.reset();
    drawTimer_.cancel();
    PopupTab::onDispose();
}
