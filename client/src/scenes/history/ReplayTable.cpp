/*
 * Draws one step of a recorded hand with the live table's cards, seats and pot holder, but with no
 * game behind them. The constructor creates the pieces once, and show() then sets them from the
 * record and the replay state. The record supplies names and hole cards; the state supplies
 * stacks, bets, folds, board and pots. Since steps may come in any order, show() clears what an
 * earlier step left before it draws. The felt picture may arrive later, so placeFelt() can run
 * again after construction.
 */
#include "scenes/history/ReplayTable.h"

#include <algorithm>

#include "Core.h"
#include "Settings.h"
#include "handhistory/CardText.h"
#include "q/file/QFile.h"
#include "scenes/game/TableKit.h"

using namespace table;
namespace hh = zem::handhistory;

namespace {
constexpr double kTableW = 2048, kTableH = 1400;
// The felt picture's height in design units.
constexpr double kFeltH = 1100;

// The table protocol's code of a record card ("As" -> "_AS", "Td" -> "10D"), for the card's faces.
std::pair<int32_t, int32_t> rankAndSuit(const std::string& card) {
    // The ace moves from 14 to 1 and the suits are numbered d, h, s, c from 1, so "As" gives {1,
    // 3}. A rank below 2 or a text shorter than two characters gives {0, 0}.
    const int r = hh::CardText::rank(card);
    if (r < 2 || card.size() < 2) return {0, 0};
    const int32_t rank = r == 14 ? 1 : r;
    int32_t suit = 0;
    switch (card[1]) {
        case 'd': suit = 1; break;
        case 'h': suit = 2; break;
        case 's': suit = 3; break;
        case 'c': suit = 4; break;
    }
    return {rank, suit};
}

void face(const Card::Ptr& c, const std::string& card) {
    auto [rank, suit] = rankAndSuit(card);
    c->generate(rank, suit);
    // The flag is cleared before switchFront(), so the call starts from the same state whichever
    // side the card showed in the previous step.
    c->isFront = false;
    c->switchFront(false);
    c->settle();
}

const char* actionKey(hh::ActionKind k, bool allIn) {
    // All-in takes precedence over the kind of action, as it does in the replay's caption.
    if (allIn) return "ALL_IN";
    switch (k) {
        case hh::ActionKind::Fold: return "FOLD";
        case hh::ActionKind::Check: return "CHECK";
        case hh::ActionKind::Call: return "CALL";
        case hh::ActionKind::Bet: return "BET";
        case hh::ActionKind::Raise: return "RAISE";
    }
    return "CHECK";
}

// Clamps before narrowing, so a large amount stops at the limit instead of wrapping: 3,000,000,000
// becomes 2,147,483,647.
int32_t chips32(hh::Chips v) { return static_cast<int32_t>(std::clamp<hh::Chips>(v, -2147483647, 2147483647)); }
}  // namespace

