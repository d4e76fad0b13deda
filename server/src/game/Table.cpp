#include "game/Table.h"

#include "Integer.h"

#include "economy/AccountStore.h"
#include "economy/Achievements.h"
#include "economy/Catalog.h"
#include "economy/HandStats.h"
#include "game/Awards.h"
#include "game/GameContext.h"
#include "game/HandMessages.h"
#include "game/LobbyMessages.h"
#include "game/SimBrain.h"
#include "game/User.h"
#include "holdem/Blinds.h"
#include "holdem/Deck.h"
#include "zone/MessageSink.h"

#include <algorithm>
#include <cstdio>

namespace zem::server {

using holdem::Action;
using holdem::ActionType;

namespace {
const Refusal kBadRequest{"E013", "EN"};
// Refusals inside a hand do not end the session: a click can race a timeout.
const Refusal kStaleTurn{"E013", "UN"};
const Refusal kRefusedAction{"E013", "UN"};

}  // namespace

Table::Table(GameContext& ctx, int id, int family, int stake)
    : ctx_(ctx), id_(id), family_(family), stake_(stake), fair_(ctx.deckRng) {
    token_ = static_cast<int>(ctx_.simRng() % 100000) + 1;
}

// The timer callbacks hold a bare pointer to this table, so none may outlive it.
Table::~Table() { cancelTimers(); }

int64_t Table::tax() const { return static_cast<int64_t>(stake_) * ctx_.catalog.tax_multiplier; }

int64_t Table::timeNow() const { return ctx_.scheduler.wallSeconds(); }

int Table::seatedCount() const {
    int n = 0;
    for (const auto& s : seats_) n += s.occupied() ? 1 : 0;
    return n;
}

// Counts watchers as well as seated people.
int Table::humanCount() const {
    int n = 0;
    for (const auto& m : members_) n += m->simulated() ? 0 : 1;
    return n;
}

// Returns a seat number from 1, or 0 when the table is full.
int Table::freeSeat() const {
    for (int i = 0; i < holdem::kMaxSeats; ++i)
        if (!seats_[static_cast<size_t>(i)].occupied()) return i + 1;
    return 0;
}

int64_t Table::stackOf(int seatNumber) const {
    if (seatNumber < 1 || seatNumber > holdem::kMaxSeats) return 0;
    return seats_[static_cast<size_t>(seatNumber - 1)].stack;
}

int64_t Table::lockedChips(const User& user) const {
    if (user.seat < 1) return 0;
    const Seat& s = seats_[static_cast<size_t>(user.seat - 1)];
    // The countdown promised the deal a big blind from every stack it announced.
    if (phase_ == Phase::Countdown) return s.house ? 0 : std::min<int64_t>(s.stack, stake_);
    if (!hand_ || hand_->finished() || phase_ != Phase::Playing) return 0;
    const auto& hs = hand_->seat(user.seat - 1);
    return hs.dealtIn ? hs.startStack : 0;
}

void Table::trimStack(User& user) {
    if (user.seat < 1) return;
    if (phase_ == Phase::Playing && lockedChips(user) > 0) return;  // the hand's end settles it
    Seat& s = seatAt(user.seat - 1);
    const int64_t covered = std::max<int64_t>(user.account.total_funds - user.held, 0);
    s.stack = std::max(std::min(s.stack, covered), lockedChips(user));
}

bool Table::isMember(const User& user) const {
    return std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &user; });
}

bool Table::stalled() const {
    switch (phase_) {
        case Phase::Idle: return seatedCount() >= 2;
        case Phase::Countdown:
        case Phase::Ending: return phaseTimer_ == 0;
        case Phase::Playing: return turnTimer_ == 0;
    }
    return false;
}

void Table::sendTo(User& user, const Reply& r) {
    if (user.sink) user.sink->send(r);
}

void Table::broadcast(const Reply& r) {
    for (auto& m : members_) sendTo(*m, r);
}

