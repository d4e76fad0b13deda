#pragma once
#include <functional>
#include <memory>
#include <string>

#include "display/Image.h"
#include "q/QButton.h"

// The notice bar of the action bar: a background, the luck icon and a rich-text line.
class Notification : public QButton {
public:
    using Ptr = std::shared_ptr<Notification>;
    Notification();

    // Sets the line (markup of colour and size runs).
    void setText(const std::string& markup);
    // Sets the line that markupAt(percent) writes with its sizes at that percentage: a line too
    // long for the bar is written smaller, and when even that does not fit, on two lines.
    void setFitted(const std::function<std::string(int)>& markupAt);
    const std::string& text() const { return text_; }

    std::shared_ptr<zem::Image> icon;
    std::shared_ptr<zem::TextField> line;

private:
    std::string text_;
};
