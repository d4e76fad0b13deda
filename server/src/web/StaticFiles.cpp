/*
 * Answers GET and HEAD requests for files below one root folder. The request path goes through
 * textual checks first and is then resolved on disk, so that links are followed before the final
 * containment check. An empty result of that lookup becomes a 404; otherwise the whole file is
 * read into the body.
 */
#include "web/StaticFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace zem::server {

StaticFiles::StaticFiles(std::string prefix, std::string root, std::vector<std::string> topFolders)
    : prefix_(std::move(prefix)), root_(std::move(root)), topFolders_(std::move(topFolders)) {}

std::string StaticFiles::contentType(const std::string& file) {
    // The comparison is case-sensitive, so "a.PNG" gets the general binary type.
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".xml") return "application/xml";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

std::string StaticFiles::resolve(const std::string& path) const {
    // An empty root means that nothing is served.
    if (path.compare(0, prefix_.size(), prefix_) != 0 || root_.empty()) return {};
    // Decoding comes first so that the checks below see the same text that is later joined to the
    // root.
    const std::string rel = FormFields::decode(path.substr(prefix_.size()));
    if (rel.empty() || rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos) return {};
    std::vector<std::string> segments(1);
    for (char c : rel) {
        if (c == '/') segments.emplace_back();
        else segments.back().push_back(c);
    }
    // Empty segments arise from "a//b", a leading slash or a trailing one.
    for (const auto& s : segments)
        if (s.empty() || s == "." || s == "..") return {};
    if (!topFolders_.empty()) {
        bool allowed = false;
        for (const auto& t : topFolders_) allowed = allowed || segments.front() == t;
        if (!allowed) return {};
    }
    std::error_code ec;
    // canonical fails for a path that does not exist, so a missing root or file ends as an empty
    // result, not an exception.
    fs::path base = fs::canonical(root_, ec);
    if (ec) return {};
    fs::path file = fs::canonical(base / rel, ec);
    if (ec || !fs::is_regular_file(file, ec)) return {};
    // A link inside the folder must not lead out of it.
    auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // The comparison goes by whole path components: a root /data/cdn does not match
    // /data/cdn2/x.png, as a plain text prefix would.
    if (b != base.end()) return {};
    return file.string();
}

WebResponse StaticFiles::handle(const WebRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") return WebResponse::text(405, "GET only\n");
    const std::string file = resolve(request.path);
    if (file.empty()) return WebResponse::notFound();
    std::ifstream in(file, std::ios::binary);
    if (!in) return WebResponse::notFound();
    WebResponse r;
    r.contentType = contentType(file);
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.headers.emplace_back("Cache-Control", "max-age=3600");
    return r;
}

}  // namespace zem::server
