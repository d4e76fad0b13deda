#pragma once
#include <functional>
#include <vector>

#include "device/Device.h"

namespace zem {

// The desktop device: SDL for the screen and the screen saver, xdg-open for addresses
// (started directly with the address as its one argument, never through a shell),
// vibration and the audio mode as log lines. Without SDL video it answers 96 dpi and a
// zero size.
class SdlDevice final : public Device {
public:
    using Log = std::function<void(const std::string&)>;
    explicit SdlDevice(Log log = {});
    ~SdlDevice() override;

    void keepAwake(bool on) override;
    void setAudioMode(const std::string& mode) override;
    void vibrate(int ms) override;
    int dpi() const override;
    ScreenSize fullScreenSize() const override;
    bool openUrl(const std::string& url, const std::string& windowName = "_blank") override;

    // The program started for openUrl (tests point it elsewhere).
    void setOpener(std::string program) { opener_ = std::move(program); }

private:
    void reap();
    Log log_;
    std::string opener_ = "xdg-open";
    std::vector<int> children_;
};

}  // namespace zem