bool Table::heard() const {
    return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->sink != nullptr; });
}

void Table::join(const std::shared_ptr<User>& user, bool sit) {
    bool rejoin = user->table == this && user->seat > 0;
    if (!isMember(*user)) members_.push_back(user);
    user->table = this;
    if (!rejoin && sit && user->seat == 0 && user->offTable() >= tax()) {
        int n = freeSeat();
        if (n > 0) {
            sitAt(user, n - 1);
            sendJoin(*user);
            sendCommitment(*user);
            sendTimeBank(*user);
            Reply np = HandMessages::newPlayer(*this, n - 1);
            for (auto& m : members_)
                if (m != user) sendTo(*m, np);
            maybeStart();
            return;
        }
    }
    Reply r = HandMessages::join(*this, *user, rejoin);
    sendTo(*user, r);
    sendCommitment(*user);
    sendTimeBank(*user);
}

void Table::sendCommitment(User& user) {
    // Who comes during the countdown may still add a seed to the coming deal.
    if (phase_ == Phase::Countdown) sendTo(user, fair_.commitment());
}

void Table::sendJoin(User& user) { sendTo(user, HandMessages::join(*this, user, false)); }

void Table::sitAt(const std::shared_ptr<User>& user, int index) {
    Seat& s = seatAt(index);
    s.owner = user;
    s.house = false;
    s.stack = std::min(user->offTable(), buyIn());
    user->seat = index + 1;
    user->timeouts = 0;
    ctx_.lobby.seatsChanged(*this);
    if (!user->simulated() && !Achievements::has(user->account, Achievements::kWelcome))
        Awards::grant(ctx_.store, *user, {Achievements::kWelcome}, timeNow());
}

Refusal Table::switchSeat(const std::shared_ptr<User>& user, int seatNumber) {
    if (!isMember(*user)) return {"E011", "EN"};
    if (seatNumber == 0) {
        if (user->seat == 0) return {"E011", "EN"};
        vacate(user->seat - 1, true);
        return Refusal::none();
    }
    if (seatNumber < 1 || seatNumber > holdem::kMaxSeats) return {"E011", "EN"};
    if (user->seat > 0) return {"E011", "EN"};
    // Somebody was quicker (the new owner shows through the new-player message) or the seat is
    // still part of the running hand: the player goes on watching.
    const Refusal taken{"E011", "UN"};
    const Seat& target = seats_[static_cast<size_t>(seatNumber - 1)];
    if (target.occupied()) return taken;
    if (hand_ && !hand_->finished() && hand_->seat(seatNumber - 1).dealtIn) return taken;
    if (user->offTable() < tax()) return {"E006", "EN"};
    sitAt(user, seatNumber - 1);
    sendTo(*user, HandMessages::switchSpect(*this, seatNumber));
    sendTimeBank(*user);
    Reply np = HandMessages::newPlayer(*this, seatNumber - 1);
    for (auto& m : members_)
        if (m != user) sendTo(*m, np);
    maybeStart();
    return Refusal::none();
}

void Table::vacate(int index, bool announce) {
    Seat& s = seatAt(index);
    if (!s.occupied() || s.house) return;
    auto owner = s.owner;
    owner->seat = 0;
    bool inHand = hand_ && !hand_->finished() && hand_->seat(index).dealtIn && phase_ == Phase::Playing;
    if (inHand) {
        // A house player keeps the stack and bet until the hand is settled.
        // The owner may have left other seats to house players: each one adds what it holds.
        s.house = true;
        s.held = hand_->seat(index).startStack;
        owner->held += s.held;
        if (announce) broadcast(HandMessages::exitUser(index + 1, true));
        // The house player acts once the clients show the turn, as the player would have.
        // (During the deal the first turn's announcement does that.)
        if (hand_->toAct() == index && !dealing_)
            scheduleTurn(std::max<int64_t>(turnShownAt_ - ctx_.scheduler.nowMs(), 0));
    } else {
        s = Seat{};
        if (announce) broadcast(HandMessages::exitUser(index + 1, false));
        ctx_.lobby.seatsChanged(*this);
    }
}

