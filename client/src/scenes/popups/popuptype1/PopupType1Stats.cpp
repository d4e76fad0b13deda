// The statistics and achievements tabs of the profile.
#include <algorithm>

#include "Settings.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "q/tween/QTweenManager.h"
#include "scenes/gui/ToggleYesNo.h"
#include "scenes/popups/Holder.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "sfs/CDef.h"
#include "sfs/CUtils.h"
#include "ui/UiEvents.h"

using K = PopupKit;

namespace {
// Alpha is zeroed at once, not when the tween starts, so the object also stays invisible through
// the delay. A delay of zero or less is not passed on, which leaves the default of the tween
// options in force.
void fade(const std::shared_ptr<zem::DisplayObject>& o, double seconds, double delay) {
    o->setAlpha(0);
    QTweenOptions t;
    t.to("alpha", 1);
    if (delay > 0) t.delay = delay;
    QTweenManager::addTween(o, seconds, t);
}

// A card face (rank and suit on the card background) or its back, scaled to a width.
std::shared_ptr<zem::Container> card(const std::string& code, float width) {
    auto c = zem::Container::create();
    // An empty code never reaches the parsing helpers: both values become -1, which selects the
    // back. A code for which either helper returns less than 1 ends the same way, so a caller can
    // ask for a back by passing an empty string.
    const int number = code.empty() ? -1 : CUtils::getCardNumber(code);
    const int suit = code.empty() ? -1 : CUtils::getCardSuit(code);
    if (number < 1 || suit < 1) {
        c->addChild(K::image("card-back"));
    } else {
        auto bg = K::image("card-default-bg");
        c->addChild(bg);
        static const char* suits[] = {"", "sym-diamonds", "sym-hearts", "sym-spades", "sym-clubs"};
        // The art files the ace after the ten and the faces after it: A, J, Q, K are 11 to 14.
        const int symbol = number == 1 ? 11 : (number >= 11 ? number + 1 : number);
        // A king, number 13, therefore takes sym-14, a ten keeps sym-10 and an ace, number 1,
        // takes sym-11.
        auto rank = K::image("sym-" + std::to_string(symbol));
        // Suits count from 1, which is why the table above starts with an unused empty entry; 1
        // and 2 are its diamonds and hearts.
        const bool red = suit == 1 || suit == 2;
        rank->setColor(red ? 0xD0202A : 0x202020);
        rank->setPosition(bg->width() * 0.1f, bg->height() * 0.08f);
        c->addChild(rank);
        auto s = K::image(suits[suit]);
        s->setColor(red ? 0xD0202A : 0x202020);
        s->setPosition((bg->width() - s->width()) / 2, bg->height() * 0.5f);
        c->addChild(s);
    }
    // Scaling has to wait until the children are in, because the container gets its width from
    // them. Art 200 wide asked to be 100 wide gets a scale of 0.5; the test avoids dividing by
    // zero when the art has no width.
    if (c->width() > 0) c->setScale(width / c->width());
    return c;
}
}  // namespace

