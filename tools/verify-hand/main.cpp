// verify-hand: checks an exported hand against its revealed seeds, without the client.
//
//   verify-hand HAND.json      (or "-" for standard input)
//
// Prints the deck the seeds give and what was checked; exits 0 when the hand verifies, 1 when
// it does not, 2 when the file cannot be read as an exported hand.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "fairdeal/FairDeck.h"
#include "fairdeal/HandCheck.h"
#include "fairdeal/HandProof.h"

namespace {

int usage() {
    std::fputs("usage: verify-hand HAND.json   (\"-\" reads standard input)\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return usage();
    const std::string path = argv[1];
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "verify-hand: cannot read %s\n", path.c_str());
            return 2;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::string error;
    const auto proof = zem::fair::proofFromJson(text, error);
    if (!proof) {
        std::fprintf(stderr, "verify-hand: not an exported hand: %s\n", error.c_str());
        return 2;
    }
    const auto& seen = proof->seen;
    const auto& reveal = proof->reveal;
    std::printf("commitment   %s\n", seen.committed.c_str());
    std::printf("server seed  %s\n", reveal.serverSeed.c_str());
    for (const auto& ps : reveal.playerSeeds)
        std::printf("player seed  %s (uid %lld)\n", ps.seed.c_str(), static_cast<long long>(ps.uid));
    if (auto server = zem::fair::digestFromHex(reveal.serverSeed)) {
        std::vector<zem::fair::Digest> seeds;
        for (const auto& ps : reveal.playerSeeds)
            if (auto s = zem::fair::digestFromHex(ps.seed)) seeds.push_back(*s);
        std::printf("SHA-256(seed) %s\n", zem::fair::toHex(zem::fair::commitment(*server)).c_str());
        std::printf("deck        ");
        for (uint8_t id : zem::fair::deriveDeck(*server, zem::fair::mixSeeds(seeds)))
            std::printf(" %s", zem::fair::cardCode(id).c_str());
        std::printf("\n");
    }
    const zem::fair::CheckResult r = zem::fair::checkHand(seen, reveal);
    if (!r.ok) {
        std::printf("NOT VERIFIED: %s\n", r.reason.c_str());
        return 1;
    }
    std::printf("verified: the commitment holds and all %d cards seen are the seeds' cards\n", r.cardsChecked);
    return 0;
}