void Table::releaseHeld(Seat& s) {
    if (s.owner) s.owner->held -= s.held;
    const bool released = s.owner && s.held != 0;
    s.held = 0;
    if (released) ctx_.lobby.heldReleased(*s.owner);
}

void Table::leave(const std::shared_ptr<User>& user) {
    if (user->table != this) return;
    // Done while the user is still a member, so the exit message reaches the leaver too.
    if (user->seat > 0) vacate(user->seat - 1, true);
    members_.erase(std::remove(members_.begin(), members_.end(), user), members_.end());
    user->table = nullptr;
    user->seat = 0;
    // The table's profile updates give the bankroll only at the next hand start: a player who
    // leaves hears it now, so that the lobby shows what the books hold.
    if (user->sink && !user->simulated()) user->sink->send(LobbyMessages::money(user->account.total_funds, 0));
    // Only the countdown needs stopping: a running hand is played out by the house player.
    if (phase_ == Phase::Countdown && seatedCount() < 2) cancelCountdown();
}

void Table::cancelTimers() {
    if (phaseTimer_) ctx_.scheduler.cancel(phaseTimer_);
    if (turnTimer_) ctx_.scheduler.cancel(turnTimer_);
    phaseTimer_ = turnTimer_ = 0;
    bankSeat_ = -1;
    bankUser_.reset();
    actionPending_ = false;
    dealing_ = false;
}

// May be called after any change of seats, as it does nothing outside Idle or with fewer than two
// players.
void Table::maybeStart() {
    if (phase_ != Phase::Idle) return;
    if (seatedCount() < 2) return;
    startCountdown();
}

// Reports the pending values once and clears them. Members without a sink are skipped by the
// callers, so theirs wait for a later message.
void Table::sendExperience(User& u, Reply& r) {
    r.num(u.account.pending_exp).num(u.account.pending_level).num(u.account.pending_bonus);
    u.account.pending_exp = u.account.pending_level = u.account.pending_bonus = 0;
}

void Table::startCountdown() {
    // Stacks are topped up before they are announced; a player with nothing left stands up.
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        Seat& s = seatAt(i);
        if (!s.occupied() || s.house || s.stack >= stake_) continue;
        if (s.owner->simulated() && s.owner->account.total_funds < tax()) ctx_.lobby.refill(*s.owner);
        s.stack = std::min(s.owner->account.total_funds - s.owner->held, buyIn());
        if (s.stack < stake_) vacate(i, true);
    }
    if (seatedCount() < 2) return;
    phase_ = Phase::Countdown;
    int seconds = static_cast<int>((ctx_.pacing.countdownMs + 999) / 1000);
    for (auto& m : members_) {
        if (!m->sink) continue;
        Reply r("M012");
        r.num(seconds).num(seatedCount());
        for (int i = 0; i < holdem::kMaxSeats; ++i)
            if (seats_[static_cast<size_t>(i)].occupied()) r.num(i + 1).num(seats_[static_cast<size_t>(i)].stack);
        sendExperience(*m, r);
        m->sink->send(r);
    }
    if (heard()) broadcast(fair_.commitment());
    phaseTimer_ = ctx_.scheduler.schedule(ctx_.pacing.countdownMs, [this] {
        phaseTimer_ = 0;
        deal();
    });
}

void Table::cancelCountdown() {
    if (phaseTimer_) ctx_.scheduler.cancel(phaseTimer_);
    phaseTimer_ = 0;
    phase_ = Phase::Idle;
    for (auto& m : members_) {
        if (!m->sink) continue;
        Reply r("M013");
        sendExperience(*m, r);
        m->sink->send(r);
    }
}

