/*
 * Stands in for a real device in tests by appending a text line to one ordered list for each
 * action requested, while screen queries answer from stored values and leave no line. Nothing
 * reaches the system.
 */
#pragma once
#include <vector>

#include "device/Device.h"

namespace zem {

// The test device: a screen of the size and density given, and a list of what was asked.
class RecordingDevice final : public Device {
public:
    RecordingDevice(int dpi = 160, ScreenSize size = {1280, 720}) : dpi_(dpi), size_(size) {}
    void keepAwake(bool on) override {
        calls.push_back(on ? "keepAwake on" : "keepAwake off");
        awake = on;
    }
    void setAudioMode(const std::string& mode) override { calls.push_back("audioMode " + mode); }
    void vibrate(int ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
    int dpi() const override { return dpi_; }
    ScreenSize fullScreenSize() const override { return size_; }
    bool openUrl(const std::string& url, const std::string& windowName = "_blank") override {
        // A refused address leaves no entry, so the list shows just the openings that were
        // accepted.
        if (!isWebAddress(url)) return false;
        calls.push_back("open " + url + " " + windowName);
        return true;
    }
    // Affects later queries only; nobody is notified.
    void setScreen(int dpi, ScreenSize size) {
        dpi_ = dpi;
        size_ = size;
    }

    std::vector<std::string> calls;
    bool awake = false;

private:
    int dpi_;
    ScreenSize size_;
};

}  // namespace zem
