#pragma once
#include <functional>
#include <string>

#include "scenes/popups/PopupPictures.h"

// Pictures served by the test: each kind a test fills is answered by it, the others by the
// session's loaders as in the game.
struct ServedPictures : SettingsPictures {
    using Serve = std::function<void(const std::string&, Picture)>;
    Serve onItem, onAchievement, onAvatar;

    void item(const std::string& name, Picture done) override {
        onItem ? onItem(name, std::move(done)) : SettingsPictures::item(name, std::move(done));
    }
    void achievement(const std::string& code, Picture done) override {
        onAchievement ? onAchievement(code, std::move(done)) : SettingsPictures::achievement(code, std::move(done));
    }
    void avatar(const std::string& address, Picture done) override {
        onAvatar ? onAvatar(address, std::move(done)) : SettingsPictures::avatar(address, std::move(done));
    }
};