void Table::deal() {
    holdem::HandConfig cfg;
    cfg.stake = stake_;
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = seats_[static_cast<size_t>(i)];
        cfg.stacks[static_cast<size_t>(i)] = s.occupied() ? s.stack : 0;
    }
    const holdem::BlindSeats blinds = holdem::nextBlinds(blinds_, cfg.stacks);
    std::optional<holdem::Hand> h;
    if (blinds.valid()) {
        cfg.button = blinds.button;
        cfg.blinds = blinds;
        h = holdem::Hand::start(cfg, fair_.deck());
    }
    if (!h) {
        cancelCountdown();
        return;
    }
    blinds_ = blinds;
    hand_ = std::move(h);
    phase_ = Phase::Playing;
    cardsShown_ = 0;
    ++handsPlayed_;
    ++token_;
    for (int i = 0; i < holdem::kMaxSeats; ++i)
        if (hand_->seat(i).dealtIn) seatAt(i).stack = hand_->seat(i).stack;
    if (ctx_.handObserver) ctx_.handObserver->handDealt(*this);
    fair_.startHand();
    if (heard()) broadcast(fair_.dealNotice());
    for (auto& m : members_) {
        if (!m->sink) continue;
        m->sink->send(HandMessages::startProfiles(*this, *m));
        m->sink->send(HandMessages::deal(*this, *m));
    }
    timeBanksDealt();
    if (hand_->finished()) {
        // The blinds put all but one player all-in: nobody acts, and the hand ends as any other.
        holdem::ActionOutcome dealt;
        const int shown = hand_->seat(blinds_.button).dealtIn ? blinds_.button : blinds_.bigBlind;
        dealt.seat = shown;
        dealt.stackAfter = hand_->seat(shown).startStack - hand_->seat(shown).forcedBet;
        dealt.betAfter = hand_->seat(shown).forcedBet;
        dealt.handEnded = true;
        if (heard()) broadcast(HandMessages::end(*this, dealt));
        finishHand();
        return;
    }
    sendChances();
    // The first turn is announced once the clients have shown the deal: its clock and the
    // actions it takes start then, for the clients and the server alike.
    int dealt = 0;
    for (const auto& s : hand_->seats()) dealt += s.dealtIn ? 2 : 0;
    const int64_t dealMs = ctx_.pacing.dealPerCardMs * (dealt + 1);
    dealing_ = true;
    turnShownAt_ = ctx_.scheduler.nowMs() + dealMs;
    turnTimer_ = ctx_.scheduler.schedule(dealMs, [this] {
        turnTimer_ = 0;
        announceFirstTurn();
    });
}

void Table::announceFirstTurn() {
    dealing_ = false;
    if (heard()) broadcast(HandMessages::firstTurn(*this, ctx_.pacing.turnSeconds));
    scheduleTurn(0);
}

void Table::scheduleTurn(int64_t showDelayMs) {
    endTimeBank();
    if (turnTimer_) ctx_.scheduler.cancel(turnTimer_);
    turnTimer_ = 0;
    actionPending_ = false;
    if (!hand_ || hand_->finished() || hand_->toAct() < 0) return;
    const Seat& s = seats_[static_cast<size_t>(hand_->toAct())];
    turnShownAt_ = ctx_.scheduler.nowMs() + showDelayMs;
    int64_t delay;
    if (s.house || !s.occupied()) {
        delay = showDelayMs + ctx_.pacing.houseMs;
    } else if (s.owner->simulated()) {
        int64_t span = ctx_.pacing.botMaxMs - ctx_.pacing.botMinMs;
        delay = showDelayMs + ctx_.pacing.botMinMs + (span > 0 ? static_cast<int64_t>(ctx_.simRng() % span) : 0);
    } else {
        delay = showDelayMs + ctx_.pacing.turnSeconds * 1000LL + ctx_.pacing.graceMs;
    }
    int token = token_;
    turnTimer_ = ctx_.scheduler.schedule(delay, [this, token] {
        turnTimer_ = 0;
        onTurnDue(token);
    });
}

