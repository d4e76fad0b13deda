#pragma once
#include <cstdint>
#include <memory>

#include "display/Container.h"
#include "display/Quad.h"

// The striped background of a list row: white at 10 % with thin black lines at 10 % along its
// top and bottom edges; the bottom line is left out when c equals e (the list's last row).
class BkItem : public zem::Container {
public:
    using Ptr = std::shared_ptr<BkItem>;
    BkItem(float width, float height, int32_t c = -1, int32_t e = 0);

    zem::Quad::Ptr fill, top, bottom;
};
