#pragma once
#include <string>

#include "Raster.h"

namespace atlasgen {

// Writes rasters to disk, creating the folders on the way.
class ImageFile {
public:
    static void writePng(const Raster& image, const std::string& path);
    // JPEG has no alpha: the picture is laid over an opaque dark background first.
    static void writeJpeg(const Raster& image, const std::string& path, int quality = 90);
    // Writes by the path's extension (".jpg"/".jpeg" or PNG otherwise).
    static void write(const Raster& image, const std::string& path);
};

}  // namespace atlasgen
