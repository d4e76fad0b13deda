#pragma once
// Hands recorded by the client at a real table (tests/scenes/history/fixtures/hands.jsonl), for
// the history screens' tests and pictures.
#include <fstream>
#include <string>
#include <vector>

#include "handhistory/HandRecordJson.h"

namespace historyfixture {

inline std::vector<zem::handhistory::HandRecord> hands() {
    std::vector<zem::handhistory::HandRecord> out;
    std::ifstream in(ZEM_HISTORY_FIXTURE);
    for (std::string line; std::getline(in, line);)
        if (auto r = zem::handhistory::HandRecordJson::parse(line)) out.push_back(std::move(*r));
    return out;
}

}  // namespace historyfixture
