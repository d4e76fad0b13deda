/*
 * Adds two overlaid markers to the brown button and shows one of them at a time.
 */
#include "scenes/game/ButtonAutoState.h"

#include "scenes/game/TableKit.h"

using namespace table;

ButtonAutoState::ButtonAutoState(const std::string& text)
    : ButtonBrown2(text, "button-action-default", "button-action-default-hover", 30) {
    // The base constructor's label fitting turns wrapping off, so it is turned on afterwards; a
    // later setFittedLabel() or setKeyHint() would turn it off again.
    setWordWrap(true);
    inactiveMarker = image("button-inactive-marker");
    activeMarker = image("button-active-marker");
    for (auto& m : {inactiveMarker, activeMarker}) {
        m->setTouchable(false);
        // A marker 20 high on a button 100 high starts at 88 and hangs 8 below the edge.
        m->setPosition((buttonWidth() - m->width()) / 2, buttonHeight() - m->height() * 0.6f);
        addChild(m);
    }
    // The label keeps clear of the marker.
    setPaddings(u(8), u(8), 0, activeMarker->height() * 0.4f);
    setEnabledLook(true);
}

void ButtonAutoState::setEnabledLook(bool enabled) {
    inactiveMarker->setVisible(enabled);
    activeMarker->setVisible(!enabled);
}
