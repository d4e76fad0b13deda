#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The values of one reply, consumed from the front. Reading past the last value gives
// "nothing": 0 for an integer, NaN for a real, false for a boolean, no text for a string.
// The reader only looks at the delivered list; it never copies or grows it.
// A text is cut to kMaxTextBytes: whatever the server sends, no label lays out more.
class SfsValues {
public:
    // The longest chat line the server relays, fully escaped (240 bytes, each at most five
    // as a character reference), fits; names, pictures and card codes are far shorter.
    static constexpr size_t kMaxTextBytes = 1200;

    SfsValues() = default;
    // Values [first, first + count) of list; a count beyond the list or below zero is clipped.
    SfsValues(const std::vector<std::string>& list, size_t first, int64_t count);
    // Every value of list.
    explicit SfsValues(const std::vector<std::string>& list) : SfsValues(list, 0, static_cast<int64_t>(list.size())) {}

    size_t remaining() const { return end_ - pos_; }
    bool atEnd() const { return pos_ >= end_; }

    int32_t readInt();
    double readReal();
    bool readBool();
    std::string readText();
    // Consumes one value and ignores it.
    void skip();
    // The next value without consuming it; empty when there is none.
    std::string_view peek() const;

    // Text to 32-bit integer: read as a number, truncated toward zero, wrapped modulo 2^32;
    // empty or not a number gives 0.
    static int32_t toInt32(std::string_view text);
    // Text to real: empty gives 0, not a number gives NaN.
    static double toReal(std::string_view text);
    // Whether the text reads as a number (an empty or blank text does, as 0).
    static bool isNumeric(std::string_view text);
    // The text cut to at most max bytes, neither inside a UTF-8 sequence nor inside a
    // character reference ("&#37;", "&lt;").
    static std::string capText(std::string_view text, size_t max = kMaxTextBytes);

private:
    const std::string* next();

    const std::vector<std::string>* list_ = nullptr;
    size_t pos_ = 0;
    size_t end_ = 0;
};
