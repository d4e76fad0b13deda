#pragma once
#include <functional>
#include <string>

#include "display/Texture.h"

// Where the popups get their run-time pictures: an item picture by file name, an achievement
// picture by code, any picture by address (avatars). Each answers once, with nullptr when the
// picture could not be had, or never when there is nothing to load.
class PopupPictures {
public:
    using Picture = std::function<void(zem::Texture::Ptr)>;
    virtual ~PopupPictures() = default;
    virtual void item(const std::string& name, Picture done) = 0;
    virtual void achievement(const std::string& code, Picture done) = 0;
    virtual void avatar(const std::string& address, Picture done) = 0;
};

// The session's pictures: Settings' item and achievement loaders and its picture loader.
class SettingsPictures : public PopupPictures {
public:
    void item(const std::string& name, Picture done) override;
    void achievement(const std::string& code, Picture done) override;
    void avatar(const std::string& address, Picture done) override;
};
