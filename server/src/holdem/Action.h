#pragma once
#include <cstdint>

namespace zem::holdem {

// Chip amounts.
using Chips = int64_t;

// A player's action, numbered as the table protocol numbers last actions.
enum class ActionType : uint8_t {
    None = 0,
    Fold = 1,
    Call = 2,
    Check = 3,
    Bet = 4,
    Raise = 5,
    AllIn = 6,
};

// What a player asks to do. For Bet and Raise, `amount` is the player's total bet on this
// betting round after the action ("raise to"); it is ignored for the other types.
struct Action {
    ActionType type = ActionType::None;
    Chips amount = 0;

    static Action fold() { return {ActionType::Fold, 0}; }
    static Action check() { return {ActionType::Check, 0}; }
    static Action call() { return {ActionType::Call, 0}; }
    static Action bet(Chips to) { return {ActionType::Bet, to}; }
    static Action raise(Chips to) { return {ActionType::Raise, to}; }
    static Action allIn() { return {ActionType::AllIn, 0}; }
};

// Why an action was refused. A refused action changes nothing.
enum class ActionError : uint8_t {
    None = 0,
    HandOver,         // the hand has ended
    NotYourTurn,      // another seat is to act
    NotAllowed,       // this type is not legal now (check facing a bet, raise after a short all-in, ...)
    AmountOutOfRange  // a bet or raise below the minimum or above the stack
};

// The choices of the seat to act. Amounts are totals on the current betting round
// ("to" amounts) unless named otherwise.
struct LegalActions {
    int seat = -1;  // the seat these apply to; -1 when nobody is to act
    bool canFold = false;
    bool canCheck = false;
    bool canCall = false;
    Chips callAmount = 0;   // chips added by calling (capped by the stack; a call of the whole stack is an all-in)
    bool canBet = false;    // no bet yet on this round
    bool canRaise = false;  // a bet stands and raising is open to this seat
    Chips minTo = 0;        // smallest bet/raise total (all-in total when the stack is shorter)
    Chips maxTo = 0;        // largest bet/raise total: the seat's bet plus its whole stack
    bool canAllIn = false;  // pushing the whole stack is legal (as a call, bet or raise)
    Chips allInTo = 0;      // the total bet of an all-in
    Chips currentBet = 0;   // the seat's own bet on this round
    Chips stack = 0;        // chips behind
};

// What an accepted action did.
struct ActionOutcome {
    ActionError error = ActionError::None;
    int seat = -1;
    ActionType taken = ActionType::None;  // as recorded (a call or raise of the whole stack is AllIn)
    Chips paid = 0;                       // chips moved from the stack by this action
    Chips betAfter = 0;                   // the seat's total bet on the round after the action
    Chips stackAfter = 0;                 // chips behind after the action
    bool roundEnded = false;              // the betting round closed (bets collected into the pots)
    int cardsDealt = 0;                   // board cards dealt because of this action (0, 1, 3, or up to 5 on a run-out)
    bool handEnded = false;               // the hand is over; see Hand::result()

    bool ok() const { return error == ActionError::None; }
};

}  // namespace zem::holdem
