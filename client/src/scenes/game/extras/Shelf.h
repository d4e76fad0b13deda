#pragma once
#include <memory>
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/TextField.h"
#include "display/ThreeSliceImage.h"

// A shelf with a row of items standing on it and a title above its right end (the profile's
// last achievements and best hand). Set Shelf::WIDTH first, then `Shelf(title)`, `addItem` for
// each item and `onInit` once they are all in: the row is centred on the shelf.
class Shelf : public zem::Container {
public:
    using Ptr = std::shared_ptr<Shelf>;
    // Shared by every shelf, in screen units; set before building one.
    static double WIDTH;

    explicit Shelf(const std::string& title);

    void addItem(const std::shared_ptr<zem::DisplayObject>& item);
    void onInit();

    double gap = 0;
    double yOffset;
    zem::ThreeSliceImage::Ptr bk;
    zem::TextField::Ptr title;
    std::vector<std::shared_ptr<zem::DisplayObject>> items;

private:
    double length_ = 0;
};
