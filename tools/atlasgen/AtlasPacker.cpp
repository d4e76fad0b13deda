/*
 * Places rectangles on pages with stb_rect_pack. pack() tries page sizes from small to large until
 * one holds everything still pending; if none does, it fills a page of the largest size and
 * repeats with the rest. Placements carry the index into the caller's list throughout, also on
 * later pages.
 */
#include "AtlasPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace atlasgen {

std::vector<AtlasPacker::Placement> AtlasPacker::tryPack(const std::vector<Size>& sizes,
                                                         const std::vector<int>& pending, int width, int height) const {
    // One node per pixel of width lets stb_rect_pack place at full precision; with fewer it may
    // round widths up.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context ctx;
    stbrp_init_target(&ctx, width, height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects;
    rects.reserve(pending.size());
    for (int idx : pending) {
        stbrp_rect r{};
        r.id = idx;
        // The padding is added to the right and below only, so the returned x and y are the
        // picture's own corner.
        r.w = sizes[static_cast<size_t>(idx)].width + padding_;
        r.h = sizes[static_cast<size_t>(idx)].height + padding_;
        rects.push_back(r);
    }
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    std::vector<Placement> placed;
    for (const auto& r : rects)
        if (r.was_packed) placed.push_back({r.id, r.x, r.y});
    return placed;
}

std::vector<AtlasPacker::Page> AtlasPacker::pack(const std::vector<Size>& sizes) const {
    std::vector<int> pending;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Checked with padding: at 4096 and padding 2, a side of 4095 is refused. This also
        // guarantees that a full-size page takes at least one picture, so the loop below ends.
        if (sizes[i].width + padding_ > maxSide_ || sizes[i].height + padding_ > maxSide_)
            throw std::runtime_error("picture " + std::to_string(i) + " does not fit a page");
        pending.push_back(static_cast<int>(i));
    }
    // Candidate page sizes, smallest area first (wide before tall at equal area).
    std::vector<std::pair<int, int>> candidates;
    // Sides double from 64, and neither may be more than twice the other: 128x64 is tried, 256x64
    // is not.
    for (int w = 64; w <= maxSide_; w *= 2)
        for (int h = 64; h <= maxSide_; h *= 2)
            if (w >= h / 2 && w <= h * 2) candidates.emplace_back(w, h);
    std::sort(candidates.begin(), candidates.end(), [](auto a, auto b) {
        const long aa = long(a.first) * a.second, bb = long(b.first) * b.second;
        return aa != bb ? aa < bb : a.first > b.first;
    });

    std::vector<Page> pages;
    while (!pending.empty()) {
        Page page;
        for (auto [w, h] : candidates) {
            auto placed = tryPack(sizes, pending, w, h);
            if (placed.size() == pending.size()) {
                page = {w, h, std::move(placed)};
                break;
            }
        }
        if (page.items.empty()) {  // does not fit one page: fill a full-size one and go on
            page = {maxSide_, maxSide_, tryPack(sizes, pending, maxSide_, maxSide_)};
        }
        std::vector<bool> done(sizes.size(), false);
        for (const auto& p : page.items) done[static_cast<size_t>(p.index)] = true;
        // The indices left over keep their values, so the next round still finds the right sizes.
        std::erase_if(pending, [&](int i) { return done[static_cast<size_t>(i)]; });
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace atlasgen
