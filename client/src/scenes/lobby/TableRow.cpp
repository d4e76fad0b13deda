/*
 * Stacks a background, a divider, a number badge and one text cell per layout entry into a single
 * line. Everything but the background has touch switched off, so the pointer hits bk across the
 * whole row. Its alpha doubles as the highlight state: setHighlight writes it and highlighted()
 * reads it back, so changing the alpha elsewhere would upset both.
 */
#include "scenes/lobby/TableRow.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

TableRow::TableRow(const std::vector<std::string>& values, const std::vector<Cell>& layout, double height,
                   double fullWidth, int number)
    : rowHeight(height) {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    bk = zem::Quad::create(static_cast<float>(fullWidth), static_cast<float>(height), 0x000000);
    bk->setAlpha(0);
    addChild(bk);
    divider = zem::Quad::create(static_cast<float>(fullWidth), std::max(1.0f, 2 * f), 0x0B0604);
    divider->setAlpha(0.8f);
    divider->setTouchable(false);
    // Sits inside the row's bottom edge: a height of 80 and a thickness of 2 give y = 78. The
    // thickness never falls below 1, so small scales keep the line.
    divider->setY(static_cast<float>(height) - divider->height());
    addChild(divider);
    indicator = std::make_shared<ButtonSmallRed>(0, Settings::FONT_SIZE3);
    indicator->setIsEnabled(false);
    indicator->setTouchable(false);
    indicator->setLabel(std::to_string(number));
    indicator->setPosition(30 * f, static_cast<float>((height - indicator->buttonHeight()) / 2));
    addChild(indicator);
    for (const auto& c : layout) {
        auto cell = std::make_shared<QButton>(0, nullptr, nullptr, nullptr, 0.3f, false);
        auto fmt = makeFormat(Settings::FONT_LIGHT, Settings::FONT_SIZE3, 0xFFFFFF, true);
        cell->setTextFormat(fmt);
        cell->setAlign(c.align);
        cell->setVerticalAlign("middle");
        cell->setSize(static_cast<float>(c.width), static_cast<float>(height));
        cell->setX(static_cast<float>(c.x));
        cell->setTouchable(false);
        cells.push_back(cell);
        addChild(cell);
    }
    setValues(values);
}

void TableRow::setValues(const std::vector<std::string>& values) {
    // Cells without a value are blanked and surplus values are ignored, so no text from an earlier
    // fill remains.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->setLabel(i < values.size() ? values[i] : "");
}

void TableRow::setHighlight(bool on) {
    bk->setAlpha(on ? 0.3f : 0);
    indicator->setIsEnabled(on);
    // Touch is switched off again after the enabled state changes, so the badge cannot take
    // touches from the row.
    indicator->setTouchable(false);
}
