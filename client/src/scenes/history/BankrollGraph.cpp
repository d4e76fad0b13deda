/*
 * Turns a list of hand records into a chart of the player's running total. points reduces the
 * records to one entry per hand played, and setHands scales these to the plot area and draws
 * lines, marks and labels. Everything that depends on the data, except the four fixed labels,
 * lives in one container that is thrown away and rebuilt at each setHands. shown and dots run in
 * parallel, which is how a tapped dot finds its hand again.
 */
#include "scenes/history/BankrollGraph.h"

#include <algorithm>
#include <cmath>

#include "Settings.h"
#include "scenes/history/HandText.h"
#include "scenes/popups/PopupKit.h"

namespace hh = zem::handhistory;
using K = PopupKit;

namespace {
// The won and lost colours have the same values as in HandHistoryPopup.cpp, so graph and list
// match.
constexpr uint32_t kLine = 0xF3C04A, kWon = 0x7BD88F, kLost = 0xF07A6A, kGrid = 0xC8B48C;

// A straight stroke from (x1, y1) to (x2, y2).
std::shared_ptr<zem::Quad> stroke(float x1, float y1, float x2, float y2, float thick, uint32_t colour) {
    // The stroke is a flat quad turned about the middle of its left end. From (0, 0) to (30, 40)
    // it is 50 long and turned by atan2(40, 30), about 0.93 radians. The minimum length of 1
    // covers two equal points.
    const float len = std::hypot(x2 - x1, y2 - y1);
    auto q = zem::Quad::create(std::max(len, 1.f), thick, colour);
    q->setPivot(0, thick / 2);
    q->setPosition(x1, y1);
    q->setRotation(std::atan2(y2 - y1, x2 - x1));
    q->setTouchable(false);
    return q;
}
}  // namespace

std::vector<BankrollGraph::Point> BankrollGraph::points(const std::vector<hh::HandRecord>& hands) {
    std::vector<Point> out;
    Chips total = 0;
    for (size_t i = 0; i < hands.size(); ++i) {
        const auto& h = hands[i];
        if (h.viewer.seat <= 0 || !h.seat(h.viewer.seat)) continue;
        Point p;
        // The index is that of the full list, not of the points: if the second of three hands was
        // only watched, the points carry 0 and 2.
        p.hand = i;
        p.net = h.viewerNet();
        total += p.net;
        p.total = total;
        // With a big blind of 50, a net of 1000 either way is big. A record without a big blind
        // can't pass this test.
        p.big = h.table.bigBlind > 0 && std::llabs(p.net) >= 20 * h.table.bigBlind;
        out.push_back(p);
    }
    // Of equal results the first one is marked. With no points both searches return end(), which
    // the checks below rule out before reading.
    auto best = std::max_element(out.begin(), out.end(), [](auto& a, auto& b) { return a.net < b.net; });
    auto worst = std::min_element(out.begin(), out.end(), [](auto& a, auto& b) { return a.net < b.net; });
    if (best != out.end() && best->net > 0) best->big = true;
    if (worst != out.end() && worst->net < 0) worst->big = true;
    return out;
}

BankrollGraph::BankrollGraph(float width, float height) : w_(width), h_(height) {
    setName("bankroll-graph");
    emptyLabel = K::boxLabel(K::text("HISTORY_GRAPH_EMPTY"), Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kMuted,
                             width, zem::TextAlign::Center, 0, height * 0.4f);
    addChild(emptyLabel);
    hint = K::boxLabel(K::text("HISTORY_GRAPH_HINT"), Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted, width,
                       zem::TextAlign::Right, 0, height + K::u(10));
    addChild(hint);
    topLabel = K::label("", Settings::FONT_BOLD, Settings::FONT_SIZE4a, K::kCream);
    bottomLabel = K::label("", Settings::FONT_BOLD, Settings::FONT_SIZE4a, K::kCream);
    addChild(topLabel);
    addChild(bottomLabel);
}