void Table::onTurnDue(int token) {
    if (token != token_ || !hand_ || hand_->finished()) return;
    int index = hand_->toAct();
    if (index < 0) return;
    const Seat& s = seats_[static_cast<size_t>(index)];
    if (bankSeat_ != index && startTimeBank(index)) return;
    endTimeBank();
    Action a = hand_->timeoutAction();
    if (s.occupied() && !s.house && s.owner->simulated() && s.owner->brain)
        a = s.owner->brain->decide(*hand_, index, ctx_.simRng());
    // A person who lets the clock run out twice in a row is stood up.
    std::shared_ptr<User> sleeper;
    if (s.occupied() && !s.house && !s.owner->simulated() && ++s.owner->timeouts >= kTimeoutsToSitOut)
        sleeper = s.owner;
    applyAction(index, a, true);
    if (sleeper && sleeper->seat == index + 1 && seatAt(index).owner == sleeper) vacate(index, true);
}

Refusal Table::act(User& user, const std::string& cmd, const std::vector<std::string>& params) {
    if (params.empty()) return kBadRequest;
    const auto token = parseInteger<int>(params[0]);
    if (!token) return kBadRequest;
    if (!hand_ || hand_->finished() || phase_ != Phase::Playing || dealing_) return kStaleTurn;
    if (*token != token_ || user.seat == 0 || hand_->toAct() != user.seat - 1) return kStaleTurn;
    if (seats_[static_cast<size_t>(user.seat - 1)].house) return kStaleTurn;
    Action a;
    if (cmd == "RG01") a = Action::fold();
    else if (cmd == "RG02") a = Action::call();
    else if (cmd == "RG03") a = Action::check();
    else if (cmd == "RG06") a = Action::allIn();
    else if (cmd == "RG04" || cmd == "RG05") {
        if (params.size() < 2) return kBadRequest;
        const auto parsed = parseInteger<int>(params[1]);
        if (!parsed) return kBadRequest;
        const int amount = *parsed;
        holdem::LegalActions la = hand_->legalActions();
        if (amount == la.maxTo && la.canAllIn) a = Action::allIn();
        else a = cmd == "RG04" ? Action::bet(amount) : Action::raise(amount);
    } else {
        return kBadRequest;
    }
    if (actionPending_) return kStaleTurn;
    user.timeouts = 0;
    int64_t early = turnShownAt_ - ctx_.scheduler.nowMs();
    if (early > 0) early += ctx_.pacing.earlyMarginMs;  // network jitter on the clients' side
    if (early <= 0) {
        if (!applyAction(user.seat - 1, a, false)) return kRefusedAction;
        return Refusal::none();
    }
    // The other clients are still showing the previous step: the action waits until the
    // turn shows, so nobody's pacing is cut short.
    holdem::Hand probe = *hand_;
    if (!probe.apply(user.seat - 1, a).ok()) return kRefusedAction;
    if (turnTimer_) ctx_.scheduler.cancel(turnTimer_);
    actionPending_ = true;
    int index = user.seat - 1;
    turnTimer_ = ctx_.scheduler.schedule(early, [this, index, a] {
        turnTimer_ = 0;
        actionPending_ = false;
        applyAction(index, a, true);
    });
    return Refusal::none();
}

