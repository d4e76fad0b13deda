/*
 * Gathers one hand at a time into hand_ and, on reveal, has it checked and written out as a proof.
 * The commitment and seed kept by announce move into the hand at dealNotice; deal then adds
 * button, seats and hole cards. noticed_ and dealt_ enforce this order, so cards arriving before
 * the deal or after the reveal are dropped.
 */
#include "sfs/FairWatch.h"

#include <unistd.h>

#include <array>

#include "fairdeal/FairDeck.h"
#include "fairdeal/HandProof.h"

void FairWatch::reset() {
    hand_ = {};
    noticed_ = dealt_ = false;
    announced_.clear();
    ownSeed_.clear();
}

std::string FairWatch::randomSeed() {
    std::array<uint8_t, 32> bytes{};
    if (getentropy(bytes.data(), bytes.size()) != 0) return {};
    return zem::fair::toHex(bytes);
}

std::string FairWatch::announce(const std::string& commitment, bool seated) {
    // A countdown that starts again repeats the commitment: the seed already sent stands.
    if (commitment != announced_) ownSeed_.clear();
    announced_ = commitment;
    if (!seated) return {};
    // A failed draw leaves this empty, so the next call for the same commitment tries again.
    if (ownSeed_.empty()) ownSeed_ = randomSeed();
    return ownSeed_;
}

void FairWatch::dealNotice(const std::string& commitment, std::vector<int64_t> uids) {
    hand_ = {};
    hand_.committed = commitment;
    hand_.announced = announced_;
    hand_.mixedUids = std::move(uids);
    hand_.ownUid = ownUid_;
    // A seed drawn for another commitment is not part of this hand, whose ownSeed then stays
    // empty.
    if (announced_ == commitment) hand_.ownSeed = ownSeed_;
    announced_.clear();
    ownSeed_.clear();
    noticed_ = true;
    dealt_ = false;
}

void FairWatch::deal(int button, const std::vector<int>& seats, const std::vector<std::string>& hole, int ownSeat) {
    // A repeated deal is ignored, or the hole cards would be entered twice.
    if (!noticed_ || dealt_) return;
    dealt_ = true;
    hand_.button = button;
    for (int s : seats)
        if (s >= 1 && s <= zem::fair::kSeats) hand_.dealtIn[static_cast<size_t>(s - 1)] = true;
    if (hole.size() == 2 && ownSeat > 0) hand_.holes.push_back({ownSeat, {hole[0], hole[1]}});
}

void FairWatch::board(const std::string& card) {
    if (dealt_ && !card.empty() && hand_.board.size() < 5) hand_.board.push_back(card);
}

void FairWatch::endBoard(const std::vector<std::string>& five) {
    // Starts after the cards already held: with a flop of three, only places 3 and 4, counted from
    // 0, are added.
    for (size_t p = hand_.board.size(); p < five.size() && p < 5; ++p)
        if (!five[p].empty()) board(five[p]);
}

void FairWatch::shown(int seat, const std::string& first, const std::string& second) {
    if (!dealt_ || first.empty() || second.empty()) return;
    for (const auto& h : hand_.holes)
        if (h.seat == seat && h.cards[0] == first && h.cards[1] == second) return;  // already seen
    hand_.holes.push_back({seat, {first, second}});
}

std::optional<SfsIngameFairCheck> FairWatch::reveal(const zem::fair::Reveal& reveal) {
    if (!noticed_ || !dealt_) {
        noticed_ = dealt_ = false;
        return std::nullopt;
    }
    const zem::fair::CheckResult r = zem::fair::checkHand(hand_, reveal);
    SfsIngameFairCheck out;
    out.verified = r.ok;
    out.reason = r.reason;
    out.cards = r.cardsChecked;
    // Must come before hand_ is emptied below.
    out.proof = zem::fair::proofToJson({hand_, reveal});
    noticed_ = dealt_ = false;
    hand_ = {};
    return out;
}
