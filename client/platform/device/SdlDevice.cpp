/*
 * Maps device requests onto SDL calls, log lines and a spawned opener program. openUrl() starts
 * the opener without waiting and keeps its process id in children_; reap() collects the finished
 * ones at the next openUrl() and on destruction.
 */
#include "device/SdlDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>

extern char** environ;

namespace zem {

SdlDevice::SdlDevice(Log log) : log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

SdlDevice::~SdlDevice() { reap(); }

void SdlDevice::keepAwake(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlDevice::setAudioMode(const std::string& mode) { log_("[device] audio mode " + mode + " (no effect here)"); }

void SdlDevice::vibrate(int ms) { log_("[device] vibrate " + std::to_string(ms) + " ms"); }

int SdlDevice::dpi() const {
    float d = 0, h = 0, v = 0;
    // SDL returns 0 for success here; a reported density of 96.4 gives 96, and zero falls through
    // to the default.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &d, &h, &v) == 0 && d > 0)
        return static_cast<int>(std::lround(d));
    return 96;
}

ScreenSize SdlDevice::fullScreenSize() const {
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {};
}

bool SdlDevice::openUrl(const std::string& url, const std::string& windowName) {
    reap();
    if (!isWebAddress(url)) {
        log_("[device] not opening a non-web address");
        return false;
    }
    (void)windowName;  // a desktop browser picks its own window
    // argv needs writable char pointers, hence the copies; they outlive the spawn call.
    std::string program = opener_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log_("[device] cannot start " + program);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SdlDevice::reap() {
    // waitpid() gives 0 while the child still runs, so that id stays; a collected child or an
    // error drops it.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace zem
