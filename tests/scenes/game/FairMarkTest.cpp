// The fair-deal check at the table: the client answers a commitment with its seed, checks the
// hand against the reveal, and shows "verified" or, plainly, that the hand could not be verified.
#include "FairMarkFixture.h"

namespace tabletest {
namespace {

using namespace zem::fair;

TEST_F(FairMarkTest, AnHonestHandShowsVerifiedOnceItsEndIsShown) {
    joinThree();
    const std::string seed = commit();
    ASSERT_TRUE(digestFromHex(seed)) << "the client answers with a 64-digit seed: " << seed;
    EXPECT_EQ(commit(), seed) << "a repeated commitment keeps the seed sent";
    playFoldedHand(seed, other);
    EXPECT_FALSE(game->fairMark->visible()) << "not before the table shows the end";
    advance(3000);
    EXPECT_TRUE(game->fairMark->visible());
    EXPECT_TRUE(game->fairMark->verified());
    EXPECT_EQ(game->fairMark->label->text(), "Fair deal verified");
    reply("M012", {"5", "3", "2", "3000", "5", "5000", "8", "4000", "0", "0", "0"});
    EXPECT_FALSE(game->fairMark->visible()) << "the next hand's countdown takes it away";
}

TEST_F(FairMarkTest, AChangedSeedShowsThatTheHandCouldNotBeVerifiedAndLogsIt) {
    joinThree();
    const std::string seed = commit();
    ASSERT_TRUE(digestFromHex(seed));
    ::testing::internal::CaptureStderr();
    playFoldedHand(seed, std::string(64, '8'));
    advance(3000);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game->fairMark->visible());
    EXPECT_FALSE(game->fairMark->verified());
    EXPECT_EQ(game->fairMark->label->text(), "This hand could not be verified");
    EXPECT_NE(log.find("[fair] this hand could not be verified"), std::string::npos) << log;
}

TEST_F(FairMarkTest, AServerThatDoesNotCommitGetsNoSeedAndTheTableNoMark) {
    joinThree();
    dealThree();
    ticks(300);
    reply("MF03", {server, "0"});  // a reveal of a hand never announced is ignored
    advance(3000);
    for (const auto& r : sent()) EXPECT_NE(r.cmd, "RF01");
    EXPECT_FALSE(game->fairMark->visible());
}

}  // namespace
}  // namespace tabletest
