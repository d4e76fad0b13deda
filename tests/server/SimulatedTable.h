#pragma once
// One table of house players for tests of the hand record: players come and go (some sit down
// short, so that all-ins for less and side pots come often), the blinds move as the server moves
// them (dead small blinds and buttons included), the house players' brains choose, now and then
// a shove or a minimum raise. Each hand is written down by the table's record builder.
#include "game/HandRecordBuilder.h"
#include "game/SimBrain.h"
#include "holdem/Blinds.h"
#include "holdem/SeededRng.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace zemtest {

class SimulatedTable {
public:
    using OnAction = std::function<void(const zem::holdem::Hand&, const zem::holdem::ActionOutcome&)>;
    static constexpr zem::holdem::Chips kStake = 20;

    // `seats`: how many of the ten seats players may take.
    explicit SimulatedTable(uint64_t seed, int seats = zem::holdem::kMaxSeats) : rng_(seed), seats_(seats) {}

    // Deals and plays one hand; false when fewer than two players sit.
    bool playHand(const OnAction& onAction = {}) {
        using namespace zem::holdem;
        for (int i = 0; i < seats_; ++i) {
            auto& s = stacks_[static_cast<size_t>(i)];
            const uint64_t roll = rng_.below(100);
            if (s == 0 && roll < 30) {
                s = roll < 10 ? static_cast<Chips>(1 + rng_.below(3 * kStake))
                              : static_cast<Chips>(40 + rng_.below(3000));
                brains_[static_cast<size_t>(i)].emplace(rng_.below(100) / 100.0, rng_.below(100) / 100.0);
            } else if (s > 0 && roll < 3) {
                s = 0;
            }
        }
        const auto next = nextBlinds(blinds_, stacks_);
        if (!next.valid()) return false;
        HandConfig cfg;
        cfg.stake = kStake;
        cfg.stacks = stacks_;
        cfg.button = next.button;
        cfg.blinds = next;
        Deck deck;
        deck.shuffle(rng_);
        hand_ = Hand::start(cfg, deck);
        if (!hand_) return false;
        blinds_ = next;
        std::array<zem::server::HandRecordBuilder::Player, kMaxSeats> players;
        for (int i = 0; i < kMaxSeats; ++i)
            players[static_cast<size_t>(i)] = {1000 + i, "Player " + std::to_string(i + 1), i % 3 == 0};
        ++hands_;
        builder_.start(*hand_, players, {7, 1, "Table 7", 0, 0}, hands_, 1767348000 + 60 * hands_);
        while (!hand_->finished()) {
            const int seat = hand_->toAct();
            const auto o = hand_->apply(seat, choose(*brains_[static_cast<size_t>(seat)]));
            if (!o.ok()) return false;
            builder_.action(*hand_, o);
            if (onAction) onAction(*hand_, o);
        }
        for (int i = 0; i < kMaxSeats; ++i)
            if (hand_->seat(i).dealtIn) stacks_[static_cast<size_t>(i)] = hand_->seat(i).stack;
        return true;
    }

    const zem::holdem::Hand& hand() const { return *hand_; }
    const zem::handhistory::HandRecord& record() const { return builder_.record(); }

private:
    zem::holdem::Action choose(const zem::server::SimBrain& brain) {
        using zem::holdem::Action;
        const auto la = hand_->legalActions();
        const uint64_t roll = rng_.below(100);
        if (roll < 8 && la.canAllIn) return Action::allIn();
        if (roll < 14 && (la.canBet || la.canRaise) && la.minTo < la.maxTo)
            return la.canBet ? Action::bet(la.minTo) : Action::raise(la.minTo);
        return brain.decide(*hand_, la.seat, rng_.next64());
    }

    zem::holdem::SeededRng rng_;
    int seats_;
    std::array<std::optional<zem::server::SimBrain>, zem::holdem::kMaxSeats> brains_;
    std::array<zem::holdem::Chips, zem::holdem::kMaxSeats> stacks_{};
    zem::holdem::BlindSeats blinds_;
    std::optional<zem::holdem::Hand> hand_;
    zem::server::HandRecordBuilder builder_;
    int64_t hands_ = 0;
};

}  // namespace zemtest
