#include "platform/bridge/EventJournal.h"

#include <fstream>

#include "platform/engine/io/Log.h"

namespace Bridge {

void EventJournal::Append(const std::string& line) {
    _lines.push_back(line);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (out || _failed) return;
    _failed = true;
    Engine::Log::Error("Cannot append to {0}; events are kept in memory only.", _file.string());
}

}  // namespace Bridge
