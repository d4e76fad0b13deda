/*
 * Builds a temporary application folder when constructed and deletes it when destroyed, so tests
 * can read real files from disk. The set mixes loadable art with files that cannot be decoded, and
 * write() adds further files below root().
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/Bitmap.h"

namespace zem::test {

// A throw-away application folder with a small art set written by the test itself.
class AssetFixture {
public:
    AssetFixture() {
        // mkdtemp fills in the X characters in place, so the template must be a writable array,
        // not a string literal.
        char tmpl[] = "/tmp/zem-assets-XXXXXX";
        root_ = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root_ + "/assets/textures1024/big");
        std::filesystem::create_directories(root_ + "/assets/audio");
        Bitmap sheet(64, 32, 0x000000FF);
        // Only x 32 to 63 is repainted, which is the half that bar-fill is cut from; bar-bg covers
        // the untouched half.
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x) sheet.setPixel(x, y, 0x00FF00FF);
        sheet.savePng(root_ + "/assets/textures1024/preloader.png");
        write("assets/textures1024/preloader.xml",
              "<TextureAtlas imagePath=\"preloader.png\">"
              "<SubTexture name=\"bar-bg\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
              "<SubTexture name=\"bar-fill\" x=\"32\" y=\"0\" width=\"32\" height=\"20\"/></TextureAtlas>");
        Bitmap(8, 4, 0xFF0000FF).savePng(root_ + "/assets/textures1024/big/background-floor-general.png");
        write("lang.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><Language><En>"
              "<BUY_CHIPS value = \"BUY CHIPS[BR]& ZEM\"/><PLAY_NOW value=\"PLAY NOW\"/></En></Language>");
        write("assets/audio/check.mp3", "ID3 not really");
        write("assets/textures1024/broken.png", "not a png");
        write("notes.txt", "?");
    }
    ~AssetFixture() {
        // With the error_code overload a failed removal is reported in ec instead of being thrown
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }
    void write(const std::string& rel, const std::string& text) const {
        // The folder part of rel must exist already, because ofstream creates files but no
        // folders.
        std::ofstream(root_ + "/" + rel, std::ios::binary) << text;
    }

private:
    std::string root_;
};

}  // namespace zem::test
