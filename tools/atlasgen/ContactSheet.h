#pragma once
#include <string>
#include <vector>

#include "Raster.h"

namespace atlasgen {

// A sheet of every picture, each scaled into a cell with its name under it.
class ContactSheet {
public:
    struct Entry {
        std::string label;
        const Raster* image;
    };
    static void write(const std::vector<Entry>& entries, const std::string& path, int columns = 12);
};

}  // namespace atlasgen
