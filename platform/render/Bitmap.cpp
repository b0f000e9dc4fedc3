/*
 * Moves pictures between image files and memory, turning the row order over on the way because
 * files start at the top row and the buffer at the bottom one. Loading flips the bitmap in place
 * after decoding; writing flips a copy, so the caller's picture stays as it was.
 */
#include "platform/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Render {

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stops at the middle: with height 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
    // Running the full height would swap the pairs back.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[y * row];
        uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Bitmap::Load(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return false;
    }
    width = w;
    height = h;
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    FlipVertically();
    return true;
}

bool Bitmap::WritePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = "the picture is empty";
        return false;
    }
    Bitmap top = *this;
    top.FlipVertically();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, top.rgba.data(), width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace Render
