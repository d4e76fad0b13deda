/*
 * Writes a seen hand and its revealed seeds as JSON and reads them back. Optional values are left
 * out when empty or zero, and the reader gives those same defaults for absent keys, so they
 * survive the round trip. The reader checks structure, types and the dealt-in seats; whether seeds
 * and cards agree is for checkHand to decide.
 */
#include "fairdeal/HandProof.h"

#include <nlohmann/json.hpp>

namespace zem::fair {

using nlohmann::json;

std::string proofToJson(const HandProof& p) {
    const SeenHand& s = p.seen;
    json j;
    j["commitment"] = s.committed;
    if (!s.announced.empty()) j["announced_commitment"] = s.announced;
    j["server_seed"] = p.reveal.serverSeed;
    json seeds = json::array();
    for (const auto& ps : p.reveal.playerSeeds) seeds.push_back({{"uid", ps.uid}, {"seed", ps.seed}});
    j["player_seeds"] = seeds;
    j["mixed_uids"] = s.mixedUids;
    j["button"] = s.button;
    json dealt = json::array();
    // The array is indexed from 0 but the document numbers seats from 1, so index 0 is written as
    // seat 1; the reader subtracts the 1 again.
    for (int i = 0; i < kSeats; ++i)
        if (s.dealtIn[static_cast<size_t>(i)]) dealt.push_back(i + 1);
    j["dealt_in"] = dealt;
    json holes = json::array();
    for (const auto& h : s.holes) holes.push_back({{"seat", h.seat}, {"cards", {h.cards[0], h.cards[1]}}});
    j["hole_cards"] = holes;
    j["board"] = s.board;
    if (s.ownUid != 0) j["own_uid"] = s.ownUid;
    if (!s.ownSeed.empty()) j["own_seed"] = s.ownSeed;
    return j.dump(2);
}

std::optional<HandProof> proofFromJson(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value; this call stands
    // outside the try block below.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    HandProof p;
    SeenHand& s = p.seen;
    // A missing key in at() or a wrong type in get() throws, and the one handler below turns
    // either into the error text. The partly filled proof is then dropped.
    try {
        s.committed = j.at("commitment").get<std::string>();
        // value() covers only an absent key; a present value of the wrong type still throws.
        s.announced = j.value("announced_commitment", std::string());
        p.reveal.serverSeed = j.at("server_seed").get<std::string>();
        for (const auto& ps : j.at("player_seeds"))
            p.reveal.playerSeeds.push_back({ps.at("uid").get<int64_t>(), ps.at("seed").get<std::string>()});
        s.mixedUids = j.at("mixed_uids").get<std::vector<int64_t>>();
        s.button = j.at("button").get<int>();
        for (int seat : j.at("dealt_in").get<std::vector<int>>()) {
            if (seat < 1 || seat > kSeats) throw std::out_of_range("dealt_in names no seat");
            s.dealtIn[static_cast<size_t>(seat - 1)] = true;
        }
        for (const auto& h : j.at("hole_cards")) {
            // Read into a vector first so that the count can be checked before the fixed pair is
            // filled.
            const auto cards = h.at("cards").get<std::vector<std::string>>();
            if (cards.size() != 2) throw std::out_of_range("a seat's hole cards are not two");
            s.holes.push_back({h.at("seat").get<int>(), {cards[0], cards[1]}});
        }
        s.board = j.at("board").get<std::vector<std::string>>();
        s.ownUid = j.value("own_uid", int64_t{0});
        s.ownSeed = j.value("own_seed", std::string());
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return p;
}

}  // namespace zem::fair
