#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "display/Texture.h"
#include "ui/Button.h"

// A kit button with skins cut from single textures (three-slice, ratio region), a label read
// as rich text, an id and free user data. Without any skin it is a plain text that takes no
// touches (titles, table cells).
class QButton : public zem::Button {
public:
    using Ptr = std::shared_ptr<QButton>;

    QButton(float width = 0, zem::Texture::Ptr defaultSkin = nullptr, zem::Texture::Ptr downSkin = nullptr,
            zem::Texture::Ptr hoverSkin = nullptr, float region = 0.3f, bool wrap = true, bool setWidth = true);

    // The label's text renderer.
    const zem::TextField::Ptr& textRenderer() const { return labelField(); }
    // "left", "center" or "right".
    void setAlign(const std::string& align) { setHorizontalAlign(align); }

    int32_t id = 0;
    std::map<std::string, std::any> userData;
};
