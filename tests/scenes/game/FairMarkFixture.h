#pragma once
// A table that plays one hand with the fair-deal messages: the commitment, the deal notice, a
// hand won by folds and the reveal, honest or not.
#include "TableFixture.h"
#include "fairdeal/FairDeck.h"

namespace tabletest {

class FairMarkTest : public TableTest {
    using Digest = zem::fair::Digest;
    using DeckOrder = zem::fair::DeckOrder;

protected:
    const std::string server = std::string(64, '5');
    const std::string other = std::string(64, '7');  // the seed of the player with uid 77

    std::string commitmentHex() const {
        return zem::fair::toHex(zem::fair::commitment(*zem::fair::digestFromHex(server)));
    }

    // Countdown and commitment: returns the seed the client sent.
    std::string commit() {
        reply("M012", {"5", "3", "2", "3000", "5", "5000", "8", "4000", "0", "0", "0"});
        sent();
        reply("MF01", {commitmentHex()});
        auto requests = sent();
        if (requests.size() != 1 || requests[0].cmd != "RF01" || requests[0].params.size() != 1) return {};
        return requests[0].params[0];
    }

    // The deal notice, the deal (Ann on the button: Mia at 5 is dealt the deck's first two
    // cards), Ann and Mia fold, Bob wins; then the reveal.
    void playFoldedHand(const std::string& ownSeed, const std::string& revealedOther) {
        reply("MF02", {commitmentHex(), "2", "77", "0"});
        const std::array<Digest, 2> seeds{*zem::fair::digestFromHex(other), *zem::fair::digestFromHex(ownSeed)};
        const DeckOrder deck = zem::fair::deriveDeck(*zem::fair::digestFromHex(server), zem::fair::mixSeeds(seeds));
        reply("MG01", {"2", "-1", "3000", "0", "-1", "-1", "4950", "50", "-1", "-1", "3900", "100", "-1", "-1",
                       zem::fair::cardCode(deck[0]), zem::fair::cardCode(deck[1])});
        ticks(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        reply("MG04", {"78", "5", "15", "skip", "3000", "1", "0", "0", "", "1", "3", "5", "50", "200", "4950"});
        advance(1000);
        reply("MG10", {"5", "4950", "1",    "0",  "50", "",   "",   "",   "",     "",  "150", "0",  "0",  "1",  "8",
                       "1", "-1",   "3000", "",   "",   "0",  "-1", "-1", "4950", "",  "",    "0",  "-1", "-1", "4050",
                       "",  "",     "0",    "-1", "-1", "-1", "1",  "-1", "-1",   "1", "-1",  "-1", "2",  "-1", "-1"});
        reply("MF03", {server, "2", "77", revealedOther, "0", ownSeed});
    }
};

}  // namespace tabletest
