#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zem {

// The text, caret and selection of a text editor, in UTF-8 byte offsets that always fall on
// character boundaries. The selection runs between the anchor and the caret.
class EditBuffer {
public:
    explicit EditBuffer(bool multiline = false) : multiline_(multiline) {}

    const std::string& text() const { return text_; }
    // Replaces everything (cut to maxChars); the caret goes to the end.
    void setText(std::string_view t);
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    size_t selectionStart() const { return std::min(caret_, anchor_); }
    size_t selectionEnd() const { return std::max(caret_, anchor_); }
    std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }

    // Puts the caret at a byte offset (snapped back to a character start); extend keeps the anchor.
    void setCaret(size_t index, bool extend = false);
    void select(size_t anchor, size_t caret);
    void selectAll() { select(0, text_.size()); }
    // Selects the word (or the run of spaces or punctuation) around index.
    void selectWord(size_t index);

    void left(bool extend, bool word);
    void right(bool extend, bool word);
    // Start and end of the text (single line) or of the line (multi-line, by '\n').
    void home(bool extend);
    void end(bool extend);

    // Replaces the selection by s; newlines are dropped on a single line; cut to maxChars.
    // False when nothing changed.
    bool insert(std::string_view s);
    bool backspace(bool word = false);
    bool deleteForward(bool word = false);

    // 0: no limit. Counted in characters.
    size_t maxChars() const { return maxChars_; }
    void setMaxChars(size_t n);
    bool multiline() const { return multiline_; }

    // Characters (code points) in s, and the byte offset of the n-th one.
    static size_t length(std::string_view s);
    static size_t offsetOf(std::string_view s, size_t chars);
    static size_t prev(std::string_view s, size_t i);
    static size_t next(std::string_view s, size_t i);

private:
    size_t wordLeft(size_t i) const;
    size_t wordRight(size_t i) const;
    bool eraseRange(size_t a, size_t b);

    std::string text_;
    size_t caret_ = 0, anchor_ = 0, maxChars_ = 0;
    bool multiline_;
};

}  // namespace zem
