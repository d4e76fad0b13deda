/*
 * Shows the recorded hands in a popup with two tabs, a list and a bankroll graph, and lets the
 * player replay or export them. The constructor builds both tabs from one vector, and rows and
 * graph points refer to hands by their index in it, so its order must not change afterwards. Taps
 * arrive in onAction, which leads to a replay or an export. A replayer opened here exports through
 * this popup, and the outcome is shown in both.
 */
#include "scenes/history/HandHistoryPopup.h"

#include "Settings.h"
#include "history/HandExport.h"
#include "history/HandHistory.h"
#include "handhistory/CardText.h"
#include "q/Q.h"
#include "scenes/game/Card.h"
#include "scenes/history/HandText.h"
#include "scenes/history/Replayer.h"
#include "scenes/popups/BkItem.h"
#include "scenes/popups/PopupKit.h"

namespace hh = zem::handhistory;
using K = PopupKit;

namespace {
constexpr uint32_t kWon = 0x7BD88F, kLost = 0xF07A6A;

// A small face-up card of the record's form ("As"), or a back when unknown.
std::shared_ptr<zem::Container> smallCard(const std::string& card, float height) {
    auto c = std::make_shared<Card>(0);
    const int r = hh::CardText::rank(card);
    if (r >= 2 && card.size() == 2) {
        // The record's suit letters become the card's numbers, with 4 for whatever isn't d, h or
        // s. An ace, ranked 14 in the records, is drawn as 1, so "As" ends in generate(1, 3).
        const int suit = card[1] == 'd' ? 1 : card[1] == 'h' ? 2 : card[1] == 's' ? 3 : 4;
        c->generate(r == 14 ? 1 : r, suit);
        c->isFront = false;
        c->switchFront(false);
        c->settle();
    } else {
        c->switchBack();
    }
    c->setVisible(true);
    // Scales the card to the wanted height: 92 from a card 230 high gives 0.4. A card without a
    // height keeps its scale, which avoids dividing by zero.
    if (c->cardHeight() > 0) c->setScale(height / c->cardHeight());
    c->setTouchable(false);
    return c;
}
}  // namespace

HandHistoryPopup::HandHistoryPopup(std::vector<Record> all, int32_t tab) : hands(std::move(all)) {
    setName("hand-history");
    setTitle(K::text("HISTORY_TITLE"));
    handsTab = zem::Container::create();
    bankrollTab = zem::Container::create();
    addTab(handsTab, "icon-history-popup", K::text("HISTORY_TAB_HANDS"));
    addTab(bankrollTab, "icon-bankroll-popup", K::text("HISTORY_TAB_BANKROLL"));
    // List and graph read hands, which the initialiser has already filled from all. The parameter
    // itself was moved from and must not be used here.
    buildList();
    buildGraph();
    btnExportAll = K::green(K::text("HISTORY_EXPORT_ALL"), 330);
    btnExportAll->setName("history-export-all");
    btnExportAll->setScale(0.8f);
    // Ends at the right edge of the content. The width is multiplied by 0.8 because the button was
    // scaled by that just above.
    btnExportAll->setPosition(contentX() + contentWidth() - btnExportAll->buttonWidth() * 0.8f, K::u(150));
    btnExportAll->setVisible(!hands.empty());
    addChild(btnExportAll);
    addButton(btnExportAll);
    notice = K::boxLabel("", Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted, contentWidth(),
                         zem::TextAlign::Left, contentX(), bk->height() - K::u(84));
    notice->setName("history-notice");
    addChild(notice);
    setLine(K::u(140));
    onInit(tab);
}