// Lays out two columns: on the left the figures, with y as the running cursor, and from sx on the
// right the two shelves at fixed heights. The player's values are read once, here, so a later
// change to the player does not reach labels already built.
void PopupType1::buildStats() {
    const float x = contentX(), w = K::u(680);
    float y = K::u(390);
    const std::string cur = Settings::CURRENCY;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"STATS_SINCE", player->since},
        {"STATS_CHIPS", cur + CUtils::convertNumberToCommaNumber(player->my_coins)},
        {"STATS_FUNDS", cur + CUtils::convertNumberToCommaNumber(player->my_total_funds)},
        {"STATS_RECORD_CHIPS", cur + CUtils::convertNumberToCommaNumber(player->record_coins)},
        {"STATS_LEVEL", std::to_string(player->level)},
        {"STATS_HANDS_PLAYED", std::to_string(player->hands_played)},
        {"STATS_HANDS_WON", std::to_string(player->hands_won)},
    };
    const float rowH = K::u(72);
    // Seven rows of 72 starting at 390 leave y at 894, which is where the mute switch or the
    // history button goes. Adding a row moves both down.
    for (const auto& [key, value] : rows) {
        auto l = K::label(K::text(key), Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kMuted, x, y);
        auto v =
            K::boxLabel(value, Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kCream, w, zem::TextAlign::Right, x, y);
        statsTab->addChild(l);
        statsTab->addChild(v);
        statRows.emplace_back(l, v);
        y += rowH;
    }
    mutedLabel = K::label(K::text("STATS_MUTED"), Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kMuted, x, y);
    statsTab->addChild(mutedLabel);
    muted = std::make_shared<ToggleYesNo>();
    muted->setPosition(x + w - muted->width(), y - K::u(6));
    statsTab->addChild(muted);
    // The switch and its label are created for the own profile too and merely hidden, so both
    // pointers are set either way. The history button is different: btnHistory stays null for
    // another player.
    const bool other = !isMe();
    mutedLabel->setVisible(other);
    muted->setVisible(other);
    // The own profile leads to the hands played and watched, where the mute switch stands for
    // another player.
    if (!other) {
        btnHistory = K::green(K::text("PROFILE_HISTORY"), 360);
        btnHistory->setName("btnHistory");
        btnHistory->setPosition(x, y - K::u(4));
        statsTab->addChild(btnHistory);
        addButton(btnHistory);
    }
    // The lookup uses find because indexing the map would add an entry for every profile opened. A
    // player without an entry shows as not selected. The state is restored before the listener
    // below is attached, so restoring it cannot write back to the map.
    auto it = Settings::idChat.find(player->uid);
    muted->setIsSelected(it != Settings::idChat.end() && it->second);
    const std::string uid = player->uid;
    // The uid is captured by value, so the entry written belongs to the player the tab was built
    // for.
    subscriptions += muted->addEventListener(zem::UiEvents::CHANGE,
                                             [this, uid](zem::Event&) { Settings::idChat[uid] = muted->isSelected(); });

    // The two shelves: the last achievements and the best hand.
    const float sx = x + w + K::u(90);
    statsTab->addChild(K::label(K::text("STATS_LAST_ACHIEVEMENTS"), Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kGold,
                                sx, K::u(390)));
    // All three slots are created whatever the player has; with one recent achievement the other
    // two stay empty holders.
    for (int i = 0; i < 3; ++i) {
        auto slot = std::make_shared<Holder>();
        slot->setScale(0.6f);
        slot->setPosition(sx + float(i) * K::u(175), K::u(450));
        statsTab->addChild(slot);
        recentSlots.push_back(slot);
        if (size_t(i) < player->achievements_recent.size()) {
            std::weak_ptr<Holder> weak = slot;
            // The picture may arrive after the popup or the slot has gone. The callback therefore
            // holds both weakly and gives up if either has expired; a null texture leaves the slot
            // empty.
            K::pictures().achievement(player->achievements_recent[size_t(i)],
                                      [weak, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
                                          auto s = weak.lock();
                                          if (!s || !t || alive.expired()) return;
                                          auto img = zem::Image::create(t);
                                          s->setImage(img);
                                          fade(img, 0.25, 0);
                                      });
        }
    }
    statsTab->addChild(
        K::label(K::text("STATS_BEST_HAND"), Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kGold, sx, K::u(680)));
    for (int i = 0; i < 5; ++i) {
        // The hand is shown whole or not at all: with any count other than five, every code is
        // empty and five backs appear.
        const std::string code = player->best_hand.size() == 5 ? player->best_hand[size_t(i)] : "";
        auto c = card(code, K::u(100));
        c->setName(code.empty() ? "card-back" : code);
        c->setPosition(sx + float(i) * K::u(110), K::u(740));
        statsTab->addChild(c);
        bestCards.push_back(c);
    }
}

