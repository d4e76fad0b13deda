#pragma once
#include "display/TextFormat.h"
#include "display/Texture.h"
#include "ui/TextArea.h"

// A multi-line kit text input on a nine-slice background; a size of 0 takes the texture's.
class QTextArea : public zem::TextArea {
public:
    using Ptr = std::shared_ptr<QTextArea>;

    QTextArea(float width = 0, float height = 0, zem::Texture::Ptr background = nullptr, float region = 0.3f);

    // Copies textFormat to the editor; multi-line exactly when the prompt wraps words.
    void setEditorFormat();

    zem::TextEditor* editor;
    zem::TextFormat textFormat;
    // The word-wrapping renderer of the prompt.
    zem::TextField* textRenderer;
};
