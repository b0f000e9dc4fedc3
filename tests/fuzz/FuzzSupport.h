#pragma once
// What the fuzz harnesses share: a quiet log, a scratch folder of their own, and the input as text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/io/Log.h"

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Logging every rejected input would cost more than the parse.
inline void Quiet() {
    Engine::Log::SetLevel(Engine::LogLevel::None);
    Engine::Log::SetConsole(false);
}

// A folder for this process, removed when it ends.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hole-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static std::filesystem::path keep = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(keep, ec);
        });
        return keep;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Fuzz
