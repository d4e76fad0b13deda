#pragma once
#include <string>

namespace zem {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The device services the client asks for.
class Device {
public:
    virtual ~Device() = default;
    // Keeps the screen on (screen saver off) while true.
    virtual void keepAwake(bool on) = 0;
    // "ambient" mixes with other programs' sound; phones honour it, desktops do nothing.
    virtual void setAudioMode(const std::string& mode) = 0;
    virtual void vibrate(int ms) = 0;
    // Dots per inch of the main screen.
    virtual int dpi() const = 0;
    // The screen's whole size (not the window's).
    virtual ScreenSize fullScreenSize() const = 0;
    // Opens a web address in the browser; windowName names the browser window ("_blank" ...).
    // Only http and https addresses are opened; false for anything else or when no browser starts.
    virtual bool openUrl(const std::string& url, const std::string& windowName = "_blank") = 0;

    // True for addresses openUrl accepts.
    static bool isWebAddress(const std::string& url);
};

}  // namespace zem