ReplayTable::ReplayTable() {
    setTouchable(false);
    felt = image("room-table");
    addChild(felt);
    if (!felt->texture()) {
        // Away from the table its picture is not among the loaded art: it is read on its own.
        const std::string address = Core::assetsPath + "assets/textures" +
                                    std::to_string(static_cast<int>(Q::assetResolution)) + "/big/room-table.png?" +
                                    Q::CACHE;
        // No shared pointer owns the object during its constructor, so the callback holds a raw
        // pointer together with a weak reference to alive_. That reference expires with the table
        // and is tested before self is used.
        auto self = this;
        QFile({}, address, [self, alive = std::weak_ptr<int>(alive_)](const std::any&, zem::Texture::Ptr t) {
            if (alive.expired() || !t) return;
            // The new texture can change the felt's width, so the felt has to be centred again.
            self->felt->setTexture(t);
            self->placeFelt();
        });
    }
    placeFelt();
    for (int i = 0; i < 5; ++i) {
        auto c = std::make_shared<Card>(i);
        // The five cards sit 142 units apart, at x = 660, 802, 944, 1086 and 1228. The home
        // position is set before goHome() is called.
        c->iX = u(660 + 142 * i);
        c->iY = u(595);
        c->goHome();
        c->setVisible(false);
        c->setName("replay-board" + std::to_string(i + 1));
        board[static_cast<size_t>(i)] = c;
        addChild(c);
    }
    pot = std::make_shared<BetHolder>(2, "center", 1.f, 1, kCream);
    // The label takes the right 80% of the 240-unit holder: 192 units wide, starting at 48.
    pot->label->setWidth(u(240) * 0.8f);
    pot->label->setX(u(240) * 0.2f);
    pot->setName("replay-pot");
    addChild(pot);
    // The earlier call ran before the pot existed; this one puts the pot in place.
    placeFelt();
    turnFrame = image("frame-user-time");
    turnFrame->setVisible(false);
    // Added ahead of the seats, so the frame comes before them in the child order.
    addChild(turnFrame);
    for (int n = 0; n < 10; ++n) {
        // The cell gets an empty game reference. Index n stands for seat n + 1, and show() relies
        // on that when it looks up seats, the button and the player to act.
        auto cell = std::make_shared<Cell>(n, std::weak_ptr<Game>());
        cell->setName("replay-seat" + std::to_string(n + 1));
        cell->setPosition(u(7.0 * Settings::playersXPositions[static_cast<size_t>(n)]),
                          u(3.0 * Settings::playersYPositions[static_cast<size_t>(n)]));
        cell->gift->setVisible(false);
        cells.push_back(cell);
        addChild(cell);
    }
    dealer = image("icon-dealer");
    dealer->setVisible(false);
    addChild(dealer);
}

void ReplayTable::placeFelt() {
    // Half the pot's 240 units is taken off to centre it. Its y comes to 10 + 1100 * 0.38 - 25 =
    // 403 design units.
    felt->setPosition((u(kTableW) - felt->width()) / 2, u(10));
    // Where the table puts its pot: a little above the middle of the felt.
    if (pot) pot->setPosition(u(kTableW) / 2 - u(120), u(10) + u(kFeltH) * 0.38f - u(25));
}

float ReplayTable::tableWidth() const { return u(kTableW); }
float ReplayTable::tableHeight() const { return u(kTableH); }

zem::Rect ReplayTable::seatsArea() const {
    // Starts from the table's own rectangle and grows to take in each seat with a 20-unit margin.
    // A seat at x = 5 moves the left edge to -15, so the origin can be negative and the owner must
    // subtract it when placing the table. Hidden seats count too, so the area doesn't depend on
    // who is playing.
    float left = 0, right = u(kTableW), up = 0, down = u(kTableH);
    for (const auto& c : cells) {
        left = std::min(left, c->x() - u(20));
        right = std::max(right, c->x() + c->seatWidth() + u(20));
        up = std::min(up, c->y() - u(20));
        down = std::max(down, c->y() + c->seatHeight() + u(20));
    }
    return {left, up, right - left, down - up};
}

