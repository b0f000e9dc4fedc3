#pragma once
// PNG files of 8-bit RGBA pixels, top row first.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

class PngFile {
public:
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string& error);
    static bool Read(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error);
};

}  // namespace Tools
