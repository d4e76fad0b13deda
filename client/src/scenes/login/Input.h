#pragma once
#include <string>

#include "display/Image.h"
#include "q/QInput.h"
#include "q/QProperty.h"

// A form field of the login screen: a field background of the "login" art by suffix, an
// optional icon at its left, and kind 1 for a masked password.
class Input : public QInput {
public:
    explicit Input(const std::string& typeSuffix = "", zem::Texture::Ptr iconTexture = nullptr,
                   const QProperties& iconProperties = {}, int kind = 0);

    zem::Image::Ptr icon;
};
