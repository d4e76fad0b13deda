/*
 * Keeps a player's reserve of seconds and runs it as a second clock at the table. The start puts
 * player, seat and start time in the bank fields and schedules the turn's time-out for the
 * reserve's end. The stored seconds stay unchanged while it runs; ending it charges the elapsed
 * time.
 */
#include "game/TimeBank.h"

#include "game/ControlMessages.h"
#include "game/GameContext.h"
#include "game/Table.h"
#include "game/User.h"

#include <algorithm>

namespace zem::server {

bool TimeBank::handDealt() {
    // The first nine calls only count down; the tenth refills. At the cap the count still
    // restarts, but false is returned, so no message goes out.
    if (--handsToRefill > 0) return false;
    handsToRefill = kRefillEveryHands;
    const int before = seconds;
    seconds = std::min(seconds + kRefillSeconds, kCapSeconds);
    return seconds != before;
}

void TimeBank::spend(int64_t ms) {
    // Rounds up: 1 ms costs 1 second, 1000 ms costs 1, 1001 ms costs 2.
    const int64_t used = (std::max<int64_t>(ms, 0) + 999) / 1000;
    seconds = static_cast<int>(std::max<int64_t>(seconds - used, 0));
}

// The table's side of the time bank: a person whose turn clock runs out plays on the reserve.

bool Table::startTimeBank(int index) {
    const Seat& s = seats_[static_cast<size_t>(index)];
    if (!s.occupied() || s.house || s.owner->simulated() || s.owner->bank.seconds <= 0) return false;
    bankUser_ = s.owner;
    bankSeat_ = index;
    bankStartedAt_ = ctx_.scheduler.nowMs();
    const int seconds = s.owner->bank.seconds;
    broadcast(ControlMessages::timeBank(index + 1, seconds, true));
    // The timer carries the token of this turn, so that onTurnDue can tell which turn it was set
    // for.
    const int token = token_;
    turnTimer_ = ctx_.scheduler.schedule(seconds * 1000LL + ctx_.pacing.graceMs, [this, token] {
        turnTimer_ = 0;
        onTurnDue(token);
    });
    return true;
}

void Table::endTimeBank() {
    if (bankSeat_ < 0) return;
    // Clearing the fields first makes a second call a no-op. A player who has left the table is
    // still charged, only not told.
    auto user = std::move(bankUser_);
    bankUser_.reset();
    bankSeat_ = -1;
    if (!user) return;
    user->bank.spend(ctx_.scheduler.nowMs() - bankStartedAt_);
    if (user->seat > 0 && user->table == this)
        sendTo(*user, ControlMessages::timeBank(user->seat, user->bank.seconds, false));
}

void Table::timeBanksDealt() {
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = seats_[static_cast<size_t>(i)];
        if (!s.occupied() || s.house || s.owner->simulated() || !hand_->seat(i).dealtIn) continue;
        if (s.owner->bank.handDealt()) sendTo(*s.owner, ControlMessages::timeBank(i + 1, s.owner->bank.seconds, false));
    }
}

void Table::sendTimeBank(User& user) {
    if (user.seat < 1 || user.simulated()) return;
    // The running time is not yet charged, so it is subtracted here: 15 seconds with 4200 ms gone
    // shows 10.
    if (bankSeat_ == user.seat - 1 && bankUser_.get() == &user) {
        // Back during the own reserve: it goes on from where it is.
        const int64_t left = user.bank.seconds * 1000LL - (ctx_.scheduler.nowMs() - bankStartedAt_);
        sendTo(user, ControlMessages::timeBank(user.seat, static_cast<int>(std::max<int64_t>(left, 0) / 1000), true));
        return;
    }
    sendTo(user, ControlMessages::timeBank(user.seat, user.bank.seconds, false));
}

}  // namespace zem::server
