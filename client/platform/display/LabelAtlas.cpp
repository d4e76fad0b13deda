#include "display/LabelAtlas.h"

#include <algorithm>
#include <cstring>

namespace zem {

namespace {
constexpr int kGutter = 1;     // transparent pixels around each label: smoothed scaling keeps to it
constexpr int kShelfStep = 8;  // shelf heights are multiples of this
constexpr int kSpanStep = 16;  // and the widths of places
}  // namespace

// One shelf: a row of the page with a fixed height and the free spans along it.
struct LabelShelf {
    int y, height;
    std::vector<std::pair<int, int>> free;  // (x, width), sorted by x
};

struct LabelPage {
    std::shared_ptr<TextureSource> source;
    std::vector<LabelShelf> shelves;
    int usedHeight = 0, slots = 0;
};

namespace {
std::vector<std::shared_ptr<LabelPage>>& pages() {
    static std::vector<std::shared_ptr<LabelPage>> p;
    return p;
}

// Takes a span of width w from the shelf; its x, or -1 when no free span is wide enough.
int takeSpan(LabelShelf& s, int w) {
    for (size_t i = 0; i < s.free.size(); ++i) {
        auto& [x, width] = s.free[i];
        if (width < w) continue;
        const int at = x;
        x += w;
        width -= w;
        if (width == 0) s.free.erase(s.free.begin() + long(i));
        return at;
    }
    return -1;
}

void giveSpan(LabelShelf& s, int x, int w) {
    auto it = std::lower_bound(s.free.begin(), s.free.end(), std::make_pair(x, 0));
    it = s.free.insert(it, {x, w});
    // Merge with the next span, then with the previous one.
    if (auto next = it + 1; next != s.free.end() && it->first + it->second == next->first) {
        it->second += next->second;
        s.free.erase(next);
    }
    if (it != s.free.begin()) {
        auto prev = it - 1;
        if (prev->first + prev->second == it->first) {
            prev->second += it->second;
            s.free.erase(it);
        }
    }
}

// The picture with its gutter, the gutter taking the colour of the edge pixels at alpha 0.
Bitmap withGutter(const Bitmap& pixels) {
    Bitmap out(pixels.width() + 2 * kGutter, pixels.height() + 2 * kGutter);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(out.data() + (size_t(y + kGutter) * out.width() + kGutter) * 4,
                    pixels.data() + size_t(y) * pixels.width() * 4, size_t(pixels.width()) * 4);
    out.bleedEdges();
    return out;
}
}  // namespace

std::shared_ptr<LabelAtlas::Slot> LabelAtlas::place(const Bitmap& pixels) {
    if (pixels.empty() || pixels.width() > kMaxWidth || pixels.height() > kMaxHeight) return nullptr;
    // Some room to grow: a count that gains a digit stays in its place.
    const int w = (pixels.width() + 2 * kGutter + kSpanStep - 1) / kSpanStep * kSpanStep,
              h = pixels.height() + 2 * kGutter;
    // A shelf of a fitting height (not much taller, so that shelves stay full), else a new one.
    const int shelfHeight = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto& all = pages();
    std::shared_ptr<LabelPage> page;
    int shelf = -1, x = -1;
    for (auto& p : all) {
        for (size_t i = 0; i < p->shelves.size() && x < 0; ++i) {
            LabelShelf& s = p->shelves[i];
            if (s.height < h || s.height > shelfHeight + kShelfStep) continue;
            if ((x = takeSpan(s, w)) >= 0) shelf = int(i);
        }
        if (x < 0 && p->usedHeight + shelfHeight <= kPageHeight) {
            p->shelves.push_back({p->usedHeight, shelfHeight, {{0, kPageWidth}}});
            p->usedHeight += shelfHeight;
            shelf = int(p->shelves.size()) - 1;
            x = takeSpan(p->shelves.back(), w);
        }
        if (x >= 0) {
            page = p;
            break;
        }
    }
    if (!page) {
        page = std::make_shared<LabelPage>();
        page->source = std::make_shared<TextureSource>(Bitmap(kPageWidth, kPageHeight), false);
        page->shelves.push_back({0, shelfHeight, {{0, kPageWidth}}});
        page->usedHeight = shelfHeight;
        shelf = 0;
        x = takeSpan(page->shelves[0], w);
        all.push_back(page);
    }
    auto slot = std::shared_ptr<Slot>(new Slot);
    slot->page_ = page.get();
    slot->shelf_ = shelf;
    slot->x_ = x;
    slot->width_ = w;
    ++page->slots;
    slot->pageRef_ = page;
    slot->write(pixels);
    return slot;
}

bool LabelAtlas::Slot::write(const Bitmap& pixels) {
    const LabelShelf& s = page_->shelves[size_t(shelf_)];
    if (pixels.empty() || pixels.width() + 2 * kGutter > width_ || pixels.height() + 2 * kGutter > s.height)
        return false;
    const Bitmap padded = withGutter(pixels);
    page_->source->write(x_, s.y, padded);
    texture_ = std::make_shared<Texture>(
        page_->source, Rect{float(x_ + kGutter), float(s.y + kGutter), float(pixels.width()), float(pixels.height())});
    return true;
}

LabelAtlas::Slot::~Slot() {
    if (!page_) return;
    LabelShelf& s = page_->shelves[size_t(shelf_)];
    // Clear the place so that nothing of the old label shows if a smaller one lands there.
    page_->source->write(x_, s.y, Bitmap(width_, s.height));
    giveSpan(s, x_, width_);
    --page_->slots;
    auto& all = pages();
    // An empty page goes (but the last one stays, for the next label).
    if (page_->slots == 0 && all.size() > 1)
        all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == page_; }), all.end());
}

size_t LabelAtlas::pageCount() { return pages().size(); }

void LabelAtlas::reset() { pages().clear(); }

}  // namespace zem
