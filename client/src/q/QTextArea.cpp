/*
 * Builds a text input over an optional nine-slice background. The constructor fills textFormat and
 * copies it to the editor and the prompt; later changes to textFormat reach the editor through
 * setEditorFormat.
 */
#include "q/QTextArea.h"

#include <cmath>

#include "display/NineSliceImage.h"
#include "q/Q.h"

QTextArea::QTextArea(float width, float height, zem::Texture::Ptr background, float region)
    : zem::TextArea(width, height), editor(this), textRenderer(textField().get()) {
    textFormat.font = "OpenSans";
    textFormat.size = float(30 * Q::assetsScaleFactor);
    textFormat.color = 0x808080;
    setText("");
    setPrompt("");
    const float tw = background ? background->width() : 0, th = background ? background->height() : 0;
    if (background)
        setBackgroundSkin(
            zem::NineSliceImage::create(background, zem::Rect{region * tw, region * th, region * tw, region * th}));
    setSize(width != 0 ? width : tw, height != 0 ? height : th);
    setEditorFormat();
    setPromptFormat(textFormat);
}

void QTextArea::setEditorFormat() {
    // Starts from the editor's current format so that fields not copied here survive. The size is
    // rounded: 22.5 becomes 23.
    zem::TextFormat f = editor->textFormat();
    f.font = textFormat.font;
    f.size = std::round(textFormat.size);
    f.color = textFormat.color;
    f.bold = textFormat.bold;
    editor->setTextFormat(f);
}
