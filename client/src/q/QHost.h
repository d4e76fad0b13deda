#pragma once
#include <string>

// What the framework asks of the application that runs on it: what to do once the runtime and
// the preloader's assets are ready, whether the device is a phone, the device's maker, and where
// log lines go. The application hands one to Q::start(); a question nobody answers does not
// compile.
class QHost {
public:
    virtual ~QHost() = default;
    // The runtime has started: the application loads its assets.
    virtual void onReady() = 0;
    // The preloader's assets are in and the preloader is shown: the application creates its resources.
    virtual void onPreloaderReady() = 0;
    // Whether the app runs on a phone: popups are then fitted to 90% of the stage.
    virtual bool isMobile() = 0;
    // The device maker string; text inputs park their focus when it names iOS.
    virtual std::string deviceMaker() = 0;
    // A line of the runtime's log.
    virtual void log(const std::string& line) = 0;
};
