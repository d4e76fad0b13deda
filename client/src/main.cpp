// The client executable: the game, or one of the demos when the command line asks for it.
#include "AppHooks.h"
#include "ScreenWiring.h"
#include "ZemApp.h"
#include "demo/DemoMain.h"

int main(int argc, char** argv) {
    if (zem::demo::wantsDemo(argc, argv)) return zem::demo::runDemo(argc, argv);
    // The screens are connected once the framework has registered them, at every start.
    AppHooks::registerScenes = [previous = AppHooks::registerScenes] {
        if (previous) previous();
        ScreenWiring::install();
    };
    return ZemApp(argc, argv).run();
}
