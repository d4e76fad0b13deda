// The course of a hand at the table: start, deal, turns, actions, round ends, showdown, cancel.
#include <cmath>
#include <cstdio>

#include "Settings.h"
#include "display/Stage.h"
#include "q/QServices.h"
#include "q/utils/QbringTo.h"
#include "scenes/Game.h"
#include "scenes/game/TableKit.h"
#include "sfs/CUtils.h"
#include "sfs/records/SfsIngame.h"

using namespace table;

namespace {
// Amounts at the table are whole chips in 32 bits; a missing amount counts as 0.
int32_t chips(double v) {
    // NaN fails both comparisons below, so without this test it would reach the cast, where its
    // result is undefined. The two limits guard the same cast: 3000000000 becomes 2147483647, and
    // 12.9 is cut to 12.
    if (std::isnan(v)) return 0;
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}
// Stacks and pot sums stay in double through this one; chips() is for amounts that need 32 bits.
double orZero(double v) { return std::isnan(v) ? 0 : v; }
}  // namespace

// Both tests read the shared local record. stateUp clears its sit flag, so they turn false as soon
// as the local player's seat is emptied.
bool Game::localActive() const { return Settings::me && Settings::me->sit && Settings::me->active; }
bool Game::localSeated() const { return Settings::me && Settings::me->sit; }

// The bottom line of a taken seat is the bet while the player is active and has one, otherwise the
// stack. Because showBigPot sets the gathered bets to 0, a call made after it turns those lines
// back to stacks.
void Game::showMoney() {
    // A seated player who sits out the running hand still shows the stack: an empty bottom line
    // would look like a seat without chips.
    for (auto& c : cells) {
        if (!c->player->sit) continue;
        if (c->player->active && c->player->bet != 0) c->showBet(c->player->bet);
        else c->showCoins(c->player->my_game_coins);
    }
}

// Brings the board and the taken seats back to their state before a deal. It changes the active
// flags, so code that needs the last hand's flags has to run before it.
void Game::clearTable() {
    dealer->setVisible(false);
    for (auto& c : cards) {
        // The tween goes first; one still running would write its own values over the resets
        // below.
        QTweenManager::removeTweenOf(c.get());
        c->isFront = true;
        c->setVisible(false);
        c->setAlpha(1);
        c->setScale(1);
        c->setRotation(0);
        c->goHome();
    }
    for (auto& cell : cells) {
        cell->setFilter(nullptr);
        if (!cell->player->sit) continue;
        // Whoever sits is counted in again, also a player who sat out the last hand. onInGameStart
        // relies on this when it asks localActive() after clearing.
        cell->player->active = true;
        cell->changeStatus(cell->player->playerName, false);
        cell->hideCards();
        cell->hideVictory();
        cell->cardsToFront();
    }
}

// Takes the robots off by sending each seat through the same Up change as a real leaver. That
// leaves sit false, so a clearTable that follows passes over these seats and does not make them
// active.
void Game::clearRobots() {
    bottomPart->disableAll();
    animatedBorder->setVisible(false);
    betHolder->setAlpha(0);
    for (auto& c : cells) {
        if (!c->player->robot) continue;
        GameStateInfo info;
        // Seat numbers in a GameStateInfo count from 1, cell positions from 0: the cell at
        // position 3 is seat 4.
        info.position = c->position + 1;
        onGameState(SeatChange::Up, info);
    }
}

// Prepares the table for the countdown to a new hand. The new stacks are stored before showMoney
// draws them, and the robots leave before clearTable marks the remaining players active.
void Game::onInGameStart(const SfsIngameStart& m) {
    showdownPaid.paid();  // whatever the last hand held back is due by now
    // Index and value are parallel lists; the loop stops at the shorter one, so an index without a
    // value changes nothing.
    for (size_t i = 0; i < m.game_coins_update_index.size() && i < m.game_coins_update_value.size(); ++i) {
        if (auto c = seat(chips(m.game_coins_update_index[i])))
            c->player->my_game_coins = orZero(m.game_coins_update_value[i]);
    }
    // generateCards appends from this count, so the next board starts at the first place again.
    cardsNum = 0;
    clearRobots();
    showMoney();
    betHolder->setAlpha(0);
    currentPot = 0;
    betHolder->setBet(0);
    clearTable();
    for (auto& b : winPots) b->setAlpha(0);
    for (auto& b : bets) b->setAlpha(0);
    // Asked after clearTable, which has just made a seated local player active; asked earlier,
    // someone who sat out the last hand would get no auto buttons.
    if (localActive()) {
        enableBtnShop(true);
        bottomPart->showAuto();
    } else {
        bottomPart->disableAll();
    }
    startGame->start(m.seconds);
    bottomPart->hideNotification();
}

