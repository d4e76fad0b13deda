/*
 * Keeps two sets of seeds per table: one pending for the next hand, one for the hand in play.
 * commitment() draws the pending server seed, addPlayerSeed() fills in players' seeds, deck()
 * derives the cards from both, and startHand() moves the set to current, from where dealNotice()
 * and endHand() report it. deck() has to come before startHand(); afterwards it would draw a new
 * seed and give a different deck.
 */
#include "game/FairDealing.h"

#include "holdem/Rng.h"

#include <algorithm>

namespace zem::server {

fair::Digest FairDealing::Seeds::mix() const {
    std::vector<fair::Digest> seeds;
    seeds.reserve(players.size());
    for (const auto& p : players) seeds.push_back(p.second);
    return fair::mixSeeds(seeds);
}

void FairDealing::ensurePending() {
    if (pending_) return;
    Seeds s;
    for (size_t w = 0; w < s.server.size() / 8; ++w) {
        const uint64_t word = rng_.next64();
        // Splits the word into bytes, lowest first: 0x0102 gives 2, then 1, then six zeros.
        for (size_t b = 0; b < 8; ++b) s.server[w * 8 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    pending_ = std::move(s);
}

Reply FairDealing::commitment() {
    ensurePending();
    Reply r("MF01");
    r.text(fair::toHex(fair::commitment(pending_->server)));
    return r;
}

bool FairDealing::addPlayerSeed(int64_t uid, std::string_view hex) {
    if (!pending_) return false;
    const auto seed = fair::digestFromHex(hex);
    if (!seed) return false;
    auto& players = pending_->players;
    // A replacement keeps the player's place in the list and works even when the list is full.
    auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.first == uid; });
    if (it != players.end()) {
        it->second = *seed;
        return true;
    }
    if (players.size() >= kMaxPlayerSeeds) return false;
    players.emplace_back(uid, *seed);
    return true;
}

holdem::Deck FairDealing::deck() {
    ensurePending();
    const fair::DeckOrder order = fair::deriveDeck(pending_->server, pending_->mix());
    std::array<holdem::Card, fair::kCards> cards;
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = holdem::Card(order[i]);
    return holdem::Deck::stacked(cards);
}

void FairDealing::startHand() {
    ensurePending();
    current_ = std::move(pending_);
    // A moved-from optional still counts as filled; without the reset ensurePending() would keep
    // the used server seed for the next hand.
    pending_.reset();
}

Reply FairDealing::dealNotice() const {
    Reply r("MF02");
    if (!current_) return r;
    r.text(fair::toHex(fair::commitment(current_->server)));
    r.num(static_cast<int64_t>(current_->players.size()));
    for (const auto& p : current_->players) r.num(p.first);
    return r;
}

std::optional<Reply> FairDealing::endHand(bool wanted) {
    if (!current_) return std::nullopt;
    if (!wanted) {
        current_.reset();
        return std::nullopt;
    }
    Reply r("MF03");
    r.text(fair::toHex(current_->server));
    r.num(static_cast<int64_t>(current_->players.size()));
    for (const auto& p : current_->players) r.num(p.first).text(fair::toHex(p.second));
    current_.reset();
    return r;
}

}  // namespace zem::server
