#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace zem {

// A 4x5 colour matrix over straight-alpha RGBA in 0..1: row i gives output channel i as
// m[5i]*r + m[5i+1]*g + m[5i+2]*b + m[5i+3]*a + m[5i+4]. Adjustments compose in call order.
class ColorMatrixFilter {
public:
    using Matrix = std::array<float, 20>;
    using Ptr = std::shared_ptr<ColorMatrixFilter>;

    ColorMatrixFilter() { reset(); }
    explicit ColorMatrixFilter(const Matrix& m) : m_(m) {}
    // The grey look of busy and folded elements: brightness -0.2, saturation -1.
    static Ptr greyed();

    void reset();
    // -1 (black) .. 1 (white): adds to each colour channel.
    ColorMatrixFilter& adjustBrightness(float v);
    // -1 (grey) .. 1 (twice as colourful).
    ColorMatrixFilter& adjustSaturation(float v);
    // -1 .. 1 around mid grey.
    ColorMatrixFilter& adjustContrast(float v);
    // Blends towards the colour (0xRRGGBB) by amount, keeping the luminance.
    ColorMatrixFilter& tint(uint32_t rgb, float amount = 1.0f);
    ColorMatrixFilter& invert();
    // Applies m after the present matrix.
    ColorMatrixFilter& concat(const Matrix& m);

    const Matrix& matrix() const { return m_; }
    bool isIdentity() const;
    // Applies the matrix to one 0xRRGGBBAA colour.
    uint32_t apply(uint32_t rgba) const;
    // outer(inner(x)): inner first.
    static Matrix compose(const Matrix& outer, const Matrix& inner);

private:
    Matrix m_;
};

}  // namespace zem
