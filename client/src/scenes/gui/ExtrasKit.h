#pragma once
#include <cstdint>
#include <string>

#include "display/TextField.h"
#include "display/TextFormat.h"
#include "q/QButton.h"

// Small builders shared by the table's extras: text formats in the app's fonts (sizes in design
// units), the small blue share button and the green confirmation button.
namespace extras {

zem::TextFormat format(const char* font, double designSize, uint32_t colour,
                       zem::TextAlign align = zem::TextAlign::Left);
// A text field of that design width (0: sized to its text) with rich text on.
zem::TextField::Ptr text(double designWidth, const std::string& html, const zem::TextFormat& f, bool wrap = false);
// The small blue button ("button-small-facebook", 250 units wide) with a bold white label.
QButton::Ptr blueButton(const std::string& label);
// The green button ("button-big-register") of the given design width.
QButton::Ptr greenButton(const std::string& label, double designWidth = 350);
// Half opacity and no taps, or full opacity and taps.
void setActive(zem::DisplayObject& button, bool active);
// Design units to screen units of the current art set.
double u(double designUnits);

}  // namespace extras
