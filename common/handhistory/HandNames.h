#pragma once
#include <string>

namespace zem::handhistory {

// The name of a hand type as the table protocol numbers them: 0 high card ... 8 straight flush,
// 9 royal flush. Empty for other numbers.
std::string handTypeName(int type);

}  // namespace zem::handhistory
