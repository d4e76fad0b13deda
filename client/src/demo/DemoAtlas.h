#pragma once
#include "display/TextureAtlas.h"

namespace zem::demo {

// The demo's art, drawn with cairo at start-up into one atlas picture with its XML description
// (the real art set comes from the asset build).
class DemoAtlas {
public:
    static TextureAtlas::Ptr create();
};

}  // namespace zem::demo
