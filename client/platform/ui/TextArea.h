#pragma once
#include "ui/TextEditor.h"

namespace zem {

// A multi-line, word-wrapping editor; Enter starts a new line, Ctrl+Enter dispatches ENTER.
class TextArea : public TextEditor {
public:
    using Ptr = std::shared_ptr<TextArea>;
    static Ptr create(float w, float h) { return std::make_shared<TextArea>(w, h); }
    TextArea(float width, float height) : TextEditor(true, width, height) {}
};

}  // namespace zem
