#pragma once
#include <vector>

namespace atlasgen {

// Packs rectangles into as few power-of-two pages as it can, each at most maxSide
// square; a second page is opened only when the first is full.
class AtlasPacker {
public:
    struct Placement {
        int index;  // into the input list
        int x;
        int y;
    };
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<Placement> items;
    };
    struct Size {
        int width;
        int height;
    };

    AtlasPacker(int maxSide, int padding) : maxSide_(maxSide), padding_(padding) {}

    // Throws std::runtime_error when one rectangle alone is larger than a page.
    std::vector<Page> pack(const std::vector<Size>& sizes) const;

private:
    // Packs what fits of `pending` into a width x height page; returns the placed ones.
    std::vector<Placement> tryPack(const std::vector<Size>& sizes, const std::vector<int>& pending, int width,
                                   int height) const;

    int maxSide_;
    int padding_;
};

}  // namespace atlasgen