// Drops the hand or the countdown without any payout: the pot, flying bets and won chips vanish at
// once, robots leave, and the notice says why nothing goes on.
void Game::onCancelGame() {
    betHolder->setAlpha(0);
    clearRobots();
    startGame->stop();
    for (auto& b : bets) b->setAlpha(0);
    for (auto& b : winPots) b->setAlpha(0);
    clearTable();
    bottomPart->disableAll();
    bottomPart->showNotification("", Q::text("NOTIF_NO_PLAYERS"));
}

namespace {
void placeDealer(const std::shared_ptr<zem::Image>& dealer, const Cell* c) {
    if (!c) {
        dealer->setVisible(false);
        return;
    }
    dealer->setPosition(c->x() - u(5) - dealer->width(), c->y() + u(50));
    dealer->setVisible(true);
}
}  // namespace

// Deals a hand: places the dealer mark, prepares the own two cards face down and hidden, stores
// the stacks and first bets, then starts one flight per card. The seats' cards appear as the
// flights land in dealCard.
void Game::onInGamePlayerStart(const SfsIngamePlayerStart& m) {
    // Seat numbers start at 1, so a turn of 0 means no dealer and hides the mark.
    placeDealer(dealer, m.turn == 0 ? nullptr : seat(m.turn).get());
    for (auto& c : cells) {
        if (c->player->active) {
            c->originalCards();
            c->switchCardsBack();
        }
        c->hideVictory();
    }
    // The position is used as an index into cells below, and stateUp sets it to -1 when the player
    // leaves the seat, so it is tested along with the seat and the number of codes.
    const bool haveOwn = m.cards.size() >= 2 && localSeated() && Settings::me->position >= 0;
    if (haveOwn) {
        auto& own = cells[Settings::me->position];
        for (int i = 0; i < 2; ++i) {
            auto& card = own->cards[i];
            card->generate(CUtils::getCardNumber(m.cards[i]), CUtils::getCardSuit(m.cards[i]));
            card->goHome();
            card->switchBack();
            card->goHome();
            card->setScale(1);
            card->setVisible(false);
        }
    }
    std::vector<Cell::Ptr> dealt;
    for (const auto& pu : m.player_updates) {
        auto c = seat(pu.index);
        if (!c) continue;
        // A seat nobody holds is not dealt in: it would show an empty seat with chips.
        if (!c->player->sit) {
            Q::log("[table] deal to the free seat " + std::to_string(pu.index) + " ignored");
            continue;
        }
        c->player->my_game_coins = orZero(pu.game_coins);
        c->player->bet = chips(pu.initial_payment);
        c->player->active = true;
        c->hideCards();
        c->showBet(c->player->bet);
        dealt.push_back(c);
    }
    if (sndAnimCards) sndAnimCards->stop();
    sndAnimCards = sound("impart_carti");
    // Going backwards puts card_anim[0] in front last, so the card that flies first lies on top of
    // the pile.
    for (int k = static_cast<int>(card_anim.size()) - 1; k >= 0; --k) {
        auto& fc = card_anim[k];
        QTweenManager::removeTweenOf(fc.get());
        fc->setScale(1);
        fc->setVisible(false);
        QbringTo(fc.get(), "front");
    }
    // Two flights a player, limited by the flying cards at hand: three players dealt in need 6.
    const size_t total = std::min(dealt.size() * 2, card_anim.size());
    ownCardsLanded();  // anything a deal before this one still held back
    // Set before any flight starts: stateTurn looks at this flag and holds the own turn back until
    // the cards are in hand.
    for (size_t k = 0; k < total; ++k)
        if (localSeated() && Settings::me.get() == dealt[k / 2]->player.get()) ownCardsFlying_ = true;
    // However slowly the frames come, the turn waits no longer than the server paces the deal.
    if (ownCardsFlying_) later(static_cast<int64_t>(total + 2) * kDealCardMs, [](Game& g) { g.ownCardsLanded(); });
    // k / 2 picks the player and k % 2 the card, so a player gets both cards in a row. With three
    // players, k = 5 is the second card of dealt[2] and the last of the deal.
    for (size_t k = 0; k < total; ++k) {
        const auto& c = dealt[k / 2];
        const bool local = localSeated() && Settings::me.get() == c->player.get();
        dealCard(k, c, static_cast<int>(k % 2), k + 1 == total, local);
    }
}

