#pragma once
#include "ui/TextEditor.h"

namespace zem {

// A single-line editor; Enter dispatches ENTER.
class TextInput : public TextEditor {
public:
    using Ptr = std::shared_ptr<TextInput>;
    static Ptr create(float w, float h) { return std::make_shared<TextInput>(w, h); }
    TextInput(float width, float height) : TextEditor(false, width, height) {}
};

}  // namespace zem
