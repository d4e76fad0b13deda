/*
 * Passes picture requests on to Settings' loaders and reduces their replies to the bare texture.
 */
#include "scenes/popups/PopupPictures.h"

#include <any>

#include "Settings.h"
#include "assets/PictureLoader.h"

void SettingsPictures::item(const std::string& name, Picture done) {
    Settings::loadItem(name, {}, [done](const std::any&, zem::Texture::Ptr t, bool) { done(std::move(t)); });
}

void SettingsPictures::achievement(const std::string& code, Picture done) {
    Settings::loadAch({}, code, [done](const std::any&, zem::Texture::Ptr t, bool) { done(std::move(t)); });
}

void SettingsPictures::avatar(const std::string& address, Picture done) {
    // Without a loader or an address, done is never called, so a caller must not wait for it.
    if (!Settings::pictures || address.empty()) return;
    auto h = Settings::pictures->load(address, [done](zem::Texture::Ptr t) { done(std::move(t)); });
    // The handle is given up, so nothing here can cancel the load later.
    h.release();
}
