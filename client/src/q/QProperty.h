#pragma once
#include <string>
#include <vector>

// The value of a layout record: a number or a text (alignment codes).
struct QPropertyValue {
    QPropertyValue(double v) : number(v), isText(false) {}
    QPropertyValue(int v) : number(v), isText(false) {}
    QPropertyValue(const char* s) : text(s), isText(true) {}
    QPropertyValue(std::string s) : text(std::move(s)), isText(true) {}

    double number = 0;
    std::string text;
    bool isText;
};

// One layout record: a property name and its value, such as {"x", 0.5} or {"align", "cc"}.
struct QProperty {
    std::string name;
    QPropertyValue value;
};

using QProperties = std::vector<QProperty>;
