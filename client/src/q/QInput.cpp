#include "q/QInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "display/ThreeSliceImage.h"
#include "q/Q.h"
#include "q/QHost.h"
#include "q/QServices.h"

std::shared_ptr<zem::TextInput> QInput::parked_;
zem::TimerHandle QInput::parkTimer_;

namespace {
bool onIos() {
    if (!Q::host()) return false;
    std::string m = Q::host()->deviceMaker();
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return m.find("ios") != std::string::npos;
}
}  // namespace

QInput::QInput(float width, zem::Texture::Ptr background, float region) : zem::TextInput(width, 0), editor(this) {
    textFormat.font = "OpenSans";
    setText("");
    setPrompt("");
    zem::ThreeSliceImage::Ptr bg;
    if (background) bg = zem::ThreeSliceImage::create(background, region);
    // A width of 0 falls back to the background's width, then to the editor's.
    const float w = width != 0 ? width : (bg ? bg->width() : editorWidth());
    const float h = bg ? bg->height() : editorHeight();
    if (bg) setBackgroundSkin(bg);
    setSize(w, h);
    setPromptFormat(textFormat);
    on(zem::DisplayEvents::FOCUS_IN, [](zem::Event&) {
        if (onIos()) unpark();
    });
    on(zem::DisplayEvents::FOCUS_OUT, [](zem::Event&) {
        if (onIos()) park();
    });
}

QInput::~QInput() = default;

// A change to textFormat reaches the editor through this call; a size of 23.6 becomes 24.
void QInput::setEditorFormat() {
    zem::TextFormat f = editor->textFormat();
    f.font = textFormat.font;
    f.size = std::round(textFormat.size);
    f.color = textFormat.color;
    f.bold = textFormat.bold;
    editor->setTextFormat(f);
}

void QInput::park() {
    if (!Q::stage || parked_) return;
    // Focus that moved straight to another text field stays there.
    auto f = Q::stage->focus();
    if (f && f->acceptsTextInput()) return;
    parked_ = zem::TextInput::create(64, 64);
    parked_->setPosition(-64, -64);
    parked_->setVisible(false);
    Q::stage->addChild(parked_);
    parked_->setFocus();
    // Without a timer service the field stays until another path calls unpark().
    if (QServices::timers) parkTimer_ = QServices::timers->callLater(250, [] { unpark(); });
}

void QInput::unpark() {
    // Cancelled first, so an old timer cannot remove a field parked later.
    parkTimer_.cancel();
    if (!parked_) return;
    // parked_ is emptied before the removal, so a nested unpark() finds nothing to do.
    auto p = std::move(parked_);
    parked_ = nullptr;
    p->removeFromParent(true);
}

bool QInput::parking() { return parked_ != nullptr; }

void QInput::onDispose() {
    unpark();
    zem::TextInput::onDispose();
}

void QInput::reset() { unpark(); }
