#include "economy/Achievements.h"

#include "economy/Account.h"

#include <algorithm>
#include <array>

namespace zem::server {

namespace {
struct Family {
    const char* prefix;
    std::array<int64_t, 6> milestones;
};
// Hands played, wins, wins in a row, bankroll, a single pot won.
constexpr std::array<Family, 5> kFamilies = {{
    {"PL", {200, 500, 1000, 2000, 5000, 10000}},
    {"WN", {40, 100, 200, 400, 1000, 2000}},
    {"CS", {3, 5, 7, 10, 12, 15}},
    {"CR", {25000, 50000, 250000, 500000, 2500000, 5000000}},
    {"PT", {5000, 10000, 50000, 100000, 500000, 1000000}},
}};
}  // namespace

std::vector<std::string> Achievements::reached(const Account& a, int64_t potWon) {
    const std::array<int64_t, 5> values = {a.games, a.wins, a.wins_consec, a.total_funds, potWon};
    std::vector<std::string> out;
    for (size_t f = 0; f < kFamilies.size(); ++f) {
        for (size_t k = 0; k < 6; ++k) {
            if (values[f] < kFamilies[f].milestones[k]) break;
            std::string code = std::string(kFamilies[f].prefix) + std::to_string(k + 1);
            if (std::find(a.cheevz.begin(), a.cheevz.end(), code) == a.cheevz.end()) out.push_back(code);
        }
    }
    return out;
}

std::vector<std::string> Achievements::recent(const Account& a) {
    std::vector<std::string> out;
    for (auto it = a.cheevz.rbegin(); it != a.cheevz.rend() && out.size() < 5; ++it) out.push_back(*it);
    return out;
}

}  // namespace zem::server
