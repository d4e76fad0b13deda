#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Texture.h"
#include "http/HttpClient.h"

namespace zem {

// Pictures fetched at run time (items, achievements, banners, avatars): bytes -> decoded
// image -> texture. http(s) addresses go through the HTTP client; anything else is a file
// relative to the application's folder (its query stripped). The callback runs once, from
// poll() or the HTTP poll, never inside load(). A failure (network, status, undecodable data)
// logs "io/error <address>" and calls nothing back, unless onError is given.
class PictureLoader {
public:
    using Log = std::function<void(const std::string&)>;
    using Loaded = std::function<void(Texture::Ptr)>;
    using Failed = std::function<void(const std::string& why)>;

    PictureLoader(HttpClient& http, std::string baseDir = ".", Log log = {});
    ~PictureLoader();

    // The handle cancels when dropped; release() it for a load that should just run.
    [[nodiscard]] HttpHandle load(const std::string& address, Loaded onLoaded, Failed onError = {});
    // Runs the callbacks of local files; once per frame.
    void poll();
    size_t pending() const;

private:
    struct Local;
    void failed(const std::string& address, const std::string& why, const Failed& onError);
    HttpClient& http_;
    std::string baseDir_;
    Log log_;
    std::shared_ptr<std::vector<std::shared_ptr<Local>>> local_;
};

}  // namespace zem
