#include "scenes/lobby/TableColumn.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

namespace {
// Headers stand on the list's dark wood: a pale gold reads best there.
constexpr uint32_t kHeader = 0xFFE3A3;
}

TableColumn::TableColumn(const std::string& name, double width)
    : QButton(0, nullptr, nullptr, nullptr, 0.3f, false), columnName(name), columnWidth(width) {
    setTextFormat(makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE3, kHeader, true, zem::TextAlign::Center));
    setAlign("center");
    setVerticalAlign("middle");
    setTouchable(false);
    setY(static_cast<float>(-10 * Q::assetsScaleFactor));
}
