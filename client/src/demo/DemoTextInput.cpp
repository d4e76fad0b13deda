/*
 * Keeps typed text and text still being composed as two strings and redraws a single field from
 * them. Events for touch, keys, text and focus change the strings or the focus, and each path ends
 * in refresh, which works out colour, content and caret position afresh. A repeating juggler call
 * blinks the caret while the entry has the stage's focus. Instances that should react to input
 * must come from the factory, since the constructor adds no listeners.
 */
#include "demo/DemoTextInput.h"

#include "display/Application.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"

namespace zem::demo {

namespace {
// Drops the last UTF-8 character.
void popCharacter(std::string& s) {
    // Bytes of the form 10xxxxxx continue a character, so popping goes on until its first byte is
    // gone. For the bytes 61 C3 A9 it drops A9, then C3, and leaves 61. An empty string stays
    // empty.
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

DemoTextInput::DemoTextInput(const TextureAtlas& atlas, float width) {
    bk_ = NineSliceImage::create(atlas.texture("field"), Rect{16, 16, 32, 16});
    bk_->setSize(width, 48);
    addChild(bk_);
    TextFormat f;
    f.font = "OpenSans";
    f.size = 22;
    f.color = 0x333333;
    f.verticalAlign = VerticalAlign::Center;
    // The text is inset by 14 px on both sides, hence 28 less than the skin's width.
    field_ = TextField::create(width - 28, 48, "", f);
    field_->setWordWrap(false);
    field_->setX(14);
    addChild(field_);
    caret_ = Quad::create(2, 26, 0x222222);
    // Centres the 26 px caret in the 48 px height: (48 - 26) / 2 = 11.
    caret_->setY(11);
    caret_->setVisible(false);
    addChild(caret_);
    setUseHandCursor(false);
    setAcceptsTextInput(true);
    refresh();
}

std::shared_ptr<DemoTextInput> DemoTextInput::create(const TextureAtlas& atlas, float width, Juggler& juggler) {
    auto in = std::make_shared<DemoTextInput>(atlas, width);
    // The entry owns its subscriptions and the blink handle, so the callbacks hold it weakly and
    // do nothing once it is gone.
    std::weak_ptr<DemoTextInput> w = in;
    in->subs_ += in->addEventListener(DisplayEvents::TOUCH, [w](Event& e) {
        auto self = w.lock();
        const auto* te = TouchEvent::from(e);
        if (!self || !te) return;
        if (const Touch* t = te->getTouch(self.get(), TouchPhase::Began)) {
            (void)t;
            if (auto* st = self->stage()) st->setFocus(self);
        }
        if (auto* st = self->stage(); st && te->getTouch(self.get(), TouchPhase::Hover)) st->setCursor(Cursor::IBeam);
    });
    in->subs_ += in->addEventListener(DisplayEvents::KEY_DOWN, [w](Event& e) {
        if (auto self = w.lock()) self->onKey(e);
    });
    in->subs_ += in->addEventListener(DisplayEvents::TEXT_INPUT, [w](Event& e) {
        auto self = w.lock();
        if (const auto* ti = TextInputEvent::from(e); self && ti) {
            // The committed text replaces the composition, which is cleared first so that it
            // doesn't show twice.
            self->composing_.clear();
            self->text_ += ti->text();
            self->refresh();
        }
    });
    in->subs_ += in->addEventListener(DisplayEvents::TEXT_EDITING, [w](Event& e) {
        auto self = w.lock();
        if (const auto* ti = TextInputEvent::from(e); self && ti) {
            // Assigned, not appended: each editing event replaces the previous composition, and
            // text_ stays untouched until the text is committed.
            self->composing_ = ti->text();
            self->refresh();
        }
    });
    in->subs_ += in->addEventListener(DisplayEvents::FOCUS_IN, [w](Event&) {
        if (auto s = w.lock()) s->refresh();
    });
    in->subs_ += in->addEventListener(DisplayEvents::FOCUS_OUT, [w](Event&) {
        if (auto s = w.lock()) s->refresh();
    });
    // Flips the caret each half second, so a full blink takes one second. Without the focus it
    // stays hidden.
    in->blink_ = juggler.repeatCall(0.5, [w] {
        auto self = w.lock();
        if (!self) return;
        auto* st = self->stage();
        bool focused = st && st->focus().get() == self.get();
        self->caret_->setVisible(focused && !self->caret_->visible());
    });
    return in;
}

void DemoTextInput::setText(std::string t) {
    text_ = std::move(t);
    refresh();
}

void DemoTextInput::onKey(Event& e) {
    const auto* k = KeyboardEvent::from(e);
    if (!k) return;
    if (k->key() == Key::Backspace) {
        popCharacter(text_);
    } else if (k->key() == Key::Enter) {
        if (onSubmit) onSubmit(text_);
    } else if (k->ctrlKey() && k->key() == Key::V) {
        text_ += Clipboard::text();
    } else if (k->ctrlKey() && k->key() == Key::C) {
        Clipboard::setText(text_);
    } else {
        // Keys not handled here return before stopPropagation, so listeners further up still get
        // them, such as the one for Escape on the stage.
        return;
    }
    e.stopPropagation();
    refresh();
}

void DemoTextInput::refresh() {
    auto* st = stage();
    bool focused = st && st->focus().get() == this;
    TextFormat f = field_->format();
    bool empty = text_.empty() && composing_.empty();
    // Grey marks the prompt, which shows only while the entry is empty and unfocused.
    f.color = empty && !focused ? 0x999999 : 0x333333;
    field_->setFormat(f);
    // Markup is on only during composition, for the underline. Typed text is then escaped, "a<b"
    // becoming "a&lt;b"; otherwise it is shown as plain text.
    field_->setIsHtml(!composing_.empty());
    if (!composing_.empty()) {
        // Text being composed by the input method shows underlined.
        auto esc = [](const std::string& s) {
            std::string o;
            for (char c : s) o += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
            return o;
        };
        field_->setText(esc(text_) + "<u>" + esc(composing_) + "</u>");
    } else {
        field_->setText(empty && !focused ? prompt_ : text_);
    }
    Rect tb = field_->textBounds();
    // Read after the new text is set. When empty, the bounds may be those of the prompt, so they
    // are ignored and the caret stands at 14 + 0 + 1 = 15.
    caret_->setX(field_->x() + (empty ? 0 : tb.right()) + 1);
    if (!focused) caret_->setVisible(false);
}

}  // namespace zem::demo
