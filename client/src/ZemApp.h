#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"

class AppScreens;
class Screens;

// The client executable: reads the command line, opens the window (or the offscreen surface),
// builds the platform services, starts Core and runs the main loop until the player quits or
// the script ends. Usage: `return ZemApp(argc, argv).run();`. In the browser run() returns once
// the page runs the frames; the ZemApp must then live on (main keeps it).
class ZemApp {
public:
    ZemApp(int argc, char** argv);
    // With other screens than the client's own (a test that watches what the session asks).
    ZemApp(int argc, char** argv, Screens& screens);
    ~ZemApp();
    ZemApp(const ZemApp&) = delete;
    ZemApp& operator=(const ZemApp&) = delete;

    // The process's exit status: 0, the script's quit status, 1 on a start-up failure, 2 on a
    // bad command line.
    int run();

    // The folder the client loads its art from when --assets is not given.
    static std::string defaultAssetsDir();

private:
    struct Running;
    std::vector<std::string> args_;
    std::unique_ptr<AppScreens> ownScreens_;
    Screens* screens_;
    std::unique_ptr<Running> running_;
};
