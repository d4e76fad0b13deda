#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "display/Container.h"
#include "display/Image.h"

// The turn timer: the seat's frame drawn in five clipped pieces that fill clockwise from the
// top centre as the turn's frames pass. Counts drawn frames; allocates nothing per frame.
class AnimatedBorder : public zem::Container {
public:
    using Ptr = std::shared_ptr<AnimatedBorder>;
    static constexpr int kPieces = 5;

    AnimatedBorder();

    // Restarts with the turn's length in frames and shows the frame.
    void reset(int32_t frames);
    // One frame of the turn.
    void onUpdate();
    // The drawn length of a piece (along its growth), for tests and layout.
    float pieceLength(int piece) const { return lengths_[piece]; }
    bool pieceVisible(int piece) const;

    float widthCut, heightCut;
    int32_t maxTimer = 0;
    int32_t counter = 0;
    int32_t position = -1;  // the seat it stands on

private:
    void setPiece(int piece, float length);
    std::array<std::shared_ptr<zem::Container>, kPieces> pieces_;
    std::array<float, kPieces> lengths_{};
    float w_ = 0, h_ = 0;
};
