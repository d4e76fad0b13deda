#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "display/Image.h"
#include "display/TextFormat.h"
#include "display/Texture.h"
#include "q/QButton.h"
#include "q/QLabel.h"
#include "scenes/popups/PopupPictures.h"

// The small building blocks the popups share: sizes in design units, labels in the app's
// fonts, the coloured buttons and images by texture name.
class PopupKit {
public:
    // A length of the 2048 design in stage units.
    static float u(double designUnits);
    static zem::TextFormat format(const std::string& font, double size, uint32_t colour = 0xFFFFFF,
                                  zem::TextAlign align = zem::TextAlign::Left);
    // A one-line label (auto width) at a position.
    static QLabel::Ptr label(const std::string& text, const std::string& font, double size, uint32_t colour,
                             float x = 0, float y = 0);
    // A label of a fixed width with the given alignment.
    static QLabel::Ptr boxLabel(const std::string& text, const std::string& font, double size, uint32_t colour,
                                float width, zem::TextAlign align, float x = 0, float y = 0);
    // An image of the art set; an empty image when the texture is missing.
    static zem::Image::Ptr image(const std::string& name);
    // The shared buttons: green (BUY, SUBMIT...), small red, Facebook and daily-bonus styles.
    static QButton::Ptr green(const std::string& text, double designWidth = 350);
    static QButton::Ptr smallRed(const std::string& text, double designWidth = 240);
    static QButton::Ptr facebook(const std::string& text, double designWidth = 670);
    static QButton::Ptr daily(const std::string& text, double designWidth = 670);
    // A button made of a texture only (tab icons).
    static QButton::Ptr iconButton(const std::string& texture);
    // The text with "[BR]" and newlines kept as they are; the language text of a key.
    static std::string text(const std::string& key);
    // Whether a language key has a non-empty text.
    static bool hasText(const std::string& key);
    // Run-time pictures (items, achievements, avatars): Settings' loaders unless another source
    // is in use (tests and screenshots serve pictures by name). usePictures(nullptr) goes back to
    // Settings'; the caller keeps its source alive while it is in use.
    using Picture = PopupPictures::Picture;
    static PopupPictures& pictures();
    static void usePictures(PopupPictures* source);
    // The address of the art set's default avatar picture, for entries that bring none.
    static std::string defaultAvatar();
    // Colours of the popups.
    static constexpr uint32_t kGold = 0xF3D9A4;
    static constexpr uint32_t kCream = 0xFFF4DC;
    static constexpr uint32_t kMuted = 0xC8B48C;
};
