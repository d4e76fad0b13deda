#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "display/Image.h"
#include "display/ThreeSliceImage.h"
#include "events/EventDispatcher.h"
#include "ui/Label.h"

// A kit label in one of the app's fonts, read as rich text, with an optional icon at its
// origin and an optional three-slice background. Takes no touches.
class QLabel : public zem::Label {
public:
    using Ptr = std::shared_ptr<QLabel>;

    QLabel(const std::string& font = "", float size = 0, uint32_t colour = 0, const std::string& text = "",
           zem::Texture::Ptr icon = nullptr);

    // Called once with the label when it is next put on the stage, laid out.
    void setOnRender(std::function<void(QLabel&)> callback);
    // A three-slice background (ratio 0.3) behind the text.
    void addBackground(zem::Texture::Ptr texture);
    // "left", "center" or "right".
    void setAlign(const std::string& align);
    const zem::TextField::Ptr& textRenderer() const { return textField(); }

    zem::ThreeSliceImage::Ptr background;
    zem::Image::Ptr icon;
    std::map<std::string, std::any> userData;

private:
    zem::Subscription renderSub_;
};