void HandHistoryPopup::buildList() {
    const float w = contentWidth(), h = K::u(118);
    list = zem::ScrollContainer::create(w, bk->height() - K::u(360));
    list->setPosition(contentX(), K::u(250));
    handsTab->addChild(list);
    empty = K::boxLabel(K::text("HISTORY_EMPTY"), Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kMuted, w,
                        zem::TextAlign::Center, contentX(), K::u(450));
    empty->setVisible(hands.empty());
    handsTab->addChild(empty);
    const int32_t last = static_cast<int32_t>(hands.size()) - 1;
    for (size_t k = 0; k < hands.size(); ++k) {
        // The records run from oldest to newest, so with three hands the rows 0, 1 and 2 show the
        // hands 2, 1 and 0. The row keeps this index, not its own position, because replay looks
        // the hand up in hands.
        const size_t index = hands.size() - 1 - k;  // newest first
        const Record& hand = hands[index];
        Row r;
        r.hand = index;
        r.view = zem::Container::create();
        r.view->setName("history-row" + std::to_string(k + 1));
        r.view->setY(float(k) * h);
        r.view->addChild(std::make_shared<BkItem>(w, h, static_cast<int32_t>(k), last));
        r.when = K::label(HandText::when(hand.startedAt), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream,
                          K::u(24), K::u(16));
        r.view->addChild(r.when);
        r.room = K::label(hand.table.name.empty() ? K::text("HISTORY_TABLE") : hand.table.name, Settings::FONT_LIGHT,
                          Settings::FONT_SIZE4, K::kMuted, K::u(24), K::u(64));
        r.view->addChild(r.room);
        // Own cards, or backs while watching.
        const hh::SeatRecord* own = hand.viewer.seat > 0 ? hand.seat(hand.viewer.seat) : nullptr;
        // Both cards show their backs unless the viewer's seat is found and has exactly two cards
        // recorded.
        for (int c = 0; c < 2; ++c) {
            const std::string card = own && own->cards.size() == 2 ? own->cards[size_t(c)] : "";
            auto pic = smallCard(card, h * 0.78f);
            pic->setPosition(w * 0.36f + float(c) * h * 0.6f, h * 0.11f);
            r.view->addChild(pic);
        }
        const hh::Chips net = hand.viewerNet();
        // Seat 0 or below means the player only watched, and then a text stands in place of an
        // amount.
        const std::string result = hand.viewer.seat > 0 ? HandText::signedMoney(net) : K::text("HISTORY_WATCHED");
        r.result =
            K::boxLabel(result, Settings::FONT_BOLD, Settings::FONT_SIZE2a,
                        net > 0 ? kWon : (net < 0 ? kLost : K::kCream), w * 0.22f, zem::TextAlign::Right, w * 0.48f, 0);
        r.result->setName("history-result");
        r.result->setY((h - r.result->height()) / 2);
        r.view->addChild(r.result);
        r.handName = K::boxLabel(HandText::winningHand(hand), Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kGold,
                                 w * 0.27f, zem::TextAlign::Right, w * 0.71f, 0);
        r.handName->setY((h - r.handName->height()) / 2);
        r.view->addChild(r.handName);
        list->addItem(r.view);
        // Registers the row as a button so that a tap on it can reach onAction, which compares the
        // target with r.view.
        addButton(r.view);
        rows.push_back(r);
    }
}

void HandHistoryPopup::buildGraph() {
    graph = std::make_shared<BankrollGraph>(contentWidth(), bk->height() - K::u(380));
    graph->setPosition(contentX(), K::u(260));
    graph->setHands(hands);
    // The popup owns the graph through its tab, so the callback can hold a plain this.
    graph->onPick = [this](size_t index) { replay(index); };
    bankrollTab->addChild(graph);
    // setHands makes new dots at each call, so they are registered after it. Another call later
    // would need its dots registered again.
    for (auto& dot : graph->dots) addButton(dot);
}

void HandHistoryPopup::replay(size_t index) {
    if (index >= hands.size()) return;
    auto r = Replayer::open(hands[index]);
    // The replayer is a popup of its own and keeps the callback, so it gets a weak pointer and its
    // export does nothing once this popup is gone. shared_from_this needs a shared pointer owning
    // the popup, which rules out calling replay from the constructor.
    std::weak_ptr<HandHistoryPopup> weak = std::static_pointer_cast<HandHistoryPopup>(shared_from_this());
    r->onExport = [weak](const Record& hand) {
        if (auto self = weak.lock()) self->exportHands({hand});
    };
    r->stepTo(r->step());
}

// Saves to exportFolder when that is set, otherwise to the general export folder. An empty path
// from save means failure: the notice then says so, and the caller gets the empty string.
std::string HandHistoryPopup::exportHands(const std::vector<Record>& chosen) {
    const std::string where =
        HandExport::save(chosen, exportFolder.empty() ? HandHistory::exportFolder() : exportFolder);
    const std::string text = where.empty() ? K::text("HISTORY_EXPORT_FAILED")
                                           : HandText::fill(K::text("HISTORY_EXPORTED"), "", "", "", where);
    notice->setText(text);
    // An open replayer gets the same text, so the outcome can also be read there.
    for (auto* p : QPopup::opens)
        if (auto* r = dynamic_cast<Replayer*>(p)) r->showNotice(text);
    return where;
}

void HandHistoryPopup::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target == btnExportAll) {
        exportHands(hands);
        return;
    }
    // Rows and dots are searched in turn for the tapped object, and whatever matches none of them,
    // such as the tabs, is left to PopupTab.
    for (const auto& r : rows)
        if (target == r.view) {
            replay(r.hand);
            return;
        }
    if (graph)
        for (size_t i = 0; i < graph->dots.size(); ++i)
            if (target == graph->dots[i]) {
                graph->pick(i);
                return;
            }
    PopupTab::onAction(target);
}

// Runs over a copy of opens, because disposing a popup may change that list during the loop. Each
// open Replayer is disposed, and the base class does its own part last.
void HandHistoryPopup::onDispose() {
    // The replayer opened from here goes with it.
    for (auto* p : std::vector<QPopup*>(QPopup::opens))
        if (auto* r = dynamic_cast<Replayer*>(p)) r->dispose();
    PopupTab::onDispose();
}
