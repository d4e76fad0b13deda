#pragma once
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "scenes/gui/ButtonSmallRed.h"

// One line of a list: its cells, the number badge and the highlight that is also its hit area.
class TableRow : public zem::Container {
public:
    // Cell widths and alignments come from the list's columns.
    struct Cell {
        double x, width;
        std::string align;
    };
    TableRow(const std::vector<std::string>& values, const std::vector<Cell>& layout, double rowHeight,
             double fullWidth, int number);

    void setValues(const std::vector<std::string>& values);
    // Highlight on or off (background at 0.3, badge on its hover look).
    void setHighlight(bool on);
    bool highlighted() const { return bk->alpha() > 0; }

    double rowHeight;
    std::vector<QButton::Ptr> cells;
    std::shared_ptr<ButtonSmallRed> indicator;
    zem::Quad::Ptr bk;
    zem::Quad::Ptr divider;
};
