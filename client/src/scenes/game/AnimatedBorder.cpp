/*
 * Turns a frame count into the visible lengths of five clips, each holding its own copy of the
 * whole frame image. The constructor leaves the border hidden, and onUpdate() does nothing until
 * reset() shows it. From then on onUpdate() advances the counter, turns it into a share of the
 * turn and gives setPiece() the length of the piece whose phase covers that share.
 */
#include "scenes/game/AnimatedBorder.h"

#include <limits>

#include "scenes/game/TableKit.h"

using namespace table;

namespace {
struct Phase {
    double from, to;
};
// The top edge is split at its centre, so its halves get an eighth of the turn each and the other
// edges a quarter.
constexpr Phase kPhases[AnimatedBorder::kPieces] = {
    {0, 0.125}, {0.125, 0.375}, {0.375, 0.625}, {0.625, 0.875}, {0.875, 1}};
}  // namespace

AnimatedBorder::AnimatedBorder() : widthCut(u(23)), heightCut(u(23)) {
    setTouchable(false);
    setVisible(false);
    auto t = tex("frame-user-time");
    w_ = t ? t->width() : u(244);
    h_ = t ? t->height() : u(324);
    for (int i = 0; i < kPieces; ++i) {
        auto clip = zem::Container::create();
        auto img = zem::Image::create(t);
        img->setTouchable(false);
        clip->addChild(img);
        clip->setVisible(false);
        clip->setTouchable(false);
        pieces_[i] = clip;
        addChild(clip);
    }
}

bool AnimatedBorder::pieceVisible(int piece) const { return visible() && pieces_[piece]->visible(); }

void AnimatedBorder::reset(int32_t frames) {
    maxTimer = frames;
    setVisible(true);
    for (int i = 0; i < kPieces; ++i) {
        pieces_[i]->setVisible(false);
        lengths_[i] = 0;
    }
    counter = 0;
}

void AnimatedBorder::setPiece(int piece, float len) {
    lengths_[piece] = len;
    zem::Rect r{};
    switch (piece) {
        case 0: r = {w_ / 2, 0, len, heightCut}; break;                            // top, right half
        case 1: r = {w_ - widthCut, heightCut, widthCut, len}; break;              // right edge, downwards
        // The left end moves back as the length grows, which keeps the right end fixed at the
        // corner.
        case 2: r = {w_ - widthCut - len, h_ - heightCut, len, heightCut}; break;  // bottom, leftwards
        case 3: r = {0, h_ - heightCut - len, widthCut, len}; break;               // left edge, upwards
        default: r = {0, 0, len, heightCut}; break;                                // top, left half
    }
    pieces_[piece]->setClipRect(r);
    pieces_[piece]->setVisible(true);
}

void AnimatedBorder::onUpdate() {
    if (!visible()) return;
    // Stops one past maxTimer: progress is then above 1, outside the last phase, and the drawn
    // lengths stay.
    if (counter <= maxTimer) ++counter;
    // A turn of zero frames gives infinity, past each phase, so no piece is drawn.
    const double progress =
        maxTimer == 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(counter) / maxTimer;
    const float full[kPieces] = {w_ / 2, h_ - heightCut, w_ - widthCut, h_ - heightCut, w_ / 2};
    for (int i = 0; i < kPieces; ++i) {
        const Phase& p = kPhases[i];
        if (progress < p.from || progress > p.to) continue;
        // At frame 150 of 600 progress is 0.25, halfway through 0.125 to 0.375, so the right edge
        // is drawn to half its length.
        setPiece(i, static_cast<float>((progress - p.from) / (p.to - p.from) * full[i]));
    }
}
