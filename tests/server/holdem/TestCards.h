#pragma once
// Card lists written as protocol codes, for readable test tables.
#include "holdem/Card.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zem::holdem::test {

inline std::vector<Card> cards(const std::string& codes) {
    std::vector<Card> out;
    std::istringstream in(codes);
    std::string code;
    while (in >> code) {
        const auto c = Card::fromCode(code);
        if (!c) throw std::invalid_argument("bad card code " + code);
        out.push_back(*c);
    }
    return out;
}

inline Card card(const std::string& code) { return cards(code).at(0); }

}  // namespace zem::holdem::test
