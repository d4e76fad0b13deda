/*
 * Replays a deal from the revealed seeds and compares it with what one player saw. checkHand first
 * ties the server seed to the commitments, then the players' seeds to the deal notice, and only
 * then derives the deck and looks up each seen card at the position dealPositions gives. The first
 * mismatch ends the check with its reason; `ok` is set only after the last card.
 */
#include "fairdeal/HandCheck.h"

#include "fairdeal/FairDeck.h"

#include <algorithm>

namespace zem::fair {

namespace {
CheckResult refuse(std::string reason) {
    CheckResult r;
    r.reason = std::move(reason);
    return r;
}

bool sameHex(const std::string& a, const Digest& d) {
    // Comparing parsed bytes makes the case of the digits irrelevant; text that does not parse
    // counts as a mismatch.
    auto parsed = digestFromHex(a);
    return parsed && *parsed == d;
}
}  // namespace

DealPositions dealPositions(int button, const std::array<bool, kSeats>& dealtIn) {
    DealPositions p;
    p.firstHole.fill(-1);
    int next = 0;
    for (int step = 1; step <= kSeats; ++step) {
        // Step 1 is the seat after the button and step 10 the button itself, which is therefore
        // dealt last. With button 9 and seats 1, 9 and 10 dealt in, seat 10 gets position 0, seat
        // 1 gets 2, seat 9 gets 4, and the board starts at 6.
        const int index = ((button - 1) + step) % kSeats;
        if (index < 0 || !dealtIn[static_cast<size_t>(index)]) continue;
        p.firstHole[static_cast<size_t>(index)] = next;
        next += 2;
    }
    p.board = next;
    return p;
}

CheckResult checkHand(const SeenHand& seen, const Reveal& reveal) {
    const auto serverSeed = digestFromHex(reveal.serverSeed);
    if (!serverSeed) return refuse("the revealed server seed is not 64 hexadecimal digits");
    const Digest promised = commitment(*serverSeed);
    if (seen.committed.empty()) return refuse("no commitment came before the deal");
    if (!sameHex(seen.committed, promised)) return refuse("the server seed does not match the commitment of the deal");
    if (!seen.announced.empty() && !sameHex(seen.announced, promised))
        return refuse("the commitment changed after the players' seeds were asked for");

    std::vector<Digest> seeds;
    std::vector<int64_t> uids;
    for (const auto& ps : reveal.playerSeeds) {
        auto s = digestFromHex(ps.seed);
        if (!s) return refuse("a revealed player seed is not 64 hexadecimal digits");
        seeds.push_back(*s);
        uids.push_back(ps.uid);
    }
    // Compares the order as well as the ids, because mixSeeds hashes the seeds in sequence and
    // another order gives another deck.
    if (uids != seen.mixedUids) return refuse("the revealed players' seeds are not the ones the deal named");
    if (!seen.ownSeed.empty() && std::find(uids.begin(), uids.end(), seen.ownUid) != uids.end()) {
        // uids and seeds were filled in step, so an index into one fits the other.
        const auto at = std::find(uids.begin(), uids.end(), seen.ownUid) - uids.begin();
        auto own = digestFromHex(seen.ownSeed);
        if (!own || *own != seeds[static_cast<size_t>(at)]) return refuse("this player's own seed was changed");
    }

    if (seen.button < 1 || seen.button > kSeats) return refuse("the deal named no button seat");
    const DeckOrder deck = deriveDeck(*serverSeed, mixSeeds(seeds));
    const DealPositions pos = dealPositions(seen.button, seen.dealtIn);
    CheckResult result;
    auto expect = [&](int position, const std::string& card, const char* what) -> bool {
        // cardId gives -1 for text that names no card, which equals no deck entry, so such text
        // fails here too.
        if (position < 0 || position >= kCards || cardId(card) != deck[static_cast<size_t>(position)]) {
            result.reason = std::string(what) + " " + card + " is not the card the seeds deal there";
            return false;
        }
        ++result.cardsChecked;
        return true;
    };
    for (const auto& h : seen.holes) {
        // refuse builds a fresh result, so cardsChecked is 0 on this path, while a mismatch found
        // by `expect` keeps the count of cards matched before it.
        if (h.seat < 1 || h.seat > kSeats) return refuse("a hole card belongs to no seat");
        const int first = pos.firstHole[static_cast<size_t>(h.seat - 1)];
        if (first < 0) return refuse("cards were seen for a seat that was not dealt in");
        for (int k = 0; k < 2; ++k)
            if (!expect(first + k, h.cards[static_cast<size_t>(k)], "hole card")) return result;
    }
    if (seen.board.size() > 5) return refuse("more than five board cards");
    // Board cards follow each other in the deck with none skipped between streets: the fifth is at
    // pos.board + 4.
    for (size_t k = 0; k < seen.board.size(); ++k)
        if (!expect(pos.board + static_cast<int>(k), seen.board[k], "board card")) return result;
    result.ok = true;
    return result;
}

}  // namespace zem::fair
