#include "assets/PictureLoader.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include "display/Bitmap.h"

namespace zem {

// One local file waiting for poll(): the address as asked for, used in log lines, and the resolved
// path to open.
struct PictureLoader::Local {
    std::string address;
    std::string file;
    Loaded onLoaded;
    Failed onError;
    bool cancelled = false;
};

PictureLoader::PictureLoader(HttpClient& http, std::string baseDir, Log log)
    : http_(http),
      baseDir_(std::move(baseDir)),
      log_(std::move(log)),
      local_(std::make_shared<std::vector<std::shared_ptr<Local>>>()) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

PictureLoader::~PictureLoader() = default;

namespace {
void reportFailure(const PictureLoader::Log& log, const std::string& address, const std::string& why,
                   const PictureLoader::Failed& onError) {
    // Only the address is logged; the reason goes to onError alone.
    log("io/error " + address);
    if (onError) onError(why);
}

// A fault in the caller's callback stays there: it is logged, never passed on.
void deliver(const PictureLoader::Log& log, const std::string& address, const PictureLoader::Loaded& onLoaded,
             Texture::Ptr t) {
    if (!onLoaded) return;
    try {
        onLoaded(std::move(t));
    } catch (const std::exception& e) {
        log("[assets] picture callback for " + address + " failed: " + e.what());
    } catch (...) {
        log("[assets] picture callback for " + address + " failed");
    }
}
}  // namespace

void PictureLoader::failed(const std::string& address, const std::string& why, const Failed& onError) {
    reportFailure(log_, address, why, onError);
}

HttpHandle PictureLoader::load(const std::string& address, Loaded onLoaded, Failed onError) {
    bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    if (!web) {
        // A local file, delivered at the next poll. The handle is not tied to it; cancelling
        // a local load is not offered.
        auto l = std::make_shared<Local>();
        l->address = address;
        std::string file = address.substr(0, address.find('?'));
        l->file = (!file.empty() && file[0] == '/') || baseDir_.empty() ? file : baseDir_ + "/" + file;
        l->onLoaded = std::move(onLoaded);
        l->onError = std::move(onError);
        local_->push_back(std::move(l));
        return {};
    }
    HttpCallbacks cb;
    // Released loads may finish after this loader is gone: the callbacks hold copies only.
    cb.onComplete = [log = log_, address, onLoaded, onError](const HttpResponse& r) {
        std::string error;
        Bitmap b = Bitmap::decode(r.body.data(), r.body.size(), &error);
        if (b.empty()) return reportFailure(log, address, error.empty() ? "undecodable picture" : error, onError);
        deliver(log, address, onLoaded, Texture::fromBitmap(std::move(b)));
    };
    cb.onError = [log = log_, address, onError](const HttpResponse& r) {
        reportFailure(log, address, r.error, onError);
    };
    return http_.get(address, std::move(cb));
}

void PictureLoader::poll() {
    if (local_->empty()) return;
    auto batch = std::move(*local_);
    local_->clear();
    // A file asked for several times in one frame (the default avatar of every seat) is read and
    // decoded once; each caller still gets a texture of its own, which it may dispose.
    std::map<std::string, std::pair<Bitmap, std::string>> read;  // file -> picture, or why not
    for (auto& l : batch) {
        auto it = read.find(l->file);
        if (it == read.end()) {
            std::ifstream in(l->file, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            std::string bytes = ss.str();
            std::string error;
            Bitmap b = in ? Bitmap::decode(bytes.data(), bytes.size(), &error) : Bitmap();
            if (b.empty() && error.empty()) error = in ? "undecodable picture" : "no such file";
            it = read.emplace(l->file, std::pair{std::move(b), error}).first;
        }
        const auto& [picture, why] = it->second;
        if (picture.empty()) {
            failed(l->address, why, l->onError);
            continue;
        }
        deliver(log_, l->address, l->onLoaded, Texture::fromBitmap(picture));
    }
}

// Counts local files only; web loads are held by the HTTP client.
size_t PictureLoader::pending() const { return local_->size(); }

}  // namespace zem
