// fuzz-sources: common/handhistory/*.cpp
//
// Arbitrary bytes as a stored or served hand record (the client reads its own history file and
// the server's replies): reading never crashes or throws, a record that is read writes back to
// what reads the same, replaying it always gives at least one step, whatever its chips say, and
// it can always be exported as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "handhistory/HandRecordJson.h"
#include "handhistory/IgnitionText.h"
#include "handhistory/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zem::handhistory;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = HandRecordJson::parse(text);
    if (!record) return 0;
    const auto written = HandRecordJson::write(*record);
    auto again = HandRecordJson::read(written);
    if (!again || HandRecordJson::write(*again) != written) std::abort();
    const Replay replay(*record);
    if (replay.size() == 0 || !replay.last().finished) std::abort();
    for (const auto& step : replay.steps()) (void)step.totalPot();
    if (IgnitionText::hand(*record).empty()) std::abort();
    return 0;
}