// Flies one card from the middle of the table to its place at the seat, then hides the flying card
// and shows the seat's own. The seat's card must already hold its face, since landing only reveals
// it.
void Game::dealCard(size_t k, const Cell::Ptr& cell, int cardIndex, bool last, bool local) {
    auto fc = card_anim[k];
    fc->setPosition(tableCentreX(), imgTable->y() + imgTable->height() / 2);
    fc->setAlpha(0);
    fc->setRotation(0);
    fc->setVisible(true);
    tween(fc, 0.25, QTweenOptions().to("alpha", 1));
    const auto& target = cell->cards[cardIndex];
    // Other players' cards land at half size. The same scale goes into the target point, so that
    // the centre of the flying card meets the centre of the shrunken one.
    const float scale = local ? 1.f : 0.5f;
    // The flying card is centre-pivoted; the seat's card is placed by its corner.
    const float tx = cell->x() + target->x() + target->cardWidth() * scale / 2;
    const float ty = cell->y() + target->y() + target->cardHeight() * scale / 2;
    QTweenOptions fly;
    fly.to("x", tx).to("y", ty).to("rotation", deg(180)).to("scaleX", scale).to("scaleY", scale);
    // Card k waits (k + 1) * 0.24: k = 0 waits 0.24 and k = 3 waits 0.96. The step equals the
    // flight's own 0.24, so a card sets off as the one before it lands.
    fly.delay = (static_cast<double>(k) + 1) * 0.24;
    // The callback holds weak pointers, so a flight in the air neither keeps a closed table alive
    // nor touches a seat that is gone.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<zem::Image> weakCard = fc;
    std::weak_ptr<Cell> weakCell = cell;
    fly.onComplete = [weak, weakCard, weakCell, cardIndex, last, local] {
        auto g = weak.lock();
        auto c = weakCell.lock();
        if (!g || !g->live() || g->cells.empty() || !c) return;
        if (auto f = weakCard.lock()) f->setVisible(false);
        // A seat emptied while its card was in the air stays empty; a local player who stood up
        // meanwhile left the seat to a robot, whose cards stay face down.
        if (c->player->sit) c->cards[cardIndex]->setVisible(true);
        if (local && c->player->sit && c->player.get() == Settings::me.get()) c->switchCardsFront(false);
        // The second own card ends the wait, and a turn held back by stateTurn can start.
        if (local && cardIndex == 1) g->ownCardsLanded();
        if (last && g->sndAnimCards) {
            g->sndAnimCards->stop();
            g->sndAnimCards.reset();
        }
    };
    flight(fc, 0.24, fly);
}

// Keeps the token of this turn, then shows the turn through the seat state change.
void Game::onInGameNextTurn(const SfsIngameNextTurn& m) {
    TOKEN = m.token;
    GameStateInfo info;
    info.position = m.turn;
    info.timer = m.seconds;
    onGameState(SeatChange::Turn, info);
}

