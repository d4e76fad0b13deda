#pragma once
#include <functional>
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "events/EventDispatcher.h"
#include "ui/EditBuffer.h"

namespace zem {

class KeyboardEvent;

// An editable text field: caret, click to place it, arrows (with Ctrl by words), Home/End,
// Backspace/Delete, selection with Shift and the mouse (double click: a word), copy, cut and
// paste, text and IME composition from the platform, a masked password display, a prompt
// shown while empty, max length. It holds the keyboard while it has the stage's focus; a
// press elsewhere on the stage takes the focus away. Tab moves the focus to nextFocus when set.
// CHANGE follows every edit; ENTER follows Enter on a single line (Ctrl+Enter on several).
class TextEditor : public Container {
public:
    using Ptr = std::shared_ptr<TextEditor>;
    TextEditor(bool multiline, float width, float height);
    ~TextEditor() override;

    const std::string& text() const { return buffer_.text(); }
    void setText(std::string t);
    const std::string& prompt() const { return promptField_->text(); }
    void setPrompt(std::string p);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    size_t maxChars() const { return buffer_.maxChars(); }
    void setMaxChars(size_t n);
    bool isEditable() const { return editable_; }
    void setIsEditable(bool on) { editable_ = on; }
    bool multiline() const { return buffer_.multiline(); }

    void setTextFormat(TextFormat f);
    const TextFormat& textFormat() const { return field_->format(); }
    void setPromptFormat(TextFormat f) { promptField_->setFormat(std::move(f)); }
    void setPaddings(float left, float right, float top, float bottom);
    void setBackgroundSkin(DisplayObject::Ptr skin);
    const DisplayObject::Ptr& backgroundSkin() const { return background_; }
    void setSize(float w, float h);
    float editorWidth() const { return w_; }
    float editorHeight() const { return h_; }

    // Takes the stage's keyboard focus (when on a stage).
    void setFocus();
    bool hasFocus() const { return focused_; }
    void setNextFocus(const std::shared_ptr<TextEditor>& next) { nextFocus_ = next; }

    size_t caretIndex() const { return buffer_.caret(); }
    size_t selectionStart() const { return buffer_.selectionStart(); }
    size_t selectionEnd() const { return buffer_.selectionEnd(); }
    void selectRange(size_t anchor, size_t caret);
    void selectAll();
    const EditBuffer& buffer() const { return buffer_; }

    // What the field shows (bullets for a password, the composition inline).
    std::string displayText() const;
    const TextField::Ptr& textField() const { return field_; }
    const Quad::Ptr& caret() const { return caret_; }
    // The selection highlight rectangles in the editor's space.
    std::vector<Rect> selectionRects() const;

    // The clipboard (SDL's by default; tests put their own).
    static void setClipboard(std::function<std::string()> get, std::function<void(const std::string&)> set);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

protected:
    void onDispose() override;

private:
    void onTouch(Event& e);
    void onKey(Event& e);
    void onText(Event& e);
    void onComposition(Event& e);
    void onFocusIn();
    void onFocusOut();
    void edited(bool changed);
    void updateView();
    void layout();
    size_t toDisplay(size_t textIndex) const;
    size_t fromDisplay(size_t displayIndex) const;
    size_t indexAt(Point editorLocal) const;
    void verticalMove(int direction, bool extend);
    void lineEdge(bool end, bool extend);

    EditBuffer buffer_;
    TextField::Ptr field_, promptField_;
    Container::Ptr clip_;
    Container::Ptr selectionLayer_;
    Quad::Ptr caret_;
    DisplayObject::Ptr background_;
    std::string composition_;
    int compositionCursor_ = 0;
    bool password_ = false, editable_ = true, focused_ = false;
    float w_, h_;
    float padL_ = 4, padR_ = 4, padT_ = 2, padB_ = 2;
    float scrollX_ = 0, scrollY_ = 0;
    double blink_ = 0;
    std::weak_ptr<TextEditor> nextFocus_;
    Subscription stageTouch_, stageFrame_;
};

}  // namespace zem