bool Table::applyAction(int index, Action a, bool fallback) {
    holdem::ActionOutcome o = hand_->apply(index, a);
    if (!o.ok()) {
        if (!fallback) return false;
        // A house or simulated choice that the rules refuse becomes what a timeout does.
        o = hand_->apply(index, hand_->timeoutAction());
        if (!o.ok()) return false;
    }
    endTimeBank();
    if (turnTimer_) ctx_.scheduler.cancel(turnTimer_);
    turnTimer_ = 0;
    seatAt(index).stack = o.stackAfter;
    if (ctx_.handObserver) ctx_.handObserver->actionTaken(*this, o);
    ++token_;
    if (o.handEnded) {
        if (heard()) broadcast(HandMessages::end(*this, o));
        finishHand();
        return true;
    }
    int shown = static_cast<int>(hand_->board().size());
    if (o.roundEnded && shown == 3 && cardsShown_ == 0) {
        if (heard()) broadcast(HandMessages::flop(*this, o, ctx_.pacing.turnSeconds));
        cardsShown_ = 3;
        sendChances();
        scheduleTurn(ctx_.pacing.afterRoundMs);
    } else if (o.roundEnded && shown > cardsShown_) {
        if (heard()) broadcast(HandMessages::turn(*this, o, ctx_.pacing.turnSeconds));
        cardsShown_ = shown;
        sendChances();
        scheduleTurn(ctx_.pacing.afterRoundMs);
    } else {
        if (heard()) broadcast(HandMessages::turn(*this, o, ctx_.pacing.turnSeconds));
        scheduleTurn(o.roundEnded ? ctx_.pacing.afterRoundMs : ctx_.pacing.afterActionMs);
    }
    return true;
}

void Table::sendChances() {
    // Premium players see their chance to win after the deal and after each new board.
    for (auto& m : members_) {
        // Someone who sat down during the hand has a seat but no cards and is passed over below.
        if (!m->sink || !m->account.premium || m->seat == 0) continue;
        const auto& hs = hand_->seat(m->seat - 1);
        if (!hs.dealtIn || hs.folded) continue;
        m->sink->send(HandMessages::chance(*hand_, m->seat - 1, ctx_.simRng()));
    }
}

void Table::finishHand() {
    phase_ = Phase::Ending;
    if (auto proof = fair_.endHand(heard())) broadcast(*proof);
    try {
        settle();
        if (ctx_.handObserver) ctx_.handObserver->handSettled(*this);
    } catch (const std::exception& e) {
        if (ctx_.handObserver) ctx_.handObserver->handCalledOff(*this);
        // The table goes on to the next hand whatever the storage did with this one.
        std::fprintf(stderr, "table %d: the hand's results were not all stored: %s\n", id_, e.what());
    }
    const auto& res = hand_->result();
    int64_t waves = static_cast<int64_t>(std::max<size_t>(res.pots.size(), 1));
    // The end-of-hand profiles arrive when the client shows the showdown; the next hand waits
    // for the last showdown wave.
    int64_t total = ctx_.pacing.endBaseMs + ctx_.pacing.perPotMs * waves;
    int64_t profilesAt = std::min(ctx_.pacing.afterRoundMs, total);
    phaseTimer_ = ctx_.scheduler.schedule(profilesAt, [this, rest = total - profilesAt] {
        for (auto& m : members_)
            if (m->sink) m->sink->send(HandMessages::endProfiles(*this, *m));
        phaseTimer_ = ctx_.scheduler.schedule(rest, [this] {
            phaseTimer_ = 0;
            afterHand();
        });
    });
}

