#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ArtSource.h"
#include "Raster.h"

namespace atlasgen {

// Renders every art source at both scales and writes the art sets below the
// application root: atlases, big pictures, run-time pictures, manifests and the index
// of what the picture server offers.
class ArtBuilder {
public:
    struct Options {
        std::string artRoot;           // assets/art
        std::string outRoot;           // application root of the build
        std::string manifestTemplate;  // manifest with "@RES@" for the resolution; empty: none
        std::string contactSheet;      // PNG path; empty: none
        std::string contactFilter;     // only sources of this folder on the sheet; empty: all
        int jobs = 2;
    };

    explicit ArtBuilder(Options options) : opt_(std::move(options)) {}

    // Builds everything; throws std::runtime_error on the first fault.
    void run();

    static constexpr int kResolutions[2] = {2048, 1024};

private:
    void renderAll();
    void writeAtlases(std::vector<std::string>& atlasLines);
    void writePictures(std::vector<std::string>& indexLines);
    void writeManifests() const;
    void writeIndex(const std::vector<std::string>& indexLines);
    void checkUniqueNames() const;
    // Records a file written below the output root (thread-safe).
    void wrote(const std::string& path);
    // Removes files of earlier runs from the folders this tool owns.
    void pruneStale() const;

    // Raster of source i at resolution slot r (0: 2048, 1: 1024).
    const Raster& raster(size_t i, int r) const { return rasters_[i * 2 + static_cast<size_t>(r)]; }

    Options opt_;
    std::vector<ArtSource> sources_;
    std::vector<Raster> rasters_;
    std::mutex writtenMutex_;
    std::set<std::string> written_;
};

}  // namespace atlasgen
