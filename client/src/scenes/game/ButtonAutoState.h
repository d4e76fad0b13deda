#pragma once
#include <memory>
#include <string>

#include "display/Image.h"
#include "scenes/game/ButtonBrown2.h"

// A pre-selection button: a brown button with a wrapped label and a marker at its bottom that
// shows whether it is the selection. Its enabled switch only flips the marker: false shows
// the selected marker, true the unselected one; the button stays tappable either way.
class ButtonAutoState : public ButtonBrown2 {
public:
    using Ptr = std::shared_ptr<ButtonAutoState>;
    explicit ButtonAutoState(const std::string& text = "");

    void setEnabledLook(bool enabled);
    bool selected() const { return activeMarker->visible(); }

    std::shared_ptr<zem::Image> inactiveMarker, activeMarker;
};
