#pragma once
#include "display/Image.h"
#include "q/QButton.h"

// The dark square button of the top bar, with an icon centred on it and no text.
class ButtonBrownDark : public QButton {
public:
    explicit ButtonBrownDark(zem::Texture::Ptr icon);

    zem::Image::Ptr iconImage;
};
