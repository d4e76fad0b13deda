// The client executable: the game, or one of the demos when the command line asks for it.
#include "ZemApp.h"
#include "demo/DemoMain.h"

int main(int argc, char** argv) {
    if (zem::demo::wantsDemo(argc, argv)) return zem::demo::runDemo(argc, argv);
    return ZemApp(argc, argv).run();
}
