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
    void hideKeyHint();
    // Sets the label on one line: a text wider than the room between the key hint's corners
    // gets smaller, down to 0.7 of the button's size.
    void setFittedLabel(const std::string& text);
    std::shared_ptr<zem::TextField> keyHint;

private:
    void fitLabel();
    float baseSize_ = 0;
};
