#pragma once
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
    const std::string& text() const { return text_; }

    std::shared_ptr<zem::Image> icon;
    std::shared_ptr<zem::TextField> line;

private:
    std::string text_;
};
