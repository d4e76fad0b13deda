/*
 * Prepares a folder for one headless client and starts the program in it through Process. The
 * script and the optional language preference are written first, then the arguments and
 * environment that point at them are handed over. Output goes to a file in the folder, so log()
 * reads from disk and works while the client runs as well as after its end.
 */
#include "support/ClientProcess.h"

#include <fstream>
#include <sstream>

namespace zemtest {

namespace fs = std::filesystem;

std::string ClientProcess::binary() { return std::string(ZEM_BINARY_DIR) + "/client/src/zempoker"; }

ClientProcess::ClientProcess(const fs::path& dir, int serverPort, const std::string& script, const Options& o)
    : log_(dir / "client.log") {
    fs::create_directories(dir / "config/zempoker");
    fs::create_directories(dir / "data");
    // A preferences file already there is kept, so a test can write its own beforehand.
    if (o.english && !fs::exists(dir / "config/zempoker/application-name.json"))
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
    const std::string scriptFile = (dir / "script.txt").string();
    // The unnamed stream closes at the end of the statement, so the whole script is on disk before
    // the child starts.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {o.binary.empty() ? binary() : o.binary,
                                     "--headless",
                                     "--size",
                                     o.size,
                                     "--config-base",
                                     "http://127.0.0.1:" + std::to_string(serverPort) + "/cfg/",
                                     "--script",
                                     scriptFile,
                                     "--target",
                                     "android"};
    args.insert(args.end(), o.extra.begin(), o.extra.end());
    Process::Options po;
    po.env = {"XDG_CONFIG_HOME=" + (dir / "config").string(), "XDG_DATA_HOME=" + (dir / "data").string(),
              "SDL_AUDIODRIVER=dummy"};
    po.outputFile = log_.string();
    process_ = std::make_unique<Process>(args, po);
}

// No grace period here; Process's own destructor then finds the child reaped and has nothing left
// to stop.
ClientProcess::~ClientProcess() { process_->kill(); }

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ClientProcess::log() const { return textOf(log_); }

}  // namespace zemtest
