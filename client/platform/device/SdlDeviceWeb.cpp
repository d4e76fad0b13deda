// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>

#include "device/SdlDevice.h"

// The device in the browser: the screen and the screen saver through SDL as on the desktop;
// addresses open in a browser window of the page (window.open) instead of a started program.
namespace zem {

SdlDevice::SdlDevice(Log log) : log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

SdlDevice::~SdlDevice() = default;

void SdlDevice::keepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::setAudioMode(const std::string& mode) { log_("[device] audio mode " + mode + " (no effect here)"); }

void SdlDevice::vibrate(int ms) { log_("[device] vibrate " + std::to_string(ms) + " ms"); }

int SdlDevice::dpi() const {
    // CSS pixels: 96 per inch, times the screen's pixel ratio.
    const double ratio = emscripten_get_device_pixel_ratio();
    return static_cast<int>(std::lround(96 * (ratio > 0 ? ratio : 1)));
}

ScreenSize SdlDevice::fullScreenSize() const {
    const int w = EM_ASM_INT({ return screen.width | 0; });
    const int h = EM_ASM_INT({ return screen.height | 0; });
    return {w, h};
}

bool SdlDevice::openUrl(const std::string& url, const std::string& windowName) {
    if (!isWebAddress(url)) {
        log_("[device] not opening a non-web address");
        return false;
    }
    // A page may refuse new windows (pop-up blocking): window.open then gives null.
    const int opened = EM_ASM_INT(
        {
            try {
                var w = window.open(UTF8ToString($0), UTF8ToString($1));
                if (!w) return 0;
                w.opener = null;  // the opened page gets no hold on this one
                return 1;
            } catch (e) {
                return 0;
            }
        },
        url.c_str(), windowName.c_str());
    if (!opened) log_("[device] the browser did not open a window");
    return opened != 0;
}

void SdlDevice::reap() {}

}  // namespace zem
