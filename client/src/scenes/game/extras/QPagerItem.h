#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "q/QButton.h"
#include "q/QPager.h"

// One achievement card of the share pager: the achievement's picture on its card with the
// bonus bar, the title and description beside it and a share button (only for Facebook
// players). Built for the pager by its owner; `numericId` is what the pager reports back to
// its owner when the share button is tapped.
class QPagerItem : public zem::Container, public QPagerCard {
public:
    using Ptr = std::shared_ptr<QPagerItem>;
    // Builds the card and starts loading its picture.
    static Ptr create(const std::string& code, int32_t bonus, int32_t numericId = 0);
    QPagerItem(const std::string& code, int32_t bonus, int32_t numericId = 0);

    int32_t achievementId() const override { return numericId_; }
    std::shared_ptr<zem::DisplayObject> shareButton() const override { return btnShare; }

    // Puts the loaded picture on the card, scaled to its inner width.
    void onPicture(const zem::Texture::Ptr& picture);

    std::string id;
    zem::Image::Ptr bk;
    double margin;
    zem::Image::Ptr picture;
    zem::Quad::Ptr bar;
    zem::TextField::Ptr txtBonus, txtBonusValue, txtInfo;
    QButton::Ptr btnShare;

private:
    void loadPicture();
    int32_t numericId_;
};
