#pragma once
#include <string>
#include <vector>

namespace e2e {

// A PNG screenshot read back for checks: its size and how many colours it holds.
class WindowShot {
public:
    explicit WindowShot(const std::string& file);
    bool loaded() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Distinct RGB colours over a sample of the pixels (a blank window has one or two).
    int distinctColours() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> rgb_;
};

}  // namespace e2e
