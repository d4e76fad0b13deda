#pragma once
#include "holdem/Hand.h"
#include "game/FairDealing.h"
#include "game/Scheduler.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zem::server {

struct GameContext;
struct User;
class Reply;

// An error answer: the id and behaviour of the error reply, or empty for success.
struct Refusal {
    std::string id;
    std::string behavior;
    bool ok() const { return id.empty(); }
    static Refusal none() { return {}; }
};

// One seat. Seats are indexed 0..9 here and numbered 1..10 on the wire.
struct Seat {
    std::shared_ptr<User> owner;  // whose bankroll the stack belongs to
    bool house = false;           // a house player holds the seat for its owner until the hand ends
    int64_t stack = 0;            // chips on the table
    int64_t held = 0;             // what this seat adds to the owner's held chips while a house player plays it
    bool occupied() const { return owner != nullptr; }
};

// One ten-seat table of a room family: seating, watchers, the hand flow and its timers.
class Table {
public:
    enum class Phase { Idle, Countdown, Playing, Ending };
    // Turns in a row that a person lets run out before the seat is stood up.
    static constexpr int kTimeoutsToSitOut = 2;

    Table(GameContext& ctx, int id, int family, int stake);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    int id() const { return id_; }
    int family() const { return family_; }
    int stake() const { return stake_; }
    int64_t tax() const;
    int64_t buyIn() const { return 100LL * stake_; }
    Phase phase() const { return phase_; }
    const Seat& seat(int index) const { return seats_[static_cast<size_t>(index)]; }
    const std::optional<holdem::Hand>& hand() const { return hand_; }
    int token() const { return token_; }
    int handsPlayed() const { return handsPlayed_; }
    int seatedCount() const;
    int humanCount() const;
    int freeSeat() const;  // first free seat number 1..10, or 0
    size_t memberCount() const { return members_.size(); }
    // Everybody at the table, seated or watching.
    const std::vector<std::shared_ptr<User>>& members() const { return members_; }
    int64_t stackOf(int seatNumber) const;
    // Chips of the user that cannot be spent: what the running hand has at stake (0 when not
    // dealt in), or during the countdown the big blind the deal takes from the stack.
    int64_t lockedChips(const User& user) const;
    // After a payment from the bankroll: the stack shrinks to what the bankroll still covers.
    void trimStack(User& user);

    // Adds the user as a member and sends the join snapshot; seats them first when `sit` and a
    // seat is free and the bankroll covers the tax.
    void join(const std::shared_ptr<User>& user, bool sit);
    // Seat number 1..10 to sit, 0 to stand up.
    Refusal switchSeat(const std::shared_ptr<User>& user, int seatNumber);
    // Stands the user up (a house player takes over a seat in a running hand) and drops them.
    void leave(const std::shared_ptr<User>& user);
    // A hand request: RG01..RG06 with its parameters.
    Refusal act(User& user, const std::string& cmd, const std::vector<std::string>& params);
    void chat(User& user, const std::string& text);
    // RF01: a seated player's seed for the next deal (ignored when it does not fit).
    void playerSeed(const User& user, const std::vector<std::string>& params);
    void broadcast(const Reply& r);
    // Some member has a connection: messages to the whole table are worth building.
    bool heard() const;
    bool isMember(const User& user) const;
    // Nothing will move the table on by itself: a countdown, hand or hand end without a pending
    // timer, or an idle table with two players seated.
    bool stalled() const;
    // Ends the running hand at once for a shutdown: every bet goes back, stacks return to bankrolls.
    void shutdown();

private:
    Seat& seatAt(int index) { return seats_[static_cast<size_t>(index)]; }
    void sitAt(const std::shared_ptr<User>& user, int index);
    void vacate(int index, bool announce);
    // Gives back to the owner's bankroll what a house seat held for it.
    void releaseHeld(Seat& s);
    void maybeStart();
    void startCountdown();
    void deal();
    void cancelCountdown();
    void announceFirstTurn();
    void scheduleTurn(int64_t showDelayMs);
    void onTurnDue(int token);
    // Applies an action of the seat to act; a refused one falls back to check-or-fold when asked.
    bool applyAction(int index, holdem::Action a, bool fallback);
    void sendChances();
    void finishHand();
    void settle();
    void afterHand();
    int64_t timeNow() const;
    void sendJoin(User& user);
    void sendCommitment(User& user);
    void sendTo(User& user, const Reply& r);
    void sendExperience(User& u, Reply& r);
    void cancelTimers();
    // The time bank (TimeBank.cpp): the turn's clock of seat `index` ran out; true when its
    // owner's reserve now runs instead of the time-out.
    bool startTimeBank(int index);
    // The running reserve, if any, ends: what it used is taken and its owner told the rest.
    void endTimeBank();
    // A hand was dealt: the reserves of the people dealt in refill.
    void timeBanksDealt();
    // The user's reserve, after a join or a seat change.
    void sendTimeBank(User& user);

    GameContext& ctx_;
    int id_;
    int family_;
    int stake_;
    std::array<Seat, holdem::kMaxSeats> seats_{};
    std::vector<std::shared_ptr<User>> members_;
    std::optional<holdem::Hand> hand_;
    Phase phase_ = Phase::Idle;
    holdem::BlindSeats blinds_;  // of the last hand dealt
    int token_ = 0;
    int handsPlayed_ = 0;
    TimerId phaseTimer_ = 0;
    TimerId turnTimer_ = 0;
    int cardsShown_ = 0;
    int64_t turnShownAt_ = 0;     // when the clients show the current turn
    bool actionPending_ = false;  // an early action waits for the turn to show
    bool dealing_ = false;        // the clients show the deal; the first turn is not announced yet
    FairDealing fair_;            // the seeds of the next and the running hand
    int bankSeat_ = -1;           // the seat whose time bank runs, or -1
    std::shared_ptr<User> bankUser_;
    int64_t bankStartedAt_ = 0;
};

}  // namespace zem::server
