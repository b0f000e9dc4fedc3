#pragma once
// What a desktop stand-in was asked to report: one JSON object per line, appended to a file in the data
// folder as it comes and kept in memory for tests. Neither grows without end: memory keeps the recent
// lines (Engine::KeepRecent), and a file past kMaxFileBytes moves to "<file>.1" (replacing the one
// before) and a new one starts, as the log does.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Bridge {

class EventJournal {
public:
    static constexpr uint64_t kMaxFileBytes = 1u << 20;

    explicit EventJournal(std::filesystem::path file) : _file(std::move(file)) {}

    // `line` is one compact JSON object. A file that cannot be written is logged once; the line is
    // still kept in memory.
    void Append(const std::string& line);
    const std::vector<std::string>& lines() const { return _lines; }
    const std::filesystem::path& file() const { return _file; }

private:
    void MoveAsideWhenFull(size_t adding);

    std::filesystem::path _file;
    std::ofstream _out;  // open from the first line on: a vibration on every swallow opened it anew
    std::vector<std::string> _lines;
    bool _failed = false;
    bool _sized = false;  // _fileBytes holds the size of the file
    uint64_t _fileBytes = 0;
};

}  // namespace Bridge