void BankrollGraph::setHands(const std::vector<hh::HandRecord>& hands) {
    if (plot_) plot_->removeFromParent(true);
    plot_ = zem::Container::create();
    // At index 0 the plot lies beneath the labels, which stay children of the graph from one call
    // to the next.
    addChildAt(plot_, 0);
    dots.clear();
    shown = points(hands);
    emptyLabel->setVisible(shown.empty());
    hint->setVisible(!shown.empty());
    topLabel->setVisible(!shown.empty());
    bottomLabel->setVisible(!shown.empty());
    if (shown.empty()) return;

    // The vertical range holds zero and every total, with room for the marks' labels.
    Chips lo = 0, hi = 0;
    for (const auto& p : shown) {
        lo = std::min(lo, p.total);
        hi = std::max(hi, p.total);
    }
    // Hands that all broke even draw a flat line across the middle, named by the zero label alone.
    const bool flat = hi == lo;
    // Equal limits would make yOf divide by zero. Widened to -1 and 1, they put zero in the
    // middle.
    if (flat) {
        lo -= 1;
        hi += 1;
    }
    const float left = K::u(170), right = w_ - K::u(30), top = K::u(60), bottom = h_ - K::u(40);
    // y grows downwards, so lo maps to bottom and hi to top. With lo = -200 and hi = 600, zero
    // lies a quarter of the way up.
    auto yOf = [&](Chips v) { return bottom - float(double(v - lo) / double(hi - lo)) * (bottom - top); };
    const size_t n = shown.size();
    // A single point goes in the middle, which also avoids dividing by n - 1 = 0.
    auto xOf = [&](size_t i) { return n == 1 ? (left + right) / 2 : left + float(i) * (right - left) / float(n - 1); };

    auto frame = zem::Quad::create(w_, h_, 0x000000);
    frame->setAlpha(0.25f);
    frame->setTouchable(false);
    plot_->addChild(frame);
    auto zero = stroke(left, yOf(0), right, yOf(0), K::u(3), kGrid);
    zero->setAlpha(0.6f);
    plot_->addChild(zero);
    topLabel->setText(HandText::signedMoney(hi));
    topLabel->setPosition(K::u(16), yOf(hi) - topLabel->height() / 2);
    bottomLabel->setText(HandText::signedMoney(lo));
    bottomLabel->setPosition(K::u(16), yOf(lo) - bottomLabel->height() / 2);
    topLabel->setVisible(!flat);
    bottomLabel->setVisible(!flat);
    // When zero is itself the upper or lower limit, the label there already names it, and a second
    // one would cover it.
    if (hi != 0 && lo != 0) {
        auto z = K::label(HandText::money(0), Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted, K::u(16), 0);
        z->setY(yOf(0) - z->height() / 2);
        plot_->addChild(z);
    }
    for (size_t i = 0; i + 1 < n; ++i)
        plot_->addChild(stroke(xOf(i), yOf(shown[i].total), xOf(i + 1), yOf(shown[i + 1].total), K::u(5), kLine));

    // One tappable point per hand; a big one larger, in the colour of its result, with its amount.
    const float touch = std::max(K::u(44), std::min(K::u(90), (right - left) / float(n)));
    for (size_t i = 0; i < n; ++i) {
        const auto& p = shown[i];
        auto dot = zem::Container::create();
        dot->setName("bankroll-point" + std::to_string(i + 1));
        // The transparent quad is what takes the touch, as the mark alone is small. Its width
        // follows the spacing of the points, held between 44 and 90 units. With many hands the
        // lower limit makes neighbouring areas overlap.
        auto area = zem::Quad::create(touch, K::u(90), 0);
        area->setAlpha(0);
        area->setPosition(-touch / 2, -K::u(45));
        dot->addChild(area);
        const float side = p.big ? K::u(22) : K::u(12);
        auto mark = zem::Quad::create(side, side, p.big ? (p.net > 0 ? kWon : kLost) : kLine);
        mark->setPosition(-side / 2, -side / 2);
        mark->setTouchable(false);
        dot->addChild(mark);
        dot->setPosition(xOf(i), yOf(p.total));
        if (p.big) {
            auto tag = K::label(HandText::signedMoney(p.net), Settings::FONT_BOLD, Settings::FONT_SIZE4a,
                                p.net > 0 ? kWon : kLost);
            tag->setTouchable(false);
            // Amounts won stand above their point and amounts lost below it.
            tag->setPosition(-tag->width() / 2, p.net > 0 ? -K::u(56) : K::u(14));
            dot->addChild(tag);
        }
        plot_->addChild(dot);
        // Has to stay in step with shown, since pick uses the dot's position as the index there.
        dots.push_back(dot);
    }
}

void BankrollGraph::pick(size_t dot) {
    // Translates the position on the graph into the index of the hand. Positions out of range are
    // ignored, and so are taps while onPick is unset.
    if (dot < shown.size() && onPick) onPick(shown[dot].hand);
}
