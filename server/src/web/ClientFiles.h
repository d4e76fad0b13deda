#pragma once
#include "web/StaticFiles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zem::server {

// The browser build's files as /web/ serves them: each under a name that carries a hash of its
// content ("zempoker.0123456789abcdef.wasm"), so that a browser may keep it for good, and each
// in the smallest encoding the browser takes of those the build wrote beside it (NAME.br by
// brotli, NAME.gz by gzip).
class ClientFiles {
public:
    ClientFiles(std::string prefix, std::string folder);

    // The content-addressed name of a file of the folder ("zempoker.wasm" -> "zempoker.<hash>.wasm"),
    // or nothing when the folder has no such file.
    std::optional<std::string> hashedName(const std::string& name) const;

    struct Found {
        std::string path;        // the file to send (maybe a precompressed copy)
        std::string encoding;    // its Content-Encoding ("br", "gzip") or empty
        std::string type;        // the original file's name, for its content type
        bool immutable = false;  // asked for by its content-addressed name
    };
    // The file a request path names: a plain name of the folder, or a content-addressed name
    // whose hash is the file's current one. `acceptEncoding` is the request's header.
    std::optional<Found> find(const std::string& path, const std::string& acceptEncoding) const;

    // Whether an Accept-Encoding header takes a coding ("br", "gzip"), with q=0 as a refusal.
    static bool accepts(const std::string& acceptEncoding, const std::string& coding);

private:
    std::string hashOf(const std::string& path) const;

    StaticFiles files_;
    struct Known {
        uintmax_t size = 0;
        int64_t modified = 0;
        std::string hash;
    };
    mutable std::map<std::string, Known> hashes_;  // by path, made again when the file changes
};

}  // namespace zem::server
