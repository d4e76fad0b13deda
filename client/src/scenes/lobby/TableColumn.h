#pragma once
#include <string>

#include "q/QButton.h"

// A column header of a list.
class TableColumn : public QButton {
public:
    TableColumn(const std::string& columnName, double columnWidth);

    std::string columnName;
    double columnWidth;
};
