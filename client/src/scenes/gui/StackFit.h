#pragma once
#include <vector>

#include "display/DisplayObject.h"

// Keeps a column of screen parts (top to bottom, each a group of objects that move together)
// apart on a low stage: a part that would cover the one above moves down, keeping `gap`. Only
// when the column then runs past `bottom` does every group shrink about its own centre, by the
// same factor, until the parts keep their gaps between `top` and `bottom` (in the coordinates of
// `space`).
namespace StackFit {
using Group = std::vector<zem::DisplayObject*>;
// Returns the factor applied (1 when everything fitted already).
float fit(const std::vector<Group>& groups, const zem::DisplayObject* space, float top, float bottom, float gap);
}  // namespace StackFit
