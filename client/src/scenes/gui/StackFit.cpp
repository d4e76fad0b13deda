/*
 * Fits a column in two attempts. It first pushes overlapping groups down; if the last one then
 * ends below the limit, it puts back the saved positions and scales the groups about their centres
 * instead. Groups are read in order from top to bottom, and null or hidden objects don't count
 * towards a group's extent.
 */
#include "scenes/gui/StackFit.h"

#include <algorithm>

namespace StackFit {

namespace {
struct Extent {
    float cx = 0, cy = 0, half = 0;
    bool shown = false;
};

// Joins the bounds of the visible objects into one box, kept as its centre and half its height;
// shown stays false if there were none.
Extent extentOf(const Group& g, const zem::DisplayObject* space) {
    Extent e;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto* o : g) {
        if (!o || !o->visible()) continue;
        const zem::Rect r = o->getBounds(space);
        if (!e.shown) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
        e.shown = true;
    }
    e.cx = (x0 + x1) / 2;
    e.cy = (y0 + y1) / 2;
    e.half = (y1 - y0) / 2;
    return e;
}

void moveBy(const Group& g, float dy) {
    for (auto* o : g)
        if (o) o->setY(o->y() + dy);
}

bool pushApart(const std::vector<Group>& groups, const zem::DisplayObject* space, float bottom, float gap) {
    bool any = false;
    float lastBottom = 0;
    for (const auto& g : groups) {
        Extent e = extentOf(g, space);
        if (!e.shown) continue;
        // If the group above ends at 100 with a gap of 10 and this one starts at 95, it moves down
        // by 15. The first shown group is never moved.
        if (any && e.cy - e.half < lastBottom + gap) {
            const float dy = lastBottom + gap - (e.cy - e.half);
            moveBy(g, dy);
            e.cy += dy;
        }
        lastBottom = e.cy + e.half;
        any = true;
    }
    return lastBottom <= bottom;
}
}  // namespace

float fit(const std::vector<Group>& groups, const zem::DisplayObject* space, float top, float bottom, float gap) {
    // Moving the lower parts down is enough while the column still ends above the bottom.
    std::vector<float> ys;
    for (const auto& g : groups)
        for (auto* o : g) ys.push_back(o ? o->y() : 0);
    if (pushApart(groups, space, bottom, gap)) return 1;
    // The shrink is worked out from the original layout, so the moves made by pushApart() are
    // undone first, in the same order as they were saved.
    size_t at = 0;
    for (const auto& g : groups)
        for (auto* o : g) {
            if (o) o->setY(ys[at]);
            ++at;
        }
    std::vector<std::pair<const Group*, Extent>> shown;
    for (const auto& g : groups)
        if (Extent e = extentOf(g, space); e.shown && e.half > 0) shown.push_back({&g, e});
    if (shown.empty()) return 1;
    float k = 1;
    // Centres stay put, so each limit is the free distance over the half height: a centre at 40
    // with top 10 and half 50 allows 0.6.
    k = std::min(k, (shown.front().second.cy - top) / shown.front().second.half);
    k = std::min(k, (bottom - shown.back().second.cy) / shown.back().second.half);
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        const Extent &a = shown[i].second, &b = shown[i + 1].second;
        // For centres 100 apart, a gap of 10 and halves of 60 each, the factor is 90 / 120 = 0.75.
        k = std::min(k, (b.cy - a.cy - gap) / (a.half + b.half));
    }
    // Keeps the factor positive even if a centre lies outside the limits or two centres are closer
    // than the gap.
    k = std::max(k, 0.1f);
    if (k >= 1) return 1;
    for (const auto& [g, e] : shown)
        for (auto* o : *g) {
            if (!o) continue;
            // Position and scale change by the same factor, so the objects of a group keep their
            // arrangement.
            o->setPosition(e.cx + (o->x() - e.cx) * k, e.cy + (o->y() - e.cy) * k);
            o->setScaleX(o->scaleX() * k);
            o->setScaleY(o->scaleY() * k);
        }
    return k;
}

}  // namespace StackFit