void Game::stateTurn(const GameStateInfo& info) {
    // The own turn may arrive while the own cards still fly. The whole method is then put off and
    // run again on landing, so neither the frame nor the bar changes before that.
    if (auto own = seat(info.position);
        ownCardsFlying_ && own && localSeated() && own->player.get() == Settings::me.get()) {
        // The own turn's frame starts with the cards in hand, as far run as the turn's clock.
        const int64_t since = QServices::timers ? QServices::timers->now() : 0;
        // The frame counts in sixtieths of a second. After the replay it is moved on by the time
        // spent waiting: 1500 ms give 1500 * 60 / 1000 = 90, so the player sees the time really
        // left.
        whenOwnCardsLand([info, since](Game& g) {
            g.stateTurn(info);
            if (QServices::timers)
                g.animatedBorder->counter = static_cast<int32_t>((QServices::timers->now() - since) * 60 / 1000);
        });
        return;
    }
    bottomPart->closeSlide();
    bottomPart->disableAll();
    auto c = seat(info.position);
    if (!c) return;
    animatedBorder->setPosition(c->x() - animatedBorder->widthCut / 2, c->y() - animatedBorder->heightCut / 2);
    // Seconds times 60, as the frame counts: 15 seconds become 900. A missing timer counts as 0.
    animatedBorder->reset(info.timer.value_or(0) * 60);
    // Remembered so that others can tell whose turn the frame shows: stateUp hides it only for
    // this seat, and tickTimeBank stops once it has moved on.
    animatedBorder->position = c->position;
    QbringTo(c->gift.get(), "front");
}

void Game::onInGameAction(const SfsIngameAction& m) {
    ownTurnOver(m);
    if (Settings::reoppenedChat && chat) chat->showAutoChat();
    const auto action = playerAction(m.last_action);
    // A code that playerAction does not know gives no value. Then no sound plays, and onGameState
    // drops the change, leaving seat and frame as they were.
    if (action) {
        switch (*action) {
            case PlayerAction::Call:
            case PlayerAction::Bet:
            case PlayerAction::Raise:
            case PlayerAction::AllIn: sound("bet_jos"); break;
            case PlayerAction::Fold: sound("fold"); break;
            case PlayerAction::Check: sound("check"); break;
        }
    }
    GameStateInfo info;
    info.bet = orZero(m.current_bet);
    info.my_game_coins = orZero(m.game_coins);
    info.position = m.player_index;
    info.action = action;
    onGameState(SeatChange::Action, info);
}

void Game::stateAction(const GameStateInfo& info) {
    bottomPart->closeSlide();
    bottomPart->disableAll();
    animatedBorder->setVisible(false);
    auto c = seat(info.position);
    if (!c) return;
    // Indexed by the number of the PlayerAction value, so this order and the enum's must stay the
    // same.
    static const char* const kTexts[] = {"", "FOLD", "CALL", "CHECK", "BET", "RAISE", "ALL_IN"};
    // Read without a test because onGameState comes here only with an action set.
    const PlayerAction a = *info.action;
    c->changeStatus(Q::text(kTexts[static_cast<int32_t>(a)]), true);
    // A fold ends here: the seat is dimmed, its cards go and the stack already on record is shown.
    // The amounts of the message are not used for it.
    if (a == PlayerAction::Fold) {
        if (c->filter() != Settings::filter2) c->setFilter(Settings::filter2);
        c->showCoins(c->player->my_game_coins);
        c->hideCards();
        if (Settings::me && c->player.get() == Settings::me.get()) bottomPart->hideNotification();
        return;
    }
    c->player->my_game_coins = info.my_game_coins.value_or(c->player->my_game_coins);
    // A check takes over the stack but moves no chips, so the line keeps the word and no bet is
    // drawn.
    if (a == PlayerAction::Check) return;
    c->showBet(chips(info.bet.value_or(0)));
}

