#pragma once
#include "handhistory/HandRecord.h"

#include <string>
#include <vector>

namespace zem::handhistory {

// One seat at one step of a replay.
struct SeatView {
    int seat = 0;
    Chips stack = 0;        // chips behind
    Chips bet = 0;          // bet on this street, not yet gathered into the pots
    Chips contributed = 0;  // everything put in this hand, bets included (uncalled chips given back)
    Chips won = 0;          // from the pots paid so far
    bool folded = false;
    bool allIn = false;
    bool cardsUp = false;  // the cards are face up (the showdown)
    bool acted = false;    // lastAction holds this street's latest action of the seat
    ActionKind lastAction = ActionKind::Check;
};

struct PotView {
    Chips amount = 0;
    std::vector<int> eligible;          // seats that can win it
    bool awarded = false;               // paid to its winners (amount kept for the picture)
    std::vector<WinnerRecord> winners;  // filled once awarded
};

enum class StepKind : uint8_t {
    Deal,      // blinds posted, cards dealt
    Action,    // one player's action
    Board,     // the bets gathered into the pots and the next street's cards dealt
    Showdown,  // the bets gathered, the cards of the players still in turned up
    Award,     // one pot paid to its winners
    End,       // the hand is over with no pot to pay (the big blind alone got it back)
};

// The table after one step.
struct TableState {
    StepKind kind = StepKind::Deal;
    Street street = Street::Preflop;
    int action = -1;                 // Action steps: the index in HandRecord::actions
    int pot = -1;                    // Award steps: the index of the pot paid
    std::vector<SeatView> seats;     // in the order of HandRecord::seats
    std::vector<std::string> board;  // dealt so far
    std::vector<PotView> pots;       // gathered so far: main pot first, then the side pots
    int toAct = 0;                   // the seat to act next, 0 when nobody is
    bool finished = false;           // the last step

    const SeatView* seat(int number) const;
    // Chips in the middle: the pots not yet paid and the bets.
    Chips totalPot() const;
};

// Steps through a hand record action by action, giving the table at every step: what the
// replayer draws. Chips are worked out from the record's blinds and actions alone (the pots and
// side pots as the table builds them, uncalled bets given back); the recorded pots, winners and
// final stacks are checked against them.
class Replay {
public:
    explicit Replay(const HandRecord& record);

    // The record adds up: every action fits its stack, the pots, the payouts and the final stacks
    // are what its actions make. A record that does not still replays as far as it goes.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    size_t size() const { return steps_.size(); }
    const TableState& at(size_t step) const { return steps_.at(step); }
    const std::vector<TableState>& steps() const { return steps_; }
    const TableState& last() const { return steps_.back(); }
    // The first step on `street` or after it (to jump to a street); size() when the hand ended
    // before it.
    size_t streetStart(Street street) const;

private:
    void fail(const std::string& why);
    SeatView* seatOf(int number);
    void gather();  // closes a betting round
    void push(StepKind kind, int action = -1, int pot = -1);

    int button_;
    TableState now_;
    std::vector<TableState> steps_;
    std::string error_;
};

}  // namespace zem::handhistory
