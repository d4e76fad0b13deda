// The provably fair deal: the commitments, the deal notice and the reveal of each hand, and the
// check of what this client saw against them.
#include <charconv>
#include <cstdio>

#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/SfsValues.h"

namespace {

// A user id as the server writes it; anything else (out of range, not a number) is 0.
int64_t readUid(SfsValues& v) {
    const std::string text = v.readText();
    int64_t uid = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
    return ec == std::errc() && end == text.data() + text.size() ? uid : 0;
}

}  // namespace

void CClient::msgFairCommit(SfsValues& v) {
    const std::string seed = fair_.announce(v.readText(), aux_seat_id > 0);
    // Only a server that commits is sent a seed.
    if (!seed.empty()) send(CDef::REQ_FAIR_SEED, {seed});
}

void CClient::msgFairDeal(SfsValues& v) {
    const std::string commitment = v.readText();
    std::vector<int64_t> uids;
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) uids.push_back(readUid(v));
    fair_.dealNotice(commitment, std::move(uids));
}

void CClient::msgFairReveal(SfsValues& v) {
    zem::fair::Reveal reveal;
    reveal.serverSeed = v.readText();
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) {
        const int64_t uid = readUid(v);
        reveal.playerSeeds.push_back({uid, v.readText()});
    }
    auto check = fair_.reveal(reveal);
    if (!check) return;
    if (!check->verified) std::fprintf(stderr, "[fair] this hand could not be verified: %s\n", check->reason.c_str());
    emit<SfsIngameFairCheck>(CEvent::SFS_INGAME_FAIR_CHECK,
                             std::make_shared<const SfsIngameFairCheck>(std::move(*check)));
}