// Appends the given codes to the board, so callers must pass only cards that are not there yet.
// Codes beyond the fifth place are dropped.
void Game::generateCards(const std::vector<std::string>& codes) {
    for (const auto& code : codes) {
        if (cardsNum >= 5) break;
        auto& c = cards[cardsNum];
        c->generate(CUtils::getCardNumber(code), CUtils::getCardSuit(code));
        c->switchBack();
        c->setVisible(false);
        ++cardsNum;
    }
    // Cards already face up are skipped, but the delay still follows the place: the first three
    // turn at 0, 250 and 500 ms, and a fourth card added later waits 750 ms.
    for (int i = 0; i < cardsNum; ++i) {
        if (cards[i]->isFront) continue;
        later(250 * i, [i](Game& g) {
            auto& c = g.cards[i];
            c->switchBack();
            c->goHome();
            c->setScale(1);
            sound("carte_intoarce");
            c->switchFront(true);
        });
    }
}

// Closes a betting round. The pot total must be set before showBigPot, whose landing chips display
// it, and showMoney comes after the bets have been zeroed, so the lines change to stacks.
void Game::onInGameEndRound(const SfsIngameEndRound& m) {
    generateCards(m.board);
    currentPot = orZero(m.pot);
    for (double p : m.side_pots) currentPot += orZero(p);
    for (auto& c : cells) c->changeStatus(c->player->playerName, false);
    showBigPot();
    later(250, [](Game& g) { g.showMoney(); });
}

// Sends each open bet of an active player to the pot. The pot's amount is redrawn when a bet
// lands; in a round without bets this method leaves the pot display alone.
void Game::showBigPot() {
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    for (size_t i = 0; i < cells.size(); ++i) {
        auto& c = cells[i];
        if (!c->player->active || c->player->bet == 0) continue;
        auto& fb = bets[i];
        QTweenManager::removeTweenOf(fb.get());
        fb->setPosition(c->x() + c->betHolder->x(), c->y() + c->lineY());
        fb->setAlpha(1);
        QbringTo(fb.get(), "front");
        fb->setPlainAmount(c->player->bet);
        c->betHolder->setAlpha(0);
        // Zeroed only after the flying chip has taken the amount. Left standing, the bet would be
        // gathered again next round and showMoney would go on showing it.
        c->player->bet = 0;
        QTweenOptions go;
        go.to("x", betHolder->x()).to("y", betHolder->y());
        std::weak_ptr<BetHolder> weakBet = fb;
        go.onComplete = [weak, weakBet] {
            auto g = weak.lock();
            if (!g || !g->live() || g->cells.empty()) return;
            if (auto b = weakBet.lock()) b->setAlpha(0);
            g->betHolder->setBet(chips(g->currentPot));
            g->betHolder->setAlpha(1);
        };
        flight(fb, 0.5, go);
    }
}

// Ends the hand: reveals cards at a showdown, stores the final stacks, and sets one timed wave for
// each pot. What must wait for the result is held by showdownPaid until the last wave's chips have
// landed.
void Game::onInGameEnd(const SfsIngameEnd& m) {
    bottomPart->autoSelected.clear();
    bottomPart->deselectAllAuto("");
    animatedBorder->setVisible(false);
    for (auto& c : cells) {
        // Marks from an earlier hand must not survive, as animateWave dims and lifts cards by
        // them.
        c->player->lastHand.clear();
        c->changeStatus(c->player->playerName, false);
    }
    showMoney();
    const bool showDown = !m.showdowns.empty() && m.showdowns[0].players >= 2;
    if (showDown) sound("carte_intoarce");
    for (const auto& p : m.players) {
        auto c = seat(p.index);
        // A seat emptied before the hand's end was shown keeps nothing of it.
        if (!c || !c->player->sit) continue;
        c->player->lastHand = p.endgame_hand;
        // A last_action of 1 is a fold; such a player's cards stay hidden even when codes were
        // sent.
        if (p.last_action != 1 && showDown && p.cards.size() >= 2) {
            for (int i = 0; i < 2; ++i) {
                auto& card = c->cards[i];
                card->generate(CUtils::getCardNumber(p.cards[i]), CUtils::getCardSuit(p.cards[i]));
                card->isFront = false;
            }
            c->originalCards();
            c->switchCardsFront(true);
        }
        // Stored after showMoney has drawn the lines, so the new stack does not give the result
        // away before the waves.
        c->player->my_game_coins = orZero(p.game_coins);
    }
    // The waves run after this call has returned, when m may be gone, so they share a copy.
    auto record = std::make_shared<SfsIngameEnd>(m);
    for (size_t i = 0; i < m.showdowns.size(); ++i) {
        // Three seconds a wave after a first pause of one: waves 0, 1 and 2 start at 1000, 4000
        // and 7000 ms.
        later(1000 + 3000 * static_cast<int64_t>(i), [i, record](Game& g) { g.animateWave(i, *record); });
    }
    // The last wave's chips land about half a second after it starts.
    showdownPaid.showing();
    // Counted as at least one, so that paid() also comes when the message holds no showdown.
    const int64_t waves = static_cast<int64_t>(std::max<size_t>(m.showdowns.size(), 1));
    later(1000 + 3000 * (waves - 1) + kChipsLandMs, [](Game& g) { g.showdownPaid.paid(); });
}

