#pragma once
#include <memory>
#include <string>

#include "audio/Audio.h"

#include "display/Image.h"
#include "display/TextField.h"
#include "display/ThreeSliceImage.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"

// Small helpers shared by the table's widgets: design units to the art set's units, textures
// by name, labels in the app's faces, tweens and sounds of the table group.
namespace table {

// A length of the 2048-unit design in the units of the loaded art set.
inline float u(double designUnits) { return static_cast<float>(designUnits * Q::assetsScaleFactor); }

inline zem::Texture::Ptr tex(const std::string& name) { return Q::getTexture(name); }

// An image of a named texture; an empty image when the art set lacks it.
std::shared_ptr<zem::Image> image(const std::string& textureName);

// A label of the given face ("OpenSans", "OpenSansBold"), size in design units and colour.
std::shared_ptr<zem::TextField> label(float width, float height, const std::string& font, double size, uint32_t colour,
                                      zem::TextAlign align = zem::TextAlign::Center);

// Shows text on one line of the field: as it is when it fits, else in a smaller size down to
// minScale of the format's size, else at that size cut short with an ellipsis. The format's own
// size stays the base for the next text.
void fitOneLine(zem::TextField& field, const std::string& text, float baseSize, float minScale = 0.75f,
                const std::string& keptTail = {});

// Tween of a display object over nominal seconds (100 tween ticks each).
std::shared_ptr<QTween> tween(const std::shared_ptr<zem::DisplayObject>& target, double seconds, QTweenOptions options);

// Plays a sound of the table group while sound effects are on.
std::shared_ptr<zem::SoundChannel> sound(const std::string& name);

// Degrees to the display list's radians.
inline float deg(double degrees) { return static_cast<float>(degrees * 3.14159265358979323846 / 180.0); }

inline constexpr uint32_t kGold = 0xF2C14E;
inline constexpr uint32_t kPaleGold = 0xF3DFA2;
inline constexpr uint32_t kDarkBrown = 0x3B2412;
inline constexpr uint32_t kCream = 0xFFF3DC;

}  // namespace table
