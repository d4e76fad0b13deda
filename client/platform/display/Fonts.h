#pragma once
#include <string>

namespace zem {

// The application's embedded fonts. The three Open Sans faces live in the build's art folder
// (assets/fonts) and are registered with fontconfig so labels use them before system fonts.
class Fonts {
public:
    // Registers every .ttf/.otf file in dir as an application font; false if none was added.
    static bool registerDirectory(const std::string& dir);
    // Registers the folder found by defaultDirectory() once; later calls do nothing.
    static bool ensureRegistered();
    // $ZEM_FONTS_DIR, else the build's assets/fonts folder.
    static std::string defaultDirectory();
    // The Pango family, weight (100..900) and style a face name stands for; bold raises it.
    struct Face {
        std::string family;
        int weight;
        bool italic;
    };
    static Face resolve(const std::string& faceName, bool bold, bool italic);
};

}  // namespace zem
