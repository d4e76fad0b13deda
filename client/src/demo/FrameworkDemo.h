#pragma once
#include <string>

namespace zem {
class Application;
}

namespace zem::demo {

// The framework's show piece: a loading screen, then a scene of responsive elements (a
// drop-down, a toggle, a pager of cards, buttons) and a popup that slides in over it.
// artRoot is the folder that holds the built art set ("assets/textures1024/..."). With a
// screenshot path it writes the scene to that file and the scene with the popup to the same
// name ending in "-popup.png", then returns; otherwise it runs until the window closes.
int runFrameworkDemo(Application& app, const std::string& artRoot, const std::string& screenshot = "");

}  // namespace zem::demo