void Table::settle() {
    const auto& h = *hand_;
    const auto& res = h.result();
    const auto knockouts = HandStats::knockouts(h);
    std::vector<ChipDelta> deltas;
    std::vector<Account*> touched;
    std::vector<std::pair<User*, int64_t>> bonuses;
    std::vector<std::pair<User*, int>> levels;  // the level each player had before the hand
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const auto& hs = h.seat(i);
        Seat& s = seatAt(i);
        if (!hs.dealtIn || !s.occupied()) continue;
        s.stack = hs.stack;
        Account& a = s.owner->account;
        deltas.push_back({&a, hs.stack - hs.startStack});
        touched.push_back(&a);
        if (s.house) releaseHeld(s);
        levels.emplace_back(s.owner.get(), a.exp_level);
        int64_t bonus = HandStats::record(a, h, i, knockouts[static_cast<size_t>(i)]);
        if (bonus > 0) bonuses.emplace_back(s.owner.get(), bonus);
    }
    // Nobody hears of a hand among house players at a table nobody watches: its writes may wait
    // for the next group commit.
    const bool unseen = std::none_of(members_.begin(), members_.end(), [](const auto& m) { return m->sink; }) &&
                        std::all_of(touched.begin(), touched.end(), [](const Account* a) { return a->isSimulated(); });
    try {
        ctx_.store.settle(deltas, touched, timeNow(), unseen);
    } catch (...) {
        // Not stored: the hand is called off as at a shutdown, so that no stack holds chips the
        // bankrolls do not.
        for (int i = 0; i < holdem::kMaxSeats; ++i)
            if (h.seat(i).dealtIn && seatAt(i).occupied()) seatAt(i).stack = h.seat(i).startStack;
        throw;
    }
    const auto batch = ctx_.store.joinBatch(unseen);
    for (auto& [u, bonus] : bonuses) ctx_.store.credit(u->account, bonus, "level_bonus", timeNow());
    for (auto& [u, before] : levels)
        for (int level = before + 1; level <= u->account.exp_level; ++level)
            Awards::levelReached(ctx_.store, *u, level, timeNow());
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        Seat& s = seatAt(i);
        if (!h.seat(i).dealtIn || !s.occupied()) continue;
        Account& a = s.owner->account;
        const int64_t won = res.won[static_cast<size_t>(i)];
        auto earned = Achievements::reached(a, won);
        if (won > 0)
            for (auto& code : Achievements::special(a, h.seat(i).hole, res.best[static_cast<size_t>(i)]))
                earned.push_back(code);
        Awards::grant(ctx_.store, *s.owner, earned, timeNow());
    }
    // A player whose hand a house player finished has left the seat (watching, at another table
    // or in the lobby): the hand's result reaches them as a balance update.
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        Seat& s = seatAt(i);
        if (!h.seat(i).dealtIn || !s.occupied() || !s.house || !s.owner->sink) continue;
        s.owner->sink->send(LobbyMessages::money(s.owner->account.total_funds, h.seat(i).stack - h.seat(i).startStack));
    }
}

void Table::afterHand() {
    phase_ = Phase::Idle;
    hand_.reset();
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        Seat& s = seatAt(i);
        // Clients drop house players by themselves at the next hand start.
        if (s.house) {
            releaseHeld(s);
            s = Seat{};
            ctx_.lobby.seatsChanged(*this);
        }
    }
    ctx_.lobby.handEnded(*this);
    maybeStart();
}

void Table::chat(User& user, const std::string& text) {
    // Cutting comes before escaping, as the other order could cut an escape sequence in half.
    std::string msg = ChatFilter::escape(ChatFilter::cap(text));
    // Empty messages are dropped before the rate limit is asked.
    if (msg.empty() || !user.chat.allow(ctx_.scheduler.nowMs())) return;
    Reply r("M010");
    // The chat views read the sender's name as formatted text too.
    r.num(user.account.uid).skip().text(ChatFilter::escape(user.account.username)).text(msg);
    broadcast(r);
}

void Table::shutdown() {
    cancelTimers();
    // An unfinished hand is called off: nothing was settled, so every bankroll keeps its chips.
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        Seat& s = seatAt(i);
        if (!s.occupied()) continue;
        if (hand_ && !hand_->finished() && hand_->seat(i).dealtIn) s.stack = hand_->seat(i).startStack;
        if (s.house) releaseHeld(s);
    }
    if (hand_ && ctx_.handObserver) ctx_.handObserver->handCalledOff(*this);
    hand_.reset();
    fair_.dropHand();
    phase_ = Phase::Idle;
}

void Table::playerSeed(const User& user, const std::vector<std::string>& params) {
    if (user.seat < 1 || params.size() != 1) return;
    fair_.addPlayerSeed(user.account.uid, params[0]);
}

}  // namespace zem::server
