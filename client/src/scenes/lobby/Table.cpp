/*
 * Keeps headers and scrolling rows on one column grid and finds rows by index. The alignments and
 * all columns must be in place before addItem(), which fixes a row's cells from them; draw() comes
 * after the rows, since its default height is theirs. Headers are children of the table and rows
 * belong to the scroller, so the headers stay put.
 */
#include "scenes/lobby/Table.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/FitLabel.h"

namespace {
// Rows scroll 20 design units left of the headers: their cells start this much further in.
float rowShift() { return static_cast<float>(20 * Q::assetsScaleFactor); }
}  // namespace

Table::Table(int32_t tableId) : id(tableId) {
    const double f = Q::assetsScaleFactor;
    columnHeight = 125 * f;
    rowHeight = 80 * f;
    firstIndent = 80 * f;
    // 1 by 1 is only a starting size; draw() sets the real one.
    scroller = zem::ScrollContainer::create(1, 1);
    scroller->setPosition(-rowShift(), static_cast<float>(0.84 * columnHeight));
    scroller->setTapThreshold(static_cast<float>(15 * Q::scaleFactor));
    addChild(scroller);
}

double Table::fullWidth() const {
    double w = 0;
    for (const auto& c : columns) w += c->columnWidth;
    return w + 2 * rowShift();
}

void Table::addColumn(std::shared_ptr<TableColumn> column) {
    column->id = static_cast<int32_t>(columns.size());
    columns.push_back(column);
    addChild(column);
}

std::shared_ptr<TableRow> Table::addItem(const std::vector<std::string>& values) {
    std::vector<TableRow::Cell> layout;
    double x = rowShift();
    for (size_t i = 0; i < columns.size(); ++i) {
        // With columns of 510 and 210 units, cell 0 starts at 20 + 80 = 100 and is 430 wide, and
        // cell 1 starts at 530. The scroller's own shift of -20 puts that at 510, right under its
        // header.
        const double indent = i == 0 ? firstIndent : 0;
        layout.push_back({x + indent, columns[i]->columnWidth - indent, i < aligns.size() ? aligns[i] : "center"});
        x += columns[i]->columnWidth;
    }
    // The row's number and its y both use rows.size() before the push: the first row is number 1
    // at y 10.
    auto row = std::make_shared<TableRow>(values, layout, rowHeight, fullWidth(), static_cast<int>(rows.size()) + 1);
    row->setY(static_cast<float>(10 + rows.size() * rowHeight));
    rows.push_back(row);
    scroller->addItem(row);
    return row;
}

double Table::rowsHeight() const { return 10 + rows.size() * rowHeight; }

void Table::draw(double scrollerHeight) {
    double x = 0;
    for (const auto& c : columns) {
        c->setSize(static_cast<float>(c->columnWidth), static_cast<float>(columnHeight));
        fitLabel(*c, static_cast<float>(Settings::FONT_SIZE3));
        c->setX(static_cast<float>(x));
        x += c->columnWidth;
    }
    const double h = scrollerHeight > 0 ? scrollerHeight : rowsHeight();
    scroller->setViewSize(static_cast<float>(fullWidth()), static_cast<float>(h));
}

int Table::rowOf(const std::shared_ptr<zem::DisplayObject>& target) const {
    if (!target) return -1;
    // Matches a row itself or its direct child; a target nested deeper gives -1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (target.get() == rows[i].get() || target->parent() == rows[i].get()) return static_cast<int>(i);
    return -1;
}

bool Table::onOver(const std::shared_ptr<zem::DisplayObject>& target) {
    const int r = rowOf(target);
    // An earlier highlight stays on here; GameTable::onOver() clears it through onOut().
    if (r < 0) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool on = static_cast<int>(i) == r;
        if (rows[i]->highlighted() != on) rows[i]->setHighlight(on);
    }
    return true;
}

void Table::onOut() { hideAllBk(); }

void Table::hideAllBk() {
    for (auto& r : rows)
        if (r->highlighted()) r->setHighlight(false);
}

void Table::updateLine(int32_t rowId, int column, const std::string& value) {
    // Updates for rows beyond those in the list are dropped.
    if (rowId < 0 || static_cast<size_t>(rowId) >= rows.size()) return;
    auto& cells = rows[static_cast<size_t>(rowId)]->cells;
    if (column >= 0 && static_cast<size_t>(column) < cells.size()) cells[static_cast<size_t>(column)]->setLabel(value);
}
