#pragma once
// An RGBA picture of 8 bits per channel, rows from the bottom up as OpenGL keeps them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Render {

class Bitmap {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return rgba.empty(); }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    void FlipVertically();

    // A PNG or JPEG file; false with a reason.
    bool Load(const std::filesystem::path& file, std::string& error);
    // Writes a PNG, top row first as image files have it; false with a reason.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace Render