// The three holders share one position, one per category. Their order in ctg must match the button
// order, since a button's index selects both its content object and the category to load.
void PopupType1::buildAchievements() {
    // The row reads this static while being constructed, so it is set first. With 1 the row ends
    // at its origin, hence the position at the right edge of the content.
    SubTabs::TYPE = 1;
    subTabs = std::make_shared<SubTabs>(3);
    subTabs->setPosition(contentX() + contentWidth(), K::u(310));
    achievementsTab->addChild(subTabs);
    for (int i = 0; i < 3; ++i) {
        auto h = std::make_shared<ItemsHolder>(contentWidth(), K::u(600));
        h->setPosition(contentX(), K::u(400));
        achievementsTab->addChild(h);
        achievementHolders.push_back(h);
        subTabs->ctg.push_back(h);
    }
    subscriptions += subTabs->addEventListener(SubTabs::ON_SELECTED, [this](zem::Event& e) {
        if (const auto* q = QEvents::from(e))
            if (const auto* i = q->resultAs<int32_t>()) showCategory(*i);
    });
}

// Shows one category and rebuilds its tiles from scratch. All holders are emptied first, so only
// the chosen one has tiles afterwards. An index outside 0 to 2 returns before anything is cleared,
// which also protects the holder lookup below.
void PopupType1::showCategory(int32_t c) {
    if (c < 0 || c > 2) return;
    for (auto& h : achievementHolders) h->removeItems();
    loads_.clear();
    category = c;
    subTabs->select(c);
    std::vector<std::string_view> codes;
    if (c == 0) codes.assign(CDef::ACHIEVEMENTS_AV_0.begin(), CDef::ACHIEVEMENTS_AV_0.end());
    if (c == 1) codes.assign(CDef::ACHIEVEMENTS_AV_1.begin(), CDef::ACHIEVEMENTS_AV_1.end());
    if (c == 2) codes.assign(CDef::ACHIEVEMENTS_AV_2.begin(), CDef::ACHIEVEMENTS_AV_2.end());
    auto& holder = achievementHolders[size_t(c)];
    holder->numItems = int32_t(codes.size());
    for (size_t j = 0; j < codes.size(); ++j) {
        // Copied into an owned string because the callbacks below run after this call has
        // returned.
        const std::string code(codes[j]);
        const bool owned =
            std::find(player->achievements.begin(), player->achievements.end(), code) != player->achievements.end();
        auto tile = std::make_shared<Holder>();
        tile->setName(code);
        tile->setScale(0.9f);
        holder->addTile(tile);
        tile->setAlpha(0);
        QTweenOptions t;
        t.to("alpha", 1);
        // Tiles appear in a staggered run: tile 10 starts at 0.5 s and is opaque at 0.75 s.
        t.delay = 0.05 * double(j);
        std::weak_ptr<Holder> weak = tile;
        // The picture is requested only once the tile has faded in, which spreads the requests
        // over time. The tile is held weakly, since a change of category may drop it before this
        // runs.
        t.onComplete = [weak, code, owned, j, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            K::pictures().achievement(code, [weak, owned, j, alive](zem::Texture::Ptr tex) {
                auto s = weak.lock();
                // A tile without a parent is no longer on show, so a late picture is discarded
                // even if something still keeps the tile alive.
                if (!s || !tex || alive.expired() || !s->parent()) return;
                auto img = zem::Image::create(tex);
                img->setPosition((s->slotWidth() - img->width()) / 2, s->slotHeight() * 0.08f);
                s->addChild(img);
                fade(img, 0.25, 0.1 * double(j));
                // The cover goes in after the picture so that it lies on top, and uses the same
                // delay and duration so that the two appear together.
                if (!owned) {
                    auto cover = K::image("achievement-overlay");
                    cover->setPosition((s->slotWidth() - cover->width()) / 2, s->slotHeight() * 0.08f);
                    s->addChild(cover);
                    fade(cover, 0.25, 0.1 * double(j));
                }
            });
        };
        QTweenManager::addTween(tile, 0.25, t);
    }
}
