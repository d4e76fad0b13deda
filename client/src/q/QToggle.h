#pragma once
#include <cstdint>
#include <string>

#include "display/Texture.h"
#include "ui/ToggleSwitch.h"

// A kit toggle switch whose thumb and track skins follow its state ("radio-circle-active" /
// "radio-background-active" when selected, the "-inactive" ones when not), with on and off
// texts in one of the app's fonts.
class QToggle : public zem::ToggleSwitch {
public:
    using Ptr = std::shared_ptr<QToggle>;

    QToggle(zem::Texture::Ptr track, zem::Texture::Ptr thumb, const std::string& font, float size, uint32_t colour,
            const std::string& onText, const std::string& offText, float region = 0.3f);

private:
    void applyStateSkins();
    float region_;
};
