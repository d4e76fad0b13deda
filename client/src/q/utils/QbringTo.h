#pragma once
#include <string>

namespace zem {
class DisplayObject;
}

// Moves element to the top ("front") or the bottom ("back") of its parent's children; any
// other depth, or an element without a parent, leaves it where it is.
void QbringTo(zem::DisplayObject* element, const std::string& depth = "front");
