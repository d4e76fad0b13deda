#pragma once
#include "holdem/Action.h"
#include "holdem/Card.h"
#include "holdem/Deck.h"
#include "holdem/HandEvaluator.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zem::holdem {

inline constexpr int kMaxSeats = 10;  // seats are indexed 0..9 (the protocol's seat number minus one)

enum class Street : uint8_t { Preflop = 0, Flop = 1, Turn = 2, River = 3, Finished = 4 };

// Where the button and the blinds of a hand sit (see Blinds.h).
struct BlindSeats {
    int button = -1;      // may be a seat nobody is dealt in at (a dead button)
    int smallBlind = -1;  // -1: no small blind this hand (a dead small blind)
    int bigBlind = -1;
    int smallPosition = -1;  // where the small blind belongs, posted or not
    bool valid() const { return bigBlind >= 0; }
};

// How a hand starts.
struct HandConfig {
    Chips stake = 0;  // the big blind; the small blind is stake / 2
    int button = -1;  // dealer seat; a dealt-in seat unless `blinds` are given (see Hand::nextButton)
    // Chips of each seat at the start; seats with 0 (empty or sitting out) are not dealt in.
    std::array<Chips, kMaxSeats> stacks{};
    // Blinds placed by the table (its button may be an empty seat); without them the small
    // blind sits left of the button and the big blind next, heads-up the button posts the small.
    std::optional<BlindSeats> blinds;
};

// One seat during the hand.
struct SeatState {
    bool dealtIn = false;
    bool folded = false;
    bool allIn = false;
    Chips startStack = 0;
    Chips stack = 0;                           // chips behind
    Chips bet = 0;                             // bet on the current betting round, not yet in the pots
    Chips contributed = 0;                     // everything put in this hand, bets included
    Chips forcedBet = 0;                       // blind posted at the start
    ActionType lastAction = ActionType::None;  // latest action in this hand (posting a blind is none)
    std::array<Card, 2> hole{};
};

// A main or side pot: chips and the seats that can win it.
struct Pot {
    Chips amount = 0;
    std::vector<int> eligible;  // seats, clockwise from the left of the button
};

// How one pot was settled.
struct PotResult {
    Chips amount = 0;
    std::vector<int> eligible;
    std::vector<int> winners;   // clockwise from the left of the button (the odd chips go to the first)
    std::vector<Chips> shares;  // chips won by each winner, same order
    HandRank winningRank = 0;   // 0 when the pot was not contested at showdown
};

// The end of a hand.
struct HandResult {
    bool showdown = false;                    // cards were compared (false when all but one folded)
    std::vector<PotResult> pots;              // main pot first, then the side pots in order
    std::array<Chips, kMaxSeats> won{};       // chips collected from the pots per seat
    std::array<Chips, kMaxSeats> returned{};  // uncalled bets given back per seat (also in the final stacks)
    // Best five cards of each seat that showed down (rank 0 for the others).
    std::array<BestHand, kMaxSeats> best{};
    // Per seat, the seven marks of its showdown cards (two hole cards then five board cards):
    // 1 for a card of its best five, 0 otherwise. All zero for seats that did not show down.
    std::array<std::array<int, 7>, kMaxSeats> marks{};
};

// One no-limit Texas Hold'em hand, from the blinds to the settlement.
//
// Dealing: two hole cards to each dealt-in seat in turn, starting left of the button, then three
// flop cards, the turn and the river (no burn cards). Blinds: small blind left of the button and
// big blind next; heads-up the button posts the small blind and acts first before the flop.
// A table that places the blinds itself (HandConfig::blinds) may leave the small blind out and
// the button on an empty seat. A seat that cannot cover its blind posts what it has, all-in.
//
// Betting: the minimum bet is the stake; a raise must add at least the previous full bet or raise
// on the round. An all-in that raises by less does not reopen the betting for seats that have
// already acted (they may only call or fold) unless the short raises together reach a full raise.
// Uncalled chips go back when a round closes. When at most one seat can still bet, the board is
// dealt out and the hand goes to the showdown. Every pot is shown down on its own; a split pot
// gives its odd chips one by one to the winners nearest the left of the button.
class Hand {
public:
    // Starts the hand: posts the blinds and deals the hole cards from `deck` (already shuffled
    // by the caller). nullopt when fewer than two seats are dealt in, the stake is below 2, the
    // button is not a dealt-in seat or the placed blinds are not. When the blinds put everybody but one all-in, the
    // hand comes back already finished (board dealt out, result() filled).
    static std::optional<Hand> start(const HandConfig& config, Deck deck);

    // The next dealt-in seat clockwise after `previous` (-1 for the first hand: the first
    // dealt-in seat from 0). -1 when no seat has chips.
    static int nextButton(int previous, const std::array<Chips, kMaxSeats>& stacks);

    // The seat to act, -1 when nobody is (the hand is over).
    int toAct() const { return toAct_; }
    LegalActions legalActions() const;
    // Checks and applies an action of `seat`. A refused action (outcome.error set) changes nothing.
    ActionOutcome apply(int seat, Action action);
    // What a turn timeout does: check when free, otherwise fold.
    Action timeoutAction() const;

    Street street() const { return street_; }
    bool finished() const { return street_ == Street::Finished; }
    const HandResult& result() const { return result_; }

    Chips stake() const { return stake_; }
    Chips smallBlind() const { return stake_ / 2; }
    int button() const { return button_; }
    int smallBlindSeat() const { return sbSeat_; }
    int bigBlindSeat() const { return bbSeat_; }
    const SeatState& seat(int index) const { return seats_[index]; }
    const std::array<SeatState, kMaxSeats>& seats() const { return seats_; }
    std::span<const Card> board() const { return {board_.data(), boardSize_}; }
    // The full five-card board the hand will use, dealt or not (never for the players' eyes).
    const std::array<Card, 5>& boardCards() const { return board_; }
    // Seats still holding cards (not folded), clockwise from the left of the button.
    std::vector<int> activeSeats() const;
    // Highest bet on the current round.
    Chips currentBet() const;

    // The pots from the chips collected so far (bets of the current round excluded):
    // the main pot first, then the side pots. Empty before the first round closes.
    std::vector<Pot> pots() const;
    // Collected chips plus the bets of the current round; after the end, what the hand was played
    // for (the pots of result(), already paid into the stacks).
    Chips totalPot() const;

private:
    Hand() = default;

    int nextSeat(int from) const;  // next dealt-in seat clockwise
    bool mustAct(int s) const;
    bool canRaise(int s) const;
    Chips callTarget(int s) const;
    int bettorsLeft() const;  // not folded and not all-in
    int countActive() const;
    void advance(int from, ActionOutcome& out);
    void closeRound(ActionOutcome& out);
    void dealStreet();
    void finish();
    std::vector<Pot> buildPots() const;
    std::vector<int> clockwise() const;  // dealt-in seats from the left of the button

    std::array<SeatState, kMaxSeats> seats_{};
    std::array<bool, kMaxSeats> acted_{};        // acted voluntarily on this round
    std::array<Chips, kMaxSeats> actedLevel_{};  // round's bet level right after the seat last acted
    std::array<Card, 5> board_{};
    size_t boardSize_ = 0;
    Chips stake_ = 0;
    Chips level_ = 0;      // the bet to match on this round
    Chips lastRaise_ = 0;  // size of the last full bet or raise on this round
    int button_ = -1, sbSeat_ = -1, bbSeat_ = -1;
    int toAct_ = -1;
    Street street_ = Street::Preflop;
    HandResult result_;
};

}  // namespace zem::holdem