// Pays out one pot: a chip flies to each winner still seated, and at a real showdown the cards
// that made the hand are lifted and the others dimmed.
void Game::animateWave(size_t index, const SfsIngameEnd& m) {
    const auto& sd = m.showdowns[index];
    sound("bet_win");
    const int32_t pot = chips(sd.pot);
    // The pot value is each winner's share, so two winners at 300 take 600 off the middle while
    // each chip reads 300.
    betHolder->setBet(betHolder->value - pot * static_cast<int32_t>(sd.winners.size()));
    // Puts the board back to its base line first. The lifts below are relative, so without this a
    // card marked in two waves would rise twice.
    for (auto& c : cards) {
        c->setAlpha(1);
        c->setY(u(595));
    }
    const bool many = sd.players > 1;
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    for (size_t j = 0; j < sd.winners.size(); ++j) {
        auto c = seat(sd.winners[j]);
        // A winner who has left since the hand ended gets no chip on the empty seat.
        if (!c || !c->player->sit) continue;
        auto& chip = winPots[c->position];
        QTweenManager::removeTweenOf(chip.get());
        chip->setPosition(betHolder->x(), betHolder->y());
        chip->setAlpha(1);
        QbringTo(chip.get(), "front");
        chip->setBet(pot);
        c->originalCards();
        // Seven marks: 0 and 1 are the seat's own cards, 2 to 6 the board, and 0 means not used.
        // With 1,0,1,1,0,1,1 the second own card and the third board card are dimmed and the other
        // five lifted.
        const auto& marks = c->player->lastHand;
        // Without marks for the seat its cards stay as they are.
        if (many && marks.size() >= 7) {
            for (int k = 0; k < 2; ++k) {
                auto& card = c->cards[k];
                if (marks[k] == 0) card->setAlpha(0.4f);
                else card->setY(card->y() - u(20));
            }
            // One winner marks the board, or a split pot would lift the same cards once per
            // winner. If the first winner has left, the board stays unmarked.
            if (j == 0) {
                for (int s = 0; s < 5; ++s) {
                    if (marks[2 + s] == 0) cards[s]->setAlpha(0.4f);
                    else cards[s]->setY(cards[s]->y() - u(20));
                }
            }
        }
        QTweenOptions fly;
        fly.to("x", c->x()).to("y", c->y() + c->seatHeight() + u(10) - u(50));
        std::weak_ptr<Cell> weakCell = c;
        std::weak_ptr<BetHolder> weakChip = chip;
        const bool first = j == 0;
        fly.onComplete = [weak, weakCell, weakChip, first] {
            auto g = weak.lock();
            auto cell = weakCell.lock();
            if (!g || !g->live() || g->cells.empty() || !cell) return;
            if (!cell->player->sit) return;  // left while the chip was on its way
            if (first) sound("win");
            cell->coinsHolder->setVisible(false);
            cell->changeStatus(Q::text("WINNER"), true);
            cell->showVictory();
            QbringTo(cell.get(), "front");
            if (auto chip2 = weakChip.lock()) QbringTo(chip2.get(), "front");
        };
        flight(chip, 0.5, fly);
    }
    // The middle is emptied as the last wave starts, since its chips are then on their way to the
    // winners.
    if (index + 1 == m.showdowns.size()) betHolder->setAlpha(0);
}
