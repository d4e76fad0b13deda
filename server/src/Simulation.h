#pragma once
#include <cstdint>
#include <string>

namespace zem::server {

// Plays tables of simulated players with no pacing on a manual clock and measures the speed.
class Simulation {
public:
    struct Result {
        int64_t hands = 0;
        double seconds = 0;
        bool conserved = false;  // every bankroll together equals every recorded credit
        int64_t funds = 0;
        int64_t credits = 0;
    };
    // `dbPath` may be ":memory:".
    static Result run(const std::string& dbPath, int tables, int64_t hands, uint64_t seed);
};

}  // namespace zem::server
