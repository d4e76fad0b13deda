/*
 * Checks that a hand record survives the trip to JSON and back, that the reader refuses records
 * that cannot be one hand, that a viewer gets the right cards, and that card codes are read
 * correctly. The record tests start from the side-pot hand of the fixture header and change a copy
 * of it. They reach into it by index and so depend on its order: seats[0], seats[1] and seats[2]
 * are seats 2, 5 and 7, and actions[1] is seat 5's all-in.
 */
#include "HandFixtures.h"
#include "handhistory/CardText.h"
#include "handhistory/HandRecordJson.h"

#include <gtest/gtest.h>

#include <functional>

namespace zem::handhistory {
namespace {

using nlohmann::json;

TEST(HandRecordJson, WritesAndReadsBackEveryField) {
    HandRecord r = test::sidePotHand();
    r.extensions["fairness"] = {{"seed", "abc"}};  // a field of a newer writer
    const json written = HandRecordJson::write(r);
    EXPECT_EQ(written["version"], kRecordVersion);
    // The all-in is a flag beside the kind of action, so seat 5's shove is still written as a
    // raise.
    EXPECT_EQ(written["actions"][1]["act"], "raise");
    EXPECT_EQ(written["actions"][1]["allIn"], true);
    EXPECT_EQ(written["blinds"][0]["blind"], "small");
    EXPECT_EQ(written["viewer"]["role"], "player");
    std::string error;
    auto back = HandRecordJson::parse(written.dump(), &error);
    ASSERT_TRUE(back) << error;
    // Writing the parsed record again and comparing the JSON covers all the written fields at
    // once; the checks below look at the record itself.
    EXPECT_EQ(HandRecordJson::write(*back), written);
    EXPECT_EQ(back->extensions["fairness"]["seed"], "abc");
    EXPECT_EQ(back->seats[1].cards, (std::vector<std::string>{"As", "Ac"}));
    EXPECT_EQ(back->pots[1].winners[0].best.size(), 5u);
    // Seat 2 starts with 1000 and ends with 1000 - 60 - 100 + 200 = 1040, a net of 40. The viewer
    // sits there, so viewerNet gives the same.
    EXPECT_EQ(back->net(2), 40);
    EXPECT_EQ(back->viewerNet(), 40);
}

TEST(HandRecordJson, RefusesWhatCannotBeOneHand) {
    const json good = HandRecordJson::write(test::sidePotHand());
    // Each entry breaks one thing in a good record. The seat number 2^32 + 2 would turn into 2,
    // that seat's real number, if it were cut to 32 bits before the range check. The doubled card
    // sits once on the board and once in seat 2's hand, so cards must differ across the whole
    // deal.
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"a newer version", [](json& j) { j["version"] = kRecordVersion + 1; }},
        {"no viewer", [](json& j) { j.erase("viewer"); }},
        {"chips as text", [](json& j) { j["seats"][0]["stack"] = "1000"; }},
        {"a seat past ten", [](json& j) { j["seats"][0]["seat"] = 11; }},
        {"a seat number cut to fit", [](json& j) { j["seats"][0]["seat"] = (int64_t{1} << 32) + 2; }},
        {"a seat twice", [](json& j) { j["seats"][1]["seat"] = 2; }},
        {"negative chips", [](json& j) { j["seats"][2]["endStack"] = -5; }},
        {"a card twice", [](json& j) { j["board"][0] = "Kd"; }},
        {"no such card", [](json& j) { j["board"][0] = "1x"; }},
        {"two board cards",
         [](json& j) {
             j["board"] = {"3s", "8h"};
         }},
        {"one hole card", [](json& j) { j["seats"][0]["cards"] = {"Kd"}; }},
        {"an action of nobody", [](json& j) { j["actions"][0]["seat"] = 9; }},
        {"an unknown action", [](json& j) { j["actions"][0]["act"] = "limp"; }},
        {"a winner not seated", [](json& j) { j["pots"][0]["winners"][0]["seat"] = 4; }},
        {"one seat", [](json& j) { j["seats"].erase(1); }},
        {"not an object", [](json& j) { j = json::array(); }},
    };
    for (const auto& [what, spoil] : cases) {
        // A fresh copy each time, so that one case's damage cannot cause the refusal of the next.
        json j = good;
        spoil(j);
        std::string error;
        EXPECT_FALSE(HandRecordJson::read(j, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    // Text that breaks off must come back as an error message, not as an exception from the JSON
    // library.
    EXPECT_FALSE(HandRecordJson::parse("{\"version\":", &error));
    EXPECT_EQ(error, "not JSON");
}

TEST(HandRecordSecrecy, AViewerKeepsOwnCardsAndThoseShown) {
    HandRecord full = test::sidePotHand();
    full.showdown = false;  // say the hand ended with seat 7 folding at the river: nothing shown
    // The fixture marks all three hands as shown, which would open them to anybody.
    for (auto& s : full.seats) s.shown = false;
    full.seats[1].shown = true;  // but seat 5 showed

    const HandRecord own = viewedBy(full, {101, 2, ViewerRole::Player});
    EXPECT_EQ(own.seats[0].cards, (std::vector<std::string>{"Kd", "Kh"}));
    EXPECT_EQ(own.seats[1].cards, (std::vector<std::string>{"As", "Ac"}));
    EXPECT_TRUE(own.seats[2].cards.empty());

    const HandRecord watcher = viewedBy(full, {555, 0, ViewerRole::Watcher});
    EXPECT_TRUE(watcher.seats[0].cards.empty());
    EXPECT_FALSE(watcher.seats[1].cards.empty());
    EXPECT_TRUE(watcher.seats[2].cards.empty());

    // A seat number alone opens nothing: the seat must be the viewer's own.
    const HandRecord stranger = viewedBy(full, {555, 7, ViewerRole::Player});
    // Seat 7 belongs to player 103, so player 555 naming it gets nothing.
    EXPECT_TRUE(stranger.seats[2].cards.empty());
    // Here both player and seat match, but a watcher's role does not open the cards either.
    EXPECT_TRUE(viewedBy(full, {103, 7, ViewerRole::Watcher}).seats[2].cards.empty());
}

TEST(CardText, ReadsTheTableProtocolsCodes) {
    // A protocol code has three characters: two for the rank, filled up with "_" or "0", and a
    // capital suit. Ten becomes the single letter T.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"_AS", "As"}, {"10D", "Td"}, {"02H", "2h"}, {"_KC", "Kc"}, {"09S", "9s"}};
    for (auto [code, card] : cases) {
        EXPECT_EQ(CardText::fromProtocol(code), card) << code;
        EXPECT_TRUE(CardText::valid(card));
    }
    // The refused codes are, in order: empty, without the filler, an unknown suit, a rank of 11,
    // too short and too long.
    for (const char* bad : {"", "AS", "_AX", "11D", "_A", "_ASX"}) EXPECT_FALSE(CardText::fromProtocol(bad)) << bad;
    EXPECT_EQ(CardText::rank("Td"), 10);
    EXPECT_EQ(CardText::rank("As"), 14);
    // The rank is 0 for an unreadable card, even when its first letter alone would give 14.
    EXPECT_EQ(CardText::rank("Ax"), 0);
}

}  // namespace
}  // namespace zem::handhistory
