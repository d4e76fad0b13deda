#pragma once
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "display/NineSliceImage.h"
#include "q/QButton.h"
#include "q/QRadio.h"
#include "ui/ScrollContainer.h"

// A thumb button that opens a list of buttons below (or above) it. Choosing an item puts its
// label on the thumb, closes the list and dispatches "ON_SELECTED" with the item on the stage;
// its position in selected.items counts the thumb as 0.
class QDropDown : public zem::Container {
public:
    using Ptr = std::shared_ptr<QDropDown>;
    static constexpr const char* ON_SELECTED = "ON_SELECTED";

    // height 0: the list is as high as its items.
    QDropDown(QButton::Ptr thumb, zem::Texture::Ptr background, zem::Texture::Ptr arrow, float height = 0,
              float gap = 0, float region = 0.3f);
    ~QDropDown() override;

    void addItem(const QButton::Ptr& button, const std::string& text);
    // Width, font, size, colour, label alignment and left padding of every member as the thumb's.
    void setProperties(const std::string& font, float size, uint32_t colour, const std::string& align);
    // "down": the list below the thumb; anything else: above it.
    void setType(const std::string& type = "down");
    // A list taller than this scrolls within it (0: no limit).
    void setMaxHeight(float h);
    std::string prompt() const { return thumb->label(); }
    void setPrompt(const std::string& p) { thumb->setLabel(p); }
    void open();
    void close();
    void openClose();
    // Drops the list's items and their listeners.
    void clearAll();

    QButton::Ptr thumb;
    // The list: its background and the scrolled items.
    zem::Container::Ptr list;
    zem::NineSliceImage::Ptr listBackground;
    zem::ScrollContainer::Ptr content;
    zem::Image::Ptr arrow;
    QRadio selected;
    bool isOpenned = false;
    float gap;

private:
    void onSelected(const QRadio::Item& item);
    void resizeList();
    float itemsHeight_ = 0;
    float fixedHeight_;
    float maxHeight_ = 0;
    std::string type_ = "down";
};
