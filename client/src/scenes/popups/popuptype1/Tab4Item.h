#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/Image.h"
#include "display/Texture.h"
#include "q/QButton.h"

// A report reason: an icon for each state (the selected one doubles as the disabled look)
// with its text beside it; carries the reason number.
class Tab4Item : public QButton {
public:
    using Ptr = std::shared_ptr<Tab4Item>;
    Tab4Item(int32_t id, const std::string& normalIcon, const std::string& selectedIcon, const std::string& text);
    void setSelected(bool on);
    bool selected() const { return selected_; }

    int32_t reason;
    zem::Image::Ptr iconImage;

private:
    zem::Texture::Ptr normal_, chosen_;
    bool selected_ = false;
};
