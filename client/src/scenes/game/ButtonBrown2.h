#pragma once
#include <memory>
#include <string>

#include "display/TextField.h"
#include "q/QButton.h"

// The brown action button of the action bar, with an optional key hint in its corner.
class ButtonBrown2 : public QButton {
public:
    using Ptr = std::shared_ptr<ButtonBrown2>;
    explicit ButtonBrown2(const std::string& text = "", const std::string& skin = "button-action-default",
                          const std::string& pressedSkin = "button-action-default-hover", double fontSize = 46);

    // A small letter that names the button's key (desktop play).
    void setKeyHint(const std::string& key);
    std::shared_ptr<zem::TextField> keyHint;
};
