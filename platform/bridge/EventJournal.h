#pragma once
// What a desktop stand-in was asked to report: one JSON object per line, appended to a file in the data
// folder as it comes and kept in memory for tests.
#include <filesystem>
#include <string>
#include <vector>

namespace Bridge {

class EventJournal {
public:
    explicit EventJournal(std::filesystem::path file) : _file(std::move(file)) {}

    // `line` is one compact JSON object. A file that cannot be written is logged once; the line is
    // still kept in memory.
    void Append(const std::string& line);
    const std::vector<std::string>& lines() const { return _lines; }
    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    std::vector<std::string> _lines;
    bool _failed = false;
};

}  // namespace Bridge
