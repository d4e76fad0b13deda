// fuzz-sources: client/src/sfs/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HandCheck.cpp common/fairdeal/HandProof.cpp common/fairdeal/HashOpenSsl.cpp client/platform/time/*.cpp client/platform/events/*.cpp client/platform/net/FakeZoneClient.cpp
// fuzz-flags: -lcrypto
//
// Arbitrary value lists fed to the reply dispatcher, then the pacing timers run out: no crash,
// no throw, no unbounded allocation, and no list longer than the values that came in.
//
// Input layout: byte 0 picks the reply code (or, past the table, takes the first value as the
// code); byte 1 holds flags (bit 0: the count comes from the first value instead of the real
// count; bit 1: seated at seat 3; bit 2: daily bonus already used); the rest are the values,
// separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventDispatcher.h"
#include "net/FakeZoneClient.h"
#include "sfs/CClient.h"
#include "sfs/CEvent.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace {

const char* const kCodes[] = {"MX00", "MC01", "M001", "M033", "M005", "M035", "M007", "M034", "MU01",
                              "M019", "M026", "M017", "M020", "M021", "M023", "M024", "M025", "M018",
                              "M008", "M009", "M016", "M010", "M011", "M012", "M013", "M014", "M015",
                              "MG01", "MG02", "MG03", "MG04", "MG05", "MG10", "MF01", "MF02", "MF03"};
constexpr size_t kCodeCount = sizeof(kCodes) / sizeof(kCodes[0]);

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t pick = data[0];
    const std::uint8_t flags = data[1];
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<std::string> values;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\0') {
            values.emplace_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }

    std::vector<std::string> reply;
    if (pick < kCodeCount) {
        reply.push_back(kCodes[pick]);
    } else {
        reply.push_back(values.front());
        values.erase(values.begin());
    }
    reply.push_back("-1");
    if ((flags & 1) && !values.empty()) {
        reply.push_back(values.front());
        values.erase(values.begin());
    } else {
        reply.push_back(std::to_string(values.size()));
    }
    const size_t valueCount = values.size();
    reply.insert(reply.end(), values.begin(), values.end());

    zem::ManualClock clock;
    zem::TimerService timers(clock);
    zem::EventDispatcher stage;
    zem::net::FakeZoneClient* lib = nullptr;
    CClient client(stage, timers, [&lib] {
        auto c = std::make_unique<zem::net::FakeZoneClient>();
        lib = c.get();
        return c;
    });
    if (flags & 2) client.aux_seat_id = 3;
    client.aux_used_daily_bonus = (flags & 4) != 0;

    // Lists filled from counts can never hold more entries than there were values.
    zem::SubscriptionBag bag;
    bag += stage.addEventListener(CEvent::SFS_LOGIN_SESSION_INIT, [&](zem::Event& e) {
        const auto* r = e.data<SfsLoginSessionInit>();
        check(r && r->user.items_inventory.size() <= valueCount && r->room_types.size() <= valueCount &&
              r->shop.allItems().size() <= valueCount && r->bank_chips.size() <= valueCount);
    });
    bag += stage.addEventListener(CEvent::SFS_GENERIC_LEADERBOARD, [&](zem::Event& e) {
        const auto* r = e.data<SfsGenericLeaderboardUpdate>();
        check(r && r->top_general.size() <= valueCount && r->top_user_month.size() <= valueCount);
    });
    bag += stage.addEventListener(CEvent::SFS_INGAME_END, [&](zem::Event& e) {
        const auto* r = e.data<SfsIngameEnd>();
        check(r && r->showdowns.size() <= valueCount + 1 && r->players.size() <= 10);
    });

    lib->injectReply(reply);
    client.poll();
    clock.advance(3000);
    timers.update();
    check(lib->requests.size() <= 1);  // only a ping is ever answered
    return 0;
}
