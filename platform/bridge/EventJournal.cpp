/*
 * Each line is kept in memory first and then appended to the file, whose size is counted along
 * here, so the disk is asked for it only once.
 */
#include "platform/bridge/EventJournal.h"

#include <fstream>

#include "platform/engine/KeepRecent.h"
#include "platform/engine/io/Log.h"

namespace Bridge {

void EventJournal::MoveAsideWhenFull(size_t adding) {
    std::error_code ec;
    if (!_sized) {
        // A file that is not there yet gives an error code and counts as empty.
        const auto size = std::filesystem::file_size(_file, ec);
        _fileBytes = ec ? 0 : size;
        _sized = true;
    }
    // With 1048570 bytes on disk, a line taking 11 makes 1048581, over 1048576, so the file moves
    // first; an empty file stays, however long the line.
    if (_fileBytes > 0 && _fileBytes + adding > kMaxFileBytes) {
        _out.close();
        std::filesystem::rename(_file, _file.string() + ".1", ec);
        _fileBytes = 0;
    }
}

void EventJournal::Append(const std::string& line) {
    _lines.push_back(line);
    Engine::KeepRecent(_lines);
    MoveAsideWhenFull(line.size() + 1);
    if (!_out.is_open()) {
        _out.clear();
        _out.open(_file, std::ios::app | std::ios::binary);
    }
    _out << line << '\n';
    _out.flush();  // each line is on disk as it comes
    const bool written = _out.good();
    if (written) _fileBytes += line.size() + 1;
    if (!written) _out.close();  // tried again with the next line
    if (written || _failed) return;
    _failed = true;
    Engine::Log::Error("Cannot append to {0}; events are kept in memory only.", _file.string());
}

}  // namespace Bridge
