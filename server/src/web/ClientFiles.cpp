/*
 * Maps request paths under a prefix to files on disk, accepting both plain names and names with a
 * content hash inserted. One method builds the hashed name and the lookup takes it apart again,
 * and both rely on the same cached hash, so a name stops resolving once the file's content
 * changes. After the file is settled, the lookup swaps in a compressed copy if the caller's
 * Accept-Encoding header allows one.
 */
#include "web/ClientFiles.h"

#include "web/WebCrypto.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace zem::server {

namespace {
constexpr size_t kHashLength = 16;  // hex digits of SHA-256: 64 bits, plenty for one folder's builds

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isHash(const std::string& s) {
    if (s.size() != kHashLength) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

int64_t modifiedOf(const std::string& path) {
    // The count is in the file clock's own ticks, so it is fit only for comparison with other
    // results of this function.
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}
}  // namespace

ClientFiles::ClientFiles(std::string prefix, std::string folder) : files_(std::move(prefix), std::move(folder)) {}

bool ClientFiles::accepts(const std::string& acceptEncoding, const std::string& coding) {
    std::istringstream in(acceptEncoding);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto semi = item.find(';');
        const std::string name = lower(trim(item.substr(0, semi)));
        // The first entry that names the coding or is "*" decides; later entries are not looked
        // at.
        if (name != coding && name != "*") continue;
        if (semi == std::string::npos) return true;
        const std::string params = lower(item.substr(semi + 1));
        const auto q = params.find("q=");
        if (q == std::string::npos) return true;
        // "q=0", "q=0.0", "q=0.000": refused; any other weight takes it.
        const std::string weight = trim(params.substr(q + 2));
        // A weight made only of zeros and dots is a refusal: "0.000" leaves nothing to find, while
        // "0.5" stops at the 5 and is accepted.
        return weight.find_first_not_of("0.") != std::string::npos && !weight.empty();
    }
    return false;
}

std::string ClientFiles::hashOf(const std::string& path) const {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return {};
    const int64_t modified = modifiedOf(path);
    auto it = hashes_.find(path);
    // Size and modification time stand in for the content, so an unchanged file is read and hashed
    // only once. If either differs, the entry is replaced.
    if (it != hashes_.end() && it->second.size == size && it->second.modified == modified) return it->second.hash;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Known k{size, modified, WebCrypto::sha256Hex(content).substr(0, kHashLength)};
    hashes_[path] = k;
    return k.hash;
}

std::optional<std::string> ClientFiles::hashedName(const std::string& name) const {
    const std::string path = files_.resolve(files_.prefix() + name);
    if (path.empty()) return std::nullopt;
    const std::string hash = hashOf(path);
    if (hash.empty()) return std::nullopt;
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "a.b/file" becomes
    // "a.b/file.<hash>".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + "." + hash;
    return name.substr(0, dot) + "." + hash + name.substr(dot);
}

std::optional<ClientFiles::Found> ClientFiles::find(const std::string& requestPath,
                                                    const std::string& acceptEncoding) const {
    Found found;
    std::string plain = requestPath;
    std::string path = files_.resolve(plain);
    // The hashed form is tried only when no file has the literal name, so a real file always wins.
    if (path.empty()) {
        // NAME.HASH.EXT (or NAME.HASH): the file NAME.EXT, if that is its content now.
        const auto slash = requestPath.rfind('/');
        const std::string file = requestPath.substr(slash + 1);
        const auto last = file.rfind('.');
        if (last == std::string::npos || last == 0) return std::nullopt;
        std::string hash = file.substr(last + 1), ext;
        std::string stem = file.substr(0, last);
        // For "zempoker.0123456789abcdef.wasm" the last part, "wasm", is no hash, so the part
        // before it is taken as the hash, and the stem and extension rejoin as "zempoker.wasm".
        if (!isHash(hash)) {
            const auto before = stem.rfind('.');
            if (before == std::string::npos || before == 0) return std::nullopt;
            ext = file.substr(last);
            hash = stem.substr(before + 1);
            stem = stem.substr(0, before);
            if (!isHash(hash)) return std::nullopt;
        }
        plain = requestPath.substr(0, slash + 1) + stem + ext;
        path = files_.resolve(plain);
        // An outdated hash finds nothing, rather than new content under a name that browsers may
        // keep for good.
        if (path.empty() || hashOf(path) != hash) return std::nullopt;
        found.immutable = true;
    }
    // The type stays with the original path even when a copy is sent; otherwise the content type
    // would be judged from ".br" or ".gz".
    found.type = path;
    found.path = path;
    // A precompressed copy counts only when it is at least as new as the file it was made from.
    const int64_t modified = modifiedOf(path);
    // Brotli is tried before gzip, and the first usable copy ends the search, whatever weights the
    // header gives.
    for (const auto& [coding, suffix] : {std::pair<const char*, const char*>{"br", ".br"}, {"gzip", ".gz"}}) {
        if (!accepts(acceptEncoding, coding)) continue;
        const std::string copy = files_.resolve(plain + suffix);
        if (copy.empty() || modifiedOf(copy) < modified) continue;
        found.path = copy;
        found.encoding = coding;
        break;
    }
    return found;
}

}  // namespace zem::server
