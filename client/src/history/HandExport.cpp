/*
 * Names a batch of hands, turns it into text and passes both to the file offer, whose result is
 * returned as it is.
 */
#include "history/HandExport.h"

#include <chrono>
#include <ctime>

#include "handhistory/IgnitionText.h"
#include "storage/FileOffer.h"

namespace HandExport {

std::string fileName(const std::vector<zem::handhistory::HandRecord>& hands, int64_t now) {
    if (hands.size() == 1) return "zempoker-hand-" + std::to_string(hands[0].handId) + ".txt";
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    // UTC keeps the name independent of the local time zone: a time of 0 gives
    // "zempoker-hands-19700101-000000.txt".
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return std::string("zempoker-hands-") + buf + ".txt";
}

std::string save(const std::vector<zem::handhistory::HandRecord>& hands, const std::string& folder) {
    if (hands.empty()) return {};
    using namespace std::chrono;
    const int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    return zem::FileOffer::offer(folder, fileName(hands, now), zem::handhistory::IgnitionText::hands(hands));
}

}  // namespace HandExport
