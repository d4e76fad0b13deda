/*
 * Builds one form field: the suffix selects the background, the text format is set first, and the
 * prompt gets a copy of it that differs in colour alone.
 */
#include "scenes/login/Input.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/QsetProperties.h"

namespace {
// The field art is cream: its text is a dark brown, its prompt a muted one.
constexpr uint32_t kFieldText = 0x3A2417;
constexpr uint32_t kPrompt = 0x9A8673;
}  // namespace

Input::Input(const std::string& typeSuffix, zem::Texture::Ptr iconTexture, const QProperties& iconProperties, int kind)
    : QInput(static_cast<float>(700 * Q::assetsScaleFactor), Q::getTexture("form-field" + typeSuffix)) {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    if (kind == 1) setDisplayAsPassword(true);
    textFormat.font = Settings::FONT_LIGHT;
    textFormat.size = static_cast<float>(Settings::FONT_SIZE2a);
    textFormat.color = kFieldText;
    setEditorFormat();
    zem::TextFormat prompt = textFormat;
    prompt.color = kPrompt;
    setPromptFormat(prompt);
    // The icon starts at 30 units, so the text moves from 60 to 90 to clear it.
    const float left = iconTexture ? 90 * f : 60 * f;
    setPaddings(left, 18 * f, 20 * f, 18 * f);
    if (iconTexture) {
        icon = zem::Image::create(std::move(iconTexture));
        icon->setTouchable(false);
        // The properties may scale the icon, so they go in before its height is used for the
        // vertical centring.
        QsetProperties::setProperties(icon.get(), iconProperties);
        icon->setPosition(30 * f, (editorHeight() - icon->height()) / 2);
        addChild(icon);
    }
}
