#pragma once
#include "q/QButton.h"
#include "q/QLabel.h"

// A QButton with a second text beside it (radio options whose skin is the radio circle).
class QButton2 : public QButton {
public:
    QButton2(float width = 0, zem::Texture::Ptr defaultSkin = nullptr, zem::Texture::Ptr downSkin = nullptr,
             zem::Texture::Ptr hoverSkin = nullptr, float region = 0.3f, bool wrap = false);

    QLabel::Ptr label2;
};
