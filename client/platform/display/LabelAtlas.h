#pragma once
#include <memory>
#include <vector>

#include "display/Bitmap.h"
#include "display/Texture.h"

namespace zem {

struct LabelPage;

// Shared texture pages for the pictures of text labels: labels on one page draw in one call
// wherever they sit in the tree. A label takes a slot of a shelf; a label drawn again writes
// into its slot when it still fits, and only the changed rectangle uploads again.
class LabelAtlas {
public:
    static constexpr int kPageWidth = 1024, kPageHeight = 128;
    // Labels larger than this keep a texture of their own.
    static constexpr int kMaxWidth = 512, kMaxHeight = 64;

    // A place on a page; gives the place back when the last handle goes.
    class Slot {
    public:
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        // The label's picture: its region of the page.
        const Texture::Ptr& texture() const { return texture_; }
        // Writes a picture of the same or a smaller size into the slot; false when it does not fit.
        bool write(const Bitmap& pixels);

    private:
        friend class LabelAtlas;
        Slot() = default;
        LabelPage* page_ = nullptr;
        std::shared_ptr<LabelPage> pageRef_;  // the page lives as long as its labels
        int shelf_ = 0, x_ = 0, width_ = 0;   // the span taken on the shelf, gutter included
        Texture::Ptr texture_;
    };

    // A slot holding pixels; nullptr when the picture is too large for a page.
    static std::shared_ptr<Slot> place(const Bitmap& pixels);
    // Pages in use (for tests and the benchmark's figures).
    static size_t pageCount();
    // Forgets every page (tests; slots still held keep their page alive).
    static void reset();
};

}  // namespace zem
