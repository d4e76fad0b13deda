/*
 * Recolours packed RGBA values through a row-major matrix of 4 rows by 5 columns, the fifth being
 * an offset on the 0 to 1 scale. Adjustments build a matrix and fold it into m_ through concat, so
 * they chain and their order matters; apply uses the result.
 */
#include "display/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

namespace zem {

namespace {
constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;
constexpr ColorMatrixFilter::Matrix kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}  // namespace

ColorMatrixFilter::Ptr ColorMatrixFilter::greyed() {
    auto f = std::make_shared<ColorMatrixFilter>();
    f->adjustBrightness(-0.2f);
    f->adjustSaturation(-1);
    return f;
}

void ColorMatrixFilter::reset() { m_ = kIdentity; }

// Exact float comparison: adjustments that cancel out may still leave rounding residue and count
// as a change.
bool ColorMatrixFilter::isIdentity() const { return m_ == kIdentity; }

ColorMatrixFilter::Matrix ColorMatrixFilter::compose(const Matrix& outer, const Matrix& inner) {
    Matrix r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            float v = 0;
            // Inner's implied fifth row is 0 0 0 0 1, so outer's own offset enters only in column
            // 4.
            for (int k = 0; k < 4; ++k) v += outer[row * 5 + k] * inner[k * 5 + col];
            if (col == 4) v += outer[row * 5 + 4];
            r[row * 5 + col] = v;
        }
    }
    return r;
}

ColorMatrixFilter& ColorMatrixFilter::concat(const Matrix& m) {
    // The new matrix is the outer one, acting after those already held, with no clamping in
    // between.
    m_ = compose(m, m_);
    return *this;
}

ColorMatrixFilter& ColorMatrixFilter::adjustBrightness(float v) {
    return concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::adjustSaturation(float v) {
    // With v = -1, s is 0 and each colour row becomes the luma weights, giving grey; v = 0 gives
    // the identity.
    float s = v + 1, i = 1 - s;
    float r = i * kLumR, g = i * kLumG, b = i * kLumB;
    return concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::adjustContrast(float v) {
    // The offset keeps 0.5 fixed: v = 1 gives s = 2 and o = -0.5, so 0.75 becomes 1.
    float s = v + 1, o = 0.5f * (1 - s);
    return concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::tint(uint32_t rgb, float amount) {
    float r = ((rgb >> 16) & 0xFF) / 255.0f, g = ((rgb >> 8) & 0xFF) / 255.0f, b = (rgb & 0xFF) / 255.0f;
    // Blends the pixel with its luma times the tint colour; amount 1 keeps only the tinted luma.
    float q = 1 - amount, ra = amount * r, ga = amount * g, ba = amount * b;
    return concat({q + ra * kLumR,
                   ra * kLumG,
                   ra * kLumB,
                   0,
                   0,
                   ga * kLumR,
                   q + ga * kLumG,
                   ga * kLumB,
                   0,
                   0,
                   ba * kLumR,
                   ba * kLumG,
                   q + ba * kLumB,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0});
}

ColorMatrixFilter& ColorMatrixFilter::invert() {
    return concat({-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0});
}

uint32_t ColorMatrixFilter::apply(uint32_t rgba) const {
    float in[4] = {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                   (rgba & 0xFF) / 255.0f};
    uint32_t out = 0;
    for (int row = 0; row < 4; ++row) {
        float v = m_[row * 5 + 4];
        for (int k = 0; k < 4; ++k) v += m_[row * 5 + k] * in[k];
        // Clamped here so the channel fits its byte; red, shifted in first, ends up on top.
        out = (out << 8) | uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    return out;
}

}  // namespace zem
