/*
 * Moves RGBA pixels between memory and PNG files through stb; a failure returns false with a
 * message that starts with the file's path.
 */
#include "tools/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace Tools {

bool PngFile::Write(const std::filesystem::path& file, int width, int height,
                    const std::vector<uint8_t>& rgba, std::string& error) {
    // stb reads through a bare pointer, so the size must match: 2 by 3 pixels need 24 bytes.
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = file.string() + ": the pixels do not fill the picture";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

bool PngFile::Read(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba,
                   std::string& error) {
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count 4 bytes a pixel.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return false;
    }
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace Tools
