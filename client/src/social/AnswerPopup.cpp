#include "social/AnswerPopup.h"

#include <algorithm>

#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

namespace {
// A button skin of the art set, or a plain coloured one where the art is not loaded.
zem::Texture::Ptr skin(const char* name, uint32_t colour) {
    if (auto t = Q::getTexture(name)) return t;
    return zem::Texture::solid(120, 48, colour);
}

// The faces are picked by name and weight together, as in the other popups.
constexpr const char* kLight = "OpenSans";
constexpr const char* kBold = "OpenSansBold";

QLabel::Ptr centred(const std::string& text, const char* font, float size, uint32_t colour, float width) {
    auto l = std::make_shared<QLabel>(font, size, colour, text);
    l->setTextFormat(makeFormat(font, size, colour, font != std::string(kLight), zem::TextAlign::Center));
    l->setWordWrap(true);
    l->setSize(width, 0);
    return l;
}
}  // namespace

AnswerPopup::AnswerPopup(const std::string& titleText, const std::string& detailText, const std::string& yesText,
                         const std::string& noText, Answer answer)
    : QPopup(0, std::max(1.0, QPopup::DEFAULT_HEIGHT * 0.6)), answer_(std::move(answer)) {
    const float w = bk->width();
    const float h = bk->height();
    const float scale = float(Q::assetsScaleFactor > 0 ? Q::assetsScaleFactor : 0.5);

    title = centred(titleText, kBold, 46 * scale, 0xF3D9A4, w * 0.85f);
    title->setPosition(w * 0.075f, h * 0.14f);
    addChild(title);

    detail = centred(detailText, kLight, 32 * scale, 0xFFF4DC, w * 0.85f);
    detail->setPosition(w * 0.075f, h * 0.34f);
    addChild(detail);

    const float bw = w * 0.36f;
    auto yes = skin("button-big-register", 0x2E8B3AFF);
    auto no = skin("button-big-login", 0x7A4A22FF);
    const auto buttonText = makeFormat(kBold, 32 * scale, 0xFFFFFF, true, zem::TextAlign::Center);
    btnYes = std::make_shared<QButton>(bw, yes, yes, yes);
    btnYes->setTextFormat(buttonText);
    btnYes->setLabel(yesText);
    btnNo = std::make_shared<QButton>(bw, no, no, no);
    btnNo->setTextFormat(buttonText);
    btnNo->setLabel(noText);
    const float by = h * 0.62f;
    btnYes->setPosition(w * 0.5f - bw - w * 0.03f, by);
    btnNo->setPosition(w * 0.5f + w * 0.03f, by);
    addChild(btnYes);
    addChild(btnNo);
    addButton(btnYes);
    addButton(btnNo);
}

void AnswerPopup::give(bool yes) {
    if (answered_) return;
    answered_ = true;
    // Taken out first: the answer may open the next popup or drop the one who asked.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(yes);
}

void AnswerPopup::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target != btnYes && target != btnNo) return;
    choice_ = target == btnYes;
    // Kept alive across dispose: the display list may hold the last reference.
    auto self = shared_from_this();
    dispose();
}

void AnswerPopup::onDispose() {
    QPopup::onDispose();
    give(choice_.value_or(false));
}
