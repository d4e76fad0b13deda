#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <string>
#include <vector>

namespace zem::server {

// Serves the files of one folder under a path prefix (the picture server's /items/ and the share
// pictures' /cdn/). A request path is decoded and split into segments; empty, "." and ".."
// segments, back-slashes and NULs are refused, and the resolved file must lie inside the folder.
class StaticFiles {
public:
    // `topFolders`, when not empty, limits the first path segment to these names.
    StaticFiles(std::string prefix, std::string root, std::vector<std::string> topFolders = {});
    WebResponse handle(const WebRequest& request) const;
    // The file a request path names, or the empty text when it names none that may be served.
    std::string resolve(const std::string& path) const;
    static std::string contentType(const std::string& file);
    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
    std::string root_;
    std::vector<std::string> topFolders_;
};

}  // namespace zem::server