void ReplayTable::show(const hh::HandRecord& hand, const hh::TableState& state) {
    // The seat that acted in this step shows the action; the others their names.
    const hh::ActionRecord* acted = nullptr;
    if (state.kind == hh::StepKind::Action && state.action >= 0 && size_t(state.action) < hand.actions.size())
        acted = &hand.actions[size_t(state.action)];
    // A seat that won several pots appears here more than once, which does no harm because the
    // list is only searched.
    std::vector<int> winners;
    for (const auto& p : state.pots)
        if (p.awarded)
            for (const auto& w : p.winners) winners.push_back(w.seat);

    // Hides and resets all ten seats first. Without this, stepping back would leave a later step's
    // fold filter or victory marks, and a seat absent from this hand would stay on show.
    for (auto& c : cells) {
        c->setVisible(false);
        c->setFilter(nullptr);
        c->hideVictory();
    }
    for (const auto& view : state.seats) {
        if (view.seat < 1 || view.seat > 10) continue;
        const hh::SeatRecord* rec = hand.seat(view.seat);
        auto& c = cells[size_t(view.seat - 1)];
        // Compared before the name is overwritten: joinPlayer() runs only when the seat was empty
        // or its name has changed, not on each step.
        const bool fresh = !c->player->sit || c->player->playerName != (rec ? rec->name : "");
        c->player->playerName = rec ? rec->name : "";
        c->player->name = c->player->playerName;
        c->player->robot = false;
        if (fresh) c->joinPlayer();
        c->gift->setVisible(false);
        c->setVisible(true);
        if (acted && acted->seat == view.seat) c->changeStatus(Q::text(actionKey(acted->kind, acted->allIn)), true);
        else if (std::find(winners.begin(), winners.end(), view.seat) != winners.end())
            c->changeStatus(Q::text("WINNER"), true);
        else c->changeStatus(c->player->playerName, false);
        // A seat with a bet in front of it shows the bet in place of its stack.
        if (view.bet > 0) c->showBet(chips32(view.bet), false, false);
        else c->showCoins(static_cast<double>(view.stack), false, false);
        // Cards: the viewer's own and those turned up at the showdown face up, the others' backs
        // while they are in the hand.
        const bool known = rec && rec->cards.size() == 2;
        const bool own = known && hand.viewer.seat == view.seat;
        c->originalCards();
        if (view.folded) {
            if (c->filter() != Settings::filter2) c->setFilter(Settings::filter2);
        }
        // Other players' folded cards disappear, while the viewer's own stay face up under the
        // fold filter. Cards turned up at the showdown are also drawn face up, and any remaining
        // hand shows backs.
        if (view.folded && !own) {
            c->hideCards();
        } else if (known && (own || view.cardsUp)) {
            for (int k = 0; k < 2; ++k) {
                face(c->cards[size_t(k)], rec->cards[size_t(k)]);
                c->cards[size_t(k)]->setVisible(true);
            }
        } else {
            c->switchCardsBack();
            for (auto& card : c->cards) card->setVisible(true);
        }
        c->cardsToFront();
        if (std::find(winners.begin(), winners.end(), view.seat) != winners.end()) {
            c->victoryBk->setVisible(true);
            c->star->setVisible(true);
        }
    }
    for (size_t i = 0; i < board.size(); ++i) {
        auto& card = board[i];
        card->goHome();
        card->setScale(1);
        card->setAlpha(1);
        // Cards past the state's board are hidden: with three cards on the board, the last two
        // places stay empty.
        if (i < state.board.size()) {
            face(card, state.board[i]);
            card->setVisible(true);
        } else {
            card->setVisible(false);
        }
    }
    // Awarded pots have left the middle. With pots of 900 and 300 and the first awarded, 300 is
    // shown; at zero the holder turns transparent.
    hh::Chips middle = 0;
    for (const auto& p : state.pots)
        if (!p.awarded) middle += p.amount;
    pot->setBet(chips32(middle));
    pot->setAlpha(middle > 0 ? 1.f : 0.f);

    // A button seat outside 1 to 10 means no dealer mark, and it also keeps the index within
    // cells.
    const Cell* button = hand.button >= 1 && hand.button <= 10 ? cells[size_t(hand.button - 1)].get() : nullptr;
    dealer->setVisible(button != nullptr);
    if (button) dealer->setPosition(button->x() - u(5) - dealer->width(), button->y() + u(50));
    const Cell* next = state.toAct >= 1 && state.toAct <= 10 ? cells[size_t(state.toAct - 1)].get() : nullptr;
    turnFrame->setVisible(next != nullptr && !state.finished);
    if (next) {
        turnFrame->setPosition(next->x() + (next->seatWidth() - turnFrame->width()) / 2,
                               next->y() + (next->seatHeight() - turnFrame->height()) / 2);
    }
}
