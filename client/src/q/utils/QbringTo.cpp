/*
 * Reorders a display object among its siblings by giving it the last or the first child index.
 */
#include "q/utils/QbringTo.h"

#include "display/Container.h"

void QbringTo(zem::DisplayObject* element, const std::string& depth) {
    if (!element || !element->parent()) return;
    zem::Container* parent = element->parent();
    // element is itself a child, so the count is at least 1 and the index not negative.
    if (depth == "front") parent->setChildIndex(element, parent->numChildren() - 1);
    else if (depth == "back") parent->setChildIndex(element, 0);
}
