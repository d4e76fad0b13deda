// preflop-equity: writes PreflopEquityTable.cpp, the pot share of each of the 169 starting hands
// against 1..9 random hands, each entry a Monte Carlo estimate of the given number of trials.
//   preflop-equity [TRIALS] > server/src/holdem/PreflopEquityTable.cpp
#include "holdem/Equity.h"
#include "holdem/PreflopEquity.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace zem::holdem;

int main(int argc, char** argv) {
    const uint32_t trials = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 200000;
    constexpr int kRows = PreflopEquity::kMaxOpponents, kCols = PreflopEquity::kClasses;
    std::vector<float> table(kRows * kCols);
    const unsigned workers = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (int i = static_cast<int>(w); i < kRows * kCols; i += static_cast<int>(workers)) {
                const int opponents = i / kCols + 1, cls = i % kCols;
                // A seed of its own per entry: the table does not depend on the number of workers.
                const auto r = Equity::calculate(PreflopEquity::example(cls), {}, opponents, trials,
                                                 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(i + 1));
                table[static_cast<size_t>(i)] = static_cast<float>(r.equity);
            }
        });
    for (auto& t : pool) t.join();
    std::printf("// Made by tools/preflop-equity %u: do not edit by hand.\n", trials);
    std::printf("#include \"holdem/PreflopEquity.h\"\n\nnamespace zem::holdem::detail {\n\n");
    std::printf("// [opponents - 1][PreflopEquity::classOf]\n");
    std::printf("const float kPreflopEquityTable[PreflopEquity::kMaxOpponents][PreflopEquity::kClasses] = {\n");
    for (int r = 0; r < kRows; ++r) {
        std::printf("    {");
        for (int c = 0; c < kCols; ++c)
            std::printf("%s%.4ff",
                        c == 0        ? ""
                        : c % 10 == 0 ? ",\n     "
                                      : ", ",
                        table[static_cast<size_t>(r * kCols + c)]);
        std::printf("},\n");
    }
    std::printf("};\n\n}  // namespace zem::holdem::detail\n");
    return 0;
}
