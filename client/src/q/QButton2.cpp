/*
 * Builds the base button first, then adds an empty second label as its child, leaving text and
 * position to the caller.
 */
#include "q/QButton2.h"

QButton2::QButton2(float width, zem::Texture::Ptr defaultSkin, zem::Texture::Ptr downSkin, zem::Texture::Ptr hoverSkin,
                   float region, bool wrap)
    : QButton(width, std::move(defaultSkin), std::move(downSkin), std::move(hoverSkin), region, wrap) {
    label2 = std::make_shared<QLabel>();
    addChild(label2);
}
