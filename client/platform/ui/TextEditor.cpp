/*
 * Edits text held in an EditBuffer and shows it through a clipped TextField with a caret, a
 * selection layer and a prompt. Key, text and touch handlers change the buffer and then call
 * edited, which refreshes the view and dispatches CHANGE if the text changed. updateView rebuilds
 * what is shown from the buffer, the password flag and the pending composition, and scrolls to the
 * caret. Buffer offsets and displayed offsets can differ, so toDisplay and fromDisplay must stand
 * between the buffer and the field. Focus starts and ends the stage listeners that blink the caret
 * and notice presses elsewhere.
 */
#include "ui/TextEditor.h"

#include <cmath>

#include "display/Application.h"
#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/UiEvents.h"

namespace zem {

namespace {
const char* kBullet = "\xE2\x80\xA2";  // one per character of a password
// Must equal the byte length of kBullet, since password offsets are multiplied and divided by it.
constexpr size_t kBulletBytes = 3;
constexpr uint32_t kSelectionColor = 0x3399FF;

// The function-local static is built on first use, so it is ready even if called during static
// initialization. All editors share it.
std::function<std::string()>& clipboardGet() {
    static std::function<std::string()> f = [] { return Clipboard::text(); };
    return f;
}
std::function<void(const std::string&)>& clipboardSet() {
    static std::function<void(const std::string&)> f = [](const std::string& t) { Clipboard::setText(t); };
    return f;
}
}  // namespace

// Replaces both functions for all editors. Neither may be empty, as calling an empty std::function
// throws.
void TextEditor::setClipboard(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    clipboardGet() = std::move(get);
    clipboardSet() = std::move(set);
}

TextEditor::TextEditor(bool multiline, float width, float height) : buffer_(multiline), w_(width), h_(height) {
    clip_ = Container::create();
    selectionLayer_ = Container::create();
    TextFormat f;
    f.color = 0x000000;
    f.size = 14;
    field_ = TextField::create(0, 0, "", f);
    TextFormat pf = f;
    pf.color = 0x888888;
    promptField_ = TextField::create(0, 0, "", pf);
    caret_ = Quad::create(1, f.size, f.color);
    for (auto* tf : {&field_, &promptField_}) {
        (*tf)->setTouchable(false);
        (*tf)->setWordWrap(multiline);
        (*tf)->setAutoSize(multiline ? AutoSize::Vertical : AutoSize::Both);
    }
    caret_->setTouchable(false);
    caret_->setVisible(false);
    selectionLayer_->setTouchable(false);
    // Child order is drawing order: the selection lies under the text and the caret on top.
    clip_->addChild(selectionLayer_);
    clip_->addChild(promptField_);
    clip_->addChild(field_);
    clip_->addChild(caret_);
    clip_->setTouchable(false);
    addChild(clip_);
    setTouchGroup(true);
    setAcceptsTextInput(true);
    on(DisplayEvents::TOUCH, [this](Event& e) { onTouch(e); });
    on(DisplayEvents::KEY_DOWN, [this](Event& e) { onKey(e); });
    on(DisplayEvents::TEXT_INPUT, [this](Event& e) { onText(e); });
    on(DisplayEvents::TEXT_EDITING, [this](Event& e) { onComposition(e); });
    on(DisplayEvents::FOCUS_IN, [this](Event&) { onFocusIn(); });
    on(DisplayEvents::FOCUS_OUT, [this](Event&) { onFocusOut(); });
    // Taken off the stage while editing: the editing ends here too.
    on(DisplayEvents::REMOVED_FROM_STAGE, [this](Event&) {
        if (focused_) onFocusOut();
    });
    layout();
}

TextEditor::~TextEditor() = default;

// Both stage listeners capture a raw this, so they are released here and must not outlive the
// editor.
void TextEditor::onDispose() {
    stageTouch_.reset();
    stageFrame_.reset();
}

// Drops a pending composition so that it is not shown inside the new text. CHANGE is not
// dispatched from here, unlike for edits by the user.
void TextEditor::setText(std::string t) {
    buffer_.setText(t);
    composition_.clear();
    updateView();
}

void TextEditor::setPrompt(std::string p) {
    promptField_->setText(std::move(p));
    updateView();
}

void TextEditor::setDisplayAsPassword(bool on) {
    password_ = on;
    updateView();
}

void TextEditor::setMaxChars(size_t n) {
    buffer_.setMaxChars(n);
    updateView();
}

// Top alignment is forced because updateView works out the vertical offset itself. The prompt
// takes the font, size and weight but keeps its own color. The fields of f are read before it is
// moved into field_.
void TextEditor::setTextFormat(TextFormat f) {
    f.verticalAlign = VerticalAlign::Top;
    caret_->setColor(f.color);
    TextFormat pf = promptField_->format();
    pf.font = f.font;
    pf.size = f.size;
    pf.bold = f.bold;
    promptField_->setFormat(pf);
    field_->setFormat(std::move(f));
    updateView();
}

void TextEditor::setPaddings(float left, float right, float top, float bottom) {
    padL_ = left;
    padR_ = right;
    padT_ = top;
    padB_ = bottom;
    layout();
}

void TextEditor::setBackgroundSkin(DisplayObject::Ptr skin) {
    if (background_) removeChild(background_.get());
    background_ = std::move(skin);
    if (background_) {
        background_->setTouchable(false);
        // The skin supplies a dimension just where the editor has none yet; otherwise layout
        // stretches the skin to the editor.
        if (w_ <= 0) w_ = background_->width();
        if (h_ <= 0) h_ = background_->height();
        addChildAt(background_, 0);
    }
    layout();
}

void TextEditor::setSize(float w, float h) {
    w_ = w;
    h_ = h;
    layout();
}

// Sets the clip to the area inside the paddings, never below zero size. Only a multi-line field
// gets a width, since it wraps there; a single line grows with its text and is scrolled sideways
// instead.
void TextEditor::layout() {
    if (background_ && w_ > 0 && h_ > 0) {
        background_->setWidth(w_);
        background_->setHeight(h_);
    }
    float vw = std::max(0.0f, w_ - padL_ - padR_), vh = std::max(0.0f, h_ - padT_ - padB_);
    clip_->setPosition(padL_, padT_);
    clip_->setClipRect(Rect{0, 0, vw, vh});
    if (multiline()) {
        field_->setWidth(vw);
        promptField_->setWidth(vw);
    }
    updateView();
}

// Does nothing off the stage. shared_from_this needs the editor to be owned by a shared_ptr.
void TextEditor::setFocus() {
    if (auto* s = stage()) s->setFocus(shared_from_this());
}

void TextEditor::selectRange(size_t anchor, size_t caret) {
    buffer_.select(anchor, caret);
    updateView();
}

void TextEditor::selectAll() {
    buffer_.selectAll();
    updateView();
}

// The composition is inserted at the caret without entering the buffer: "abcd" with the caret at 2
// and composition "xy" shows as "abxycd". In a password each character before the caret counts as
// three bytes, and the composition itself stays readable.
std::string TextEditor::displayText() const {
    std::string shown;
    if (password_) {
        for (size_t i = 0, n = EditBuffer::length(buffer_.text()); i < n; ++i) shown += kBullet;
    } else {
        shown = buffer_.text();
    }
    if (!composition_.empty()) {
        size_t at = password_
                        ? EditBuffer::length(std::string_view(buffer_.text()).substr(0, buffer_.caret())) * kBulletBytes
                        : buffer_.caret();
        shown.insert(at, composition_);
    }
    return shown;
}

// Maps a buffer offset to a displayed one. With "abcd", the caret at 2 and composition "xy", 3
// becomes 5, while 2 stays 2 because the caret offset maps to the front of the composition.
size_t TextEditor::toDisplay(size_t textIndex) const {
    size_t d = password_ ? EditBuffer::length(std::string_view(buffer_.text()).substr(0, textIndex)) * kBulletBytes
                         : textIndex;
    if (!composition_.empty() && textIndex > buffer_.caret()) d += composition_.size();
    return d;
}

// The reverse of toDisplay. In the same example 5 becomes 3, and 3, which lies inside the
// composition, falls back to the caret at 2. The composition must be taken out before dividing by
// the bullet size, as its bytes are not bullets.
size_t TextEditor::fromDisplay(size_t d) const {
    if (!composition_.empty()) {
        size_t at = toDisplay(buffer_.caret());
        if (d >= at + composition_.size()) d -= composition_.size();
        else if (d > at) d = at;
    }
    if (password_) return EditBuffer::offsetOf(buffer_.text(), d / kBulletBytes);
    return d;
}

size_t TextEditor::indexAt(Point local) const {
    Point p{local.x - clip_->x() - field_->x(), local.y - clip_->y() - field_->y()};
    if (displayText().empty()) return 0;
    // A negative index is raised to 0 before the cast, which would otherwise wrap it to a huge
    // size_t.
    return fromDisplay(static_cast<size_t>(std::max(0, field_->indexAtPoint(p))));
}

// Must run after any change to the text, caret, format or size, because caret, scroll and
// selection positions are all derived here from the field's fresh layout.
void TextEditor::updateView() {
    std::string shown = displayText();
    field_->setText(shown);
    promptField_->setVisible(shown.empty());
    float vw = std::max(0.0f, w_ - padL_ - padR_), vh = std::max(0.0f, h_ - padT_ - padB_);

    size_t caretAt = toDisplay(buffer_.caret());
    // The input method's cursor counts characters, so it is converted to bytes within the
    // composition.
    if (!composition_.empty())
        caretAt += EditBuffer::offsetOf(composition_, static_cast<size_t>(std::max(0, compositionCursor_)));
    Rect r = field_->caretRect(static_cast<int>(caretAt));
    float lineH = r.height > 0 ? r.height : field_->format().size * 1.3f;

    float offsetY;
    if (multiline()) {
        // Scrolls just far enough: in a view 60 high, a line at 80 of height 20 gives scrollY_ 40.
        // The top check comes second, so a line taller than the view shows its top.
        if (r.y + lineH - scrollY_ > vh) scrollY_ = r.y + lineH - vh;
        if (r.y - scrollY_ < 0) scrollY_ = r.y;
        offsetY = -scrollY_;
    } else {
        float textW = field_->textBounds().width;
        if (textW <= vw) scrollX_ = 0;
        // Leaves one pixel for the caret: with a view 100 wide and the caret at 130, scrollX_
        // becomes 31 and the caret lands at 99.
        if (r.x - scrollX_ > vw - 1) scrollX_ = r.x - vw + 1;
        if (r.x - scrollX_ < 0) scrollX_ = r.x;
        offsetY = (vh - lineH) / 2;
    }
    field_->setPosition(-scrollX_, offsetY);
    promptField_->setPosition(0, multiline() ? 0 : offsetY);
    caret_->setSize(std::max(1.0f, field_->format().size / 14), lineH);
    caret_->setPosition(field_->x() + r.x, field_->y() + r.y);
    // Shown for the first half of each second: blink_ 1.3 shows the caret, 1.7 hides it.
    caret_->setVisible(focused_ && editable_ && std::fmod(blink_, 1.0) < 0.5);

    selectionLayer_->removeChildren(0, -1, true);
    if (focused_)
        for (const Rect& s : selectionRects()) {
            auto q = Quad::create(s.width, s.height, kSelectionColor);
            q->setAlpha(0.4f);
            // selectionRects answers in the editor's coordinates, while this layer lies inside the
            // clip.
            q->setPosition(s.x - clip_->x(), s.y - clip_->y());
            selectionLayer_->addChild(q);
        }
}

// A selection on one line gives one rectangle. Over several lines it gives the first line from the
// start point to the right edge, a block for full lines between, and the last line up to the end
// point. With 20-pixel lines starting at 0 and ending at 40, the block covers 20 to 40; for
// adjacent lines there is none.
std::vector<Rect> TextEditor::selectionRects() const {
    std::vector<Rect> out;
    if (!buffer_.hasSelection()) return out;
    Rect a = field_->caretRect(static_cast<int>(toDisplay(buffer_.selectionStart())));
    Rect b = field_->caretRect(static_cast<int>(toDisplay(buffer_.selectionEnd())));
    float ox = clip_->x() + field_->x(), oy = clip_->y() + field_->y();
    if (std::fabs(a.y - b.y) < 1) {
        out.push_back({ox + a.x, oy + a.y, b.x - a.x, a.height});
        return out;
    }
    float right = std::max(field_->textBounds().right(), std::max(a.x, b.x));
    out.push_back({ox + a.x, oy + a.y, right - a.x, a.height});
    if (b.y > a.y + a.height + 0.5f) out.push_back({ox, oy + a.y + a.height, right, b.y - (a.y + a.height)});
    out.push_back({ox, oy + b.y, b.x, b.height});
    return out;
}

// Restarting the blink keeps the caret visible while typing or moving. CHANGE comes last, so
// listeners find the view up to date.
void TextEditor::edited(bool changed) {
    blink_ = 0;
    updateView();
    if (changed) dispatch(UiEvents::CHANGE);
}

// Aims at the middle of the neighboring line: from a line at 40 of height 20, up probes y 30 and
// down probes y 70. Past the first or last line the caret goes to the start or end of the text.
// The column is taken afresh from the caret's x on each move.
void TextEditor::verticalMove(int direction, bool extend) {
    Rect r = field_->caretRect(static_cast<int>(toDisplay(buffer_.caret())));
    float y = direction < 0 ? r.y - r.height / 2 : r.y + r.height * 1.5f;
    if (y < 0) return buffer_.setCaret(0, extend);
    if (y > field_->textBounds().bottom()) return buffer_.setCaret(buffer_.text().size(), extend);
    buffer_.setCaret(fromDisplay(static_cast<size_t>(field_->indexAtPoint({r.x, y}))), extend);
}

void TextEditor::lineEdge(bool end, bool extend) {
    if (!multiline()) return end ? buffer_.end(extend) : buffer_.home(extend);
    // The visual line, which word wrap may have cut inside a paragraph.
    Rect r = field_->caretRect(static_cast<int>(toDisplay(buffer_.caret())));
    float y = r.y + r.height / 2;
    // An x far outside the text makes the field pick the first or last position on that line.
    size_t at = fromDisplay(static_cast<size_t>(field_->indexAtPoint({end ? 1e6f : -1e6f, y})));
    buffer_.setCaret(at, extend);
}

// Keys left unhandled return early and keep propagating; handled ones stop here and refresh the
// view, even if a read-only editor leaves the text alone.
void TextEditor::onKey(Event& e) {
    const KeyboardEvent* k = KeyboardEvent::from(e);
    if (!k || !focused_) return;
    bool shift = k->shiftKey(), ctrl = k->ctrlKey();
    bool changed = false, handled = true;
    switch (k->key()) {
        case Key::Left: buffer_.left(shift, ctrl); break;
        case Key::Right: buffer_.right(shift, ctrl); break;
        case Key::Up:
            if (multiline()) verticalMove(-1, shift);
            else buffer_.home(shift);
            break;
        case Key::Down:
            if (multiline()) verticalMove(1, shift);
            else buffer_.end(shift);
            break;
        case Key::Home:
            if (ctrl) buffer_.setCaret(0, shift);
            else lineEdge(false, shift);
            break;
        case Key::End:
            if (ctrl) buffer_.setCaret(buffer_.text().size(), shift);
            else lineEdge(true, shift);
            break;
        case Key::Backspace: changed = editable_ && buffer_.backspace(ctrl); break;
        case Key::Delete: changed = editable_ && buffer_.deleteForward(ctrl); break;
        case Key::Enter:
            if (multiline() && !ctrl) {
                changed = editable_ && buffer_.insert("\n");
            } else {
                // The view is refreshed before ENTER, and the return keeps this method from
                // touching the editor after listeners have run.
                edited(false);
                e.stopPropagation();
                dispatch(UiEvents::ENTER);
                return;
            }
            break;
        case Key::Tab: {
            // The next field is held weakly, so it may be gone or off the stage; Tab then passes
            // on as unhandled.
            auto next = nextFocus_.lock();
            if (next && next->stage()) {
                e.stopPropagation();
                next->setFocus();
                return;
            }
            handled = false;
            break;
        }
        case Key::A:
            if (ctrl) buffer_.selectAll();
            else handled = false;
            break;
        case Key::C:
            if (ctrl && !password_ && buffer_.hasSelection()) clipboardSet()(buffer_.selectedText());
            // Ctrl+C is consumed even with nothing to copy or in a password, whose text is never
            // put on the clipboard here.
            handled = ctrl;
            break;
        case Key::X:
            if (ctrl && !password_ && editable_ && buffer_.hasSelection()) {
                // The text must be read before backspace changes the buffer.
                clipboardSet()(buffer_.selectedText());
                changed = buffer_.backspace();
            }
            handled = ctrl;
            break;
        case Key::V:
            if (ctrl && editable_) changed = buffer_.insert(clipboardGet()());
            handled = ctrl;
            break;
        default: handled = false; break;
    }
    if (!handled) return;
    e.stopPropagation();
    edited(changed);
}

void TextEditor::onText(Event& e) {
    const TextInputEvent* t = TextInputEvent::from(e);
    if (!t || !focused_ || !editable_) return;
    e.stopPropagation();
    // The committed text takes the place of the composition, which must be gone before edited
    // redraws.
    composition_.clear();
    edited(buffer_.insert(t->text()));
}

// Stores unfinished input for display only; the buffer stays unchanged and no CHANGE is sent until
// onText receives the final text.
void TextEditor::onComposition(Event& e) {
    const TextInputEvent* t = TextInputEvent::from(e);
    if (!t || !focused_ || !editable_) return;
    composition_ = t->text();
    compositionCursor_ = t->start();
    updateView();
}

void TextEditor::onTouch(Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    const Touch* t = te ? te->getTouch(this) : nullptr;
    // The text cursor while the pointer is over the field.
    if (Stage* s = stage(); s && te) s->setCursor(t && t->phase != TouchPhase::Ended ? Cursor::IBeam : Cursor::Arrow);
    if (!t) return;
    Point p = t->getLocation(this);
    if (t->phase == TouchPhase::Began) {
        if (!focused_) setFocus();
        size_t at = indexAt(p);
        if (t->tapCount >= 3) buffer_.selectAll();
        else if (t->tapCount == 2) buffer_.selectWord(at);
        else buffer_.setCaret(at, te->shiftKey());
        // One tap places the caret, or extends the selection with Shift; two select a word and
        // three select everything. Dragging extends only after a single tap, so it does not undo a
        // word selection.
        edited(false);
    } else if (t->phase == TouchPhase::Moved && focused_ && t->tapCount < 2) {
        buffer_.setCaret(indexAt(p), true);
        edited(false);
    }
}

void TextEditor::onFocusIn() {
    focused_ = true;
    blink_ = 0;
    if (Stage* s = stage()) {
        // A press anywhere else on the stage ends the editing.
        stageTouch_ = s->addEventListener(DisplayEvents::TOUCH, [this](Event& e) {
            const TouchEvent* te = TouchEvent::from(e);
            if (!te || !focused_) return;
            for (const Touch& t : te->touches())
                if (t.phase == TouchPhase::Began && !t.isTouching(this)) {
                    // The focus is checked first so that a field which has already taken it does
                    // not lose it.
                    if (Stage* st = stage(); st && st->focus().get() == this) st->setFocus(nullptr);
                    return;
                }
        });
        stageFrame_ = s->addEventListener(DisplayEvents::ENTER_FRAME, [this](Event& e) {
            if (const EnterFrameEvent* f = EnterFrameEvent::from(e)) {
                blink_ += f->passedTime();
                // Toggles just the caret, sparing a new text layout on each frame.
                caret_->setVisible(focused_ && editable_ && std::fmod(blink_, 1.0) < 0.5);
            }
        });
    }
    updateView();
}

// An unfinished composition is discarded, not inserted. The final updateView hides the caret and
// the selection, while the buffer keeps its selected range.
void TextEditor::onFocusOut() {
    focused_ = false;
    composition_.clear();
    stageTouch_.reset();
    stageFrame_.reset();
    updateView();
}

// Uses the set size, not the children, so long or scrolled text does not enlarge the bounds.
Rect TextEditor::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect({0, 0, w_, h_});
}

// The whole rectangle, paddings included, answers as the editor, so a press beside the text still
// reaches onTouch.
DisplayObject* TextEditor::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

}  // namespace zem
