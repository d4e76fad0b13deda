#pragma once
#include <string>
#include <vector>

#include "display/Container.h"
#include "scenes/lobby/TableColumn.h"
#include "scenes/lobby/TableRow.h"
#include "ui/ScrollContainer.h"

// A list with column headers and rows that scroll under them.
class Table : public zem::Container {
public:
    explicit Table(int32_t id = 0);

    void addColumn(std::shared_ptr<TableColumn> column);
    // Adds a row of cell values under the others.
    std::shared_ptr<TableRow> addItem(const std::vector<std::string>& values);
    // Lays the headers out and sizes the scroller (height 0: exactly as high as the rows).
    void draw(double scrollerHeight = 0);
    // True when the target is (inside) one of the rows: that row is highlighted, no other.
    bool onOver(const std::shared_ptr<zem::DisplayObject>& target);
    void onOut();
    void hideAllBk();
    // Sets cell `column` of row id.
    void updateLine(int32_t id, int column, const std::string& value);
    // The index of the row that holds the target, or -1.
    int rowOf(const std::shared_ptr<zem::DisplayObject>& target) const;
    double rowsHeight() const;
    double fullWidth() const;

    std::vector<std::shared_ptr<TableRow>> rows;
    std::vector<std::shared_ptr<TableColumn>> columns;
    double columnHeight;
    double rowHeight;
    int32_t id;
    zem::ScrollContainer::Ptr scroller;
    // Column alignments, as the rows lay their cells out.
    std::vector<std::string> aligns;
    // Space before the first column's text (the row number sits there).
    double firstIndent;
};
