// The client executable: the game, or one of the demos when the command line asks for it.
#include "ZemApp.h"
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "storage/BrowserStorage.h"
#else
#include "demo/DemoMain.h"
#endif

#ifdef __EMSCRIPTEN__
// In the page: the saved files are read back from the browser first, then the client starts and
// the page runs its frames. The client is never torn down (it ends with the page).
int main(int argc, char** argv) {
    static std::vector<std::string> args(argv, argv + argc);
    const char* home = std::getenv("HOME");
    zem::BrowserStorage::mount(home && *home ? home : "/home/web_user", [] {
        std::vector<char*> list;
        for (auto& a : args) list.push_back(a.data());
        static ZemApp* app = new ZemApp(static_cast<int>(list.size()), list.data());
        if (app->run() != 0) std::fprintf(stderr, "zempoker: the client did not start\n");
    });
    return 0;
}
#else
int main(int argc, char** argv) {
    if (zem::demo::wantsDemo(argc, argv)) return zem::demo::runDemo(argc, argv);
    return ZemApp(argc, argv).run();
}
#endif
