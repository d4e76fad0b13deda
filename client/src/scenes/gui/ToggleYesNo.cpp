/*
 * Sets up the toggle with its two textures and the yes and no texts looked up at construction.
 */
#include "scenes/gui/ToggleYesNo.h"

#include "Settings.h"
#include "q/Q.h"

ToggleYesNo::ToggleYesNo()
    : QToggle(Q::getTexture("radio-background-active"), Q::getTexture("radio-circle-active"), Settings::FONT_BOLD,
              static_cast<float>(28 * Q::assetsScaleFactor), 0xFFFFFF, Q::text("STATS_MUTED_YES"),
              Q::text("STATS_MUTED_NO")) {}
