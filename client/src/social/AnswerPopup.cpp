#include "social/AnswerPopup.h"

#include <algorithm>

#include "q/Q.h"

namespace {
// A button skin of the art set, or a plain coloured one where the art is not loaded.
zem::Texture::Ptr skin(const char* name, uint32_t colour) {
    if (auto t = Q::getTexture(name)) return t;
    return zem::Texture::solid(120, 48, colour);
}
}  // namespace

AnswerPopup::AnswerPopup(const std::string& titleText, const std::string& detailText, const std::string& yesText,
                         const std::string& noText, Answer answer)
    : QPopup(0, std::max(1.0, QPopup::DEFAULT_HEIGHT * 0.6)), answer_(std::move(answer)) {
    const float w = bk->width();
    const float h = bk->height();
    const float scale = float(Q::assetsScaleFactor > 0 ? Q::assetsScaleFactor : 0.5);

    title = std::make_shared<QLabel>("OpenSansBold", 44 * scale, 0xFFFFFF, titleText);
    title->setAlign("center");
    title->setWidth(w * 0.85f);
    title->setPosition(w * 0.075f, h * 0.14f);
    addChild(title);

    detail = std::make_shared<QLabel>("OpenSans", 32 * scale, 0xE8D9B0, detailText);
    detail->setAlign("center");
    detail->setWidth(w * 0.85f);
    detail->setPosition(w * 0.075f, h * 0.36f);
    addChild(detail);

    const float bw = w * 0.36f;
    auto yes = skin("button-big-register", 0x2E8B3AFF);
    auto no = skin("button-big-login", 0x7A4A22FF);
    btnYes = std::make_shared<QButton>(bw, yes, yes, yes);
    btnYes->setLabel(yesText);
    btnNo = std::make_shared<QButton>(bw, no, no, no);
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
