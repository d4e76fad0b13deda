#pragma once

namespace zem::demo {

// Runs one of the demos chosen on the command line (--demo display|framework, --form [URL]).
int runDemo(int argc, char** argv);

// True when the command line asks for a demo rather than the game.
bool wantsDemo(int argc, char** argv);

}  // namespace zem::demo
