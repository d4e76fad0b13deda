#include "q/file/QFile.h"

#include "assets/PictureLoader.h"
#include "q/Q.h"
#include "q/QServices.h"

void QFile(std::any param, const std::string& path,
           std::function<void(const std::any& param, zem::Texture::Ptr picture)> onComplete) {
    if (!QServices::pictures) {
        Q::log("io/error " + path);
        return;
    }
    auto handle = QServices::pictures->load(
        path, [param = std::move(param), cb = std::move(onComplete)](zem::Texture::Ptr picture) {
            if (!cb) return;
            try {
                cb(param, std::move(picture));
            } catch (...) {
                // The caller's trouble: the load itself is done.
            }
        });
    handle.release();  // runs on its own until it completes or fails
}
