/*
 * Edits UTF-8 text by byte offsets, stepping over whole characters with prev() and next(), which
 * take bytes of the form 10xxxxxx as the inside of a character. Caret moves go through setCaret(),
 * which clamps and snaps the offset. insert() and eraseRange() change the text and collapse the
 * selection to one point. Characters are code points, so a letter followed by a combining accent
 * counts as two.
 */
#include "ui/EditBuffer.h"

#include <algorithm>
#include <cctype>

namespace zem {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Letters, digits and every non-ASCII character belong to words.
bool wordChar(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }
}  // namespace

size_t EditBuffer::length(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that start a character: "aé" is 61 C3 A9, and A9 is skipped, giving 2.
    for (unsigned char c : s) n += !continuation(c);
    return n;
}

size_t EditBuffer::offsetOf(std::string_view s, size_t chars) {
    size_t i = 0;
    // Stops at the end of s, so a count beyond its length gives s.size() and the callers' resize()
    // never grows the text.
    while (chars > 0 && i < s.size()) {
        i = next(s, i);
        --chars;
    }
    return i;
}

size_t EditBuffer::prev(std::string_view s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

size_t EditBuffer::next(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

void EditBuffer::setText(std::string_view t) {
    text_.clear();
    // Must come before insert(), which would otherwise take the old selection's offsets into the
    // emptied text.
    caret_ = anchor_ = 0;
    insert(t);
    caret_ = anchor_ = text_.size();
}

void EditBuffer::setMaxChars(size_t n) {
    maxChars_ = n;
    if (n > 0 && length(text_) > n) {
        // Cuts between characters; a caret or anchor beyond the cut moves to the new end.
        text_.resize(offsetOf(text_, n));
        caret_ = std::min(caret_, text_.size());
        anchor_ = std::min(anchor_, text_.size());
    }
}

void EditBuffer::setCaret(size_t index, bool extend) {
    // An offset inside a character moves back to its first byte: in "aé", 2 becomes 1.
    index = std::min(index, text_.size());
    while (index > 0 && index < text_.size() && continuation(static_cast<unsigned char>(text_[index]))) --index;
    caret_ = index;
    if (!extend) anchor_ = caret_;
}

void EditBuffer::select(size_t anchor, size_t caret) {
    // The first call moves both ends, the second only the caret, so the order matters. The anchor
    // may lie after the caret.
    setCaret(anchor);
    setCaret(caret, true);
}

// Skips separators, then the word before them: in "foo, bar", 5 goes to 3 and then to 0.
size_t EditBuffer::wordLeft(size_t i) const {
    while (i > 0 && !wordChar(static_cast<unsigned char>(text_[prev(text_, i)]))) i = prev(text_, i);
    while (i > 0 && wordChar(static_cast<unsigned char>(text_[prev(text_, i)]))) i = prev(text_, i);
    return i;
}

// Stops at the end of the next word, not its start: in "foo, bar", 3 goes to 8.
size_t EditBuffer::wordRight(size_t i) const {
    while (i < text_.size() && !wordChar(static_cast<unsigned char>(text_[i]))) i = next(text_, i);
    while (i < text_.size() && wordChar(static_cast<unsigned char>(text_[i]))) i = next(text_, i);
    return i;
}

void EditBuffer::selectWord(size_t index) {
    setCaret(index);
    size_t at = caret_;
    // At the end of the text, the last character decides what is selected.
    if (at == text_.size() && at > 0) at = prev(text_, at);
    if (text_.empty()) return;
    bool kind = wordChar(static_cast<unsigned char>(text_[at]));
    size_t a = at, b = next(text_, at);
    while (a > 0 && wordChar(static_cast<unsigned char>(text_[prev(text_, a)])) == kind) a = prev(text_, a);
    while (b < text_.size() && wordChar(static_cast<unsigned char>(text_[b])) == kind) b = next(text_, b);
    select(a, b);
}

void EditBuffer::left(bool extend, bool word) {
    // Without extend, a selection collapses to its left edge and the caret goes no further, even
    // by word.
    if (hasSelection() && !extend) return setCaret(selectionStart());
    setCaret(word ? wordLeft(caret_) : prev(text_, caret_), extend);
}

void EditBuffer::right(bool extend, bool word) {
    if (hasSelection() && !extend) return setCaret(selectionEnd());
    setCaret(word ? wordRight(caret_) : next(text_, caret_), extend);
}

void EditBuffer::home(bool extend) {
    size_t i = 0;
    if (multiline_ && caret_ > 0) {
        // Starts one byte before the caret, so a caret on a line's end ignores the '\n' after it:
        // in "ab\ncd", 2 goes to 0 and 5 to 3.
        size_t nl = text_.rfind('\n', caret_ - 1);
        i = nl == std::string::npos ? 0 : nl + 1;
    }
    setCaret(i, extend);
}

void EditBuffer::end(bool extend) {
    size_t i = text_.size();
    if (multiline_) {
        size_t nl = text_.find('\n', caret_);
        if (nl != std::string::npos) i = nl;
    }
    setCaret(i, extend);
}

bool EditBuffer::eraseRange(size_t a, size_t b) {
    if (a >= b) return false;
    text_.erase(a, b - a);
    caret_ = anchor_ = a;
    return true;
}

bool EditBuffer::insert(std::string_view s) {
    std::string in;
    in.reserve(s.size());
    for (char c : s) {
        // Dropped in multi-line text too, so "\r\n" becomes "\n".
        if (c == '\r') continue;
        if (c == '\n' && !multiline_) continue;
        in += c;
    }
    size_t a = selectionStart(), b = selectionEnd();
    if (maxChars_ > 0) {
        // The replaced selection frees its room: with a limit of 5 and "ell" selected in "hello",
        // keep is 2 and room 3, so "abcd" goes in as "abc".
        size_t keep = length(text_) - length(std::string_view(text_).substr(a, b - a));
        size_t room = maxChars_ > keep ? maxChars_ - keep : 0;
        in.resize(offsetOf(in, room));
    }
    // Empty input over a selection still deletes the selection and returns true.
    if (in.empty() && a == b) return false;
    text_.replace(a, b - a, in);
    caret_ = anchor_ = a + in.size();
    return true;
}

bool EditBuffer::backspace(bool word) {
    if (hasSelection()) return eraseRange(selectionStart(), selectionEnd());
    // At offset 0 the range is empty and eraseRange() returns false.
    return eraseRange(word ? wordLeft(caret_) : prev(text_, caret_), caret_);
}

bool EditBuffer::deleteForward(bool word) {
    if (hasSelection()) return eraseRange(selectionStart(), selectionEnd());
    return eraseRange(caret_, word ? wordRight(caret_) : next(text_, caret_));
}

}  // namespace zem
