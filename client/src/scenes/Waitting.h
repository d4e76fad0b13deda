#pragma once
#include "display/Image.h"
#include "display/Quad.h"
#include "q/QScene.h"

// The overlay that blocks the screen while the account service works.
class Waitting : public QScene {
public:
    Waitting();

    zem::Quad::Ptr dim;
    zem::Image::Ptr badge;
};
