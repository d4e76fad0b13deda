#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "handhistory/HandRecord.h"

// Hands written out as the text hand histories that poker tracking tools import: into the export
// folder on the desktop, as the page's download in the browser.
namespace HandExport {

// "zempoker-hand-<id>.txt" for one hand, "zempoker-hands-<UTC date and time>.txt" for several.
std::string fileName(const std::vector<zem::handhistory::HandRecord>& hands, int64_t nowSeconds);
// Writes the hands; where they went (a path, or the download's name), empty when they could not
// be written or there were none.
std::string save(const std::vector<zem::handhistory::HandRecord>& hands, const std::string& folder);

}  // namespace HandExport
