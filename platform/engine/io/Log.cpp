#include "platform/engine/io/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool console = true;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

bool ParseLogLevel(std::string_view name, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                             {"info", LogLevel::Info},
                                                             {"warning", LogLevel::Warning},
                                                             {"error", LogLevel::Error},
                                                             {"none", LogLevel::None}};
    for (const auto& [n, l] : names) {
        if (name == n) {
            out = l;
            return true;
        }
    }
    return false;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            return "none";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.level) {
            if (s.console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
            if (s.file.is_open()) {
                s.file << '[' << LogLevelName(level) << "] " << message << '\n';
                s.file.flush();
            }
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log again.
    for (auto& sink : sinks) sink(level, message);
}

bool Log::Enabled(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return level >= s.level || !s.sinks.empty();
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "[error] Cannot open the log file '%s'.\n", path.string().c_str());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture()
    : _id(Log::AddSink([this](LogLevel level, const std::string& m) {
          _entries.push_back({level, m});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Has(LogLevel level, std::string_view message) const {
    for (const auto& e : _entries)
        if (e.level == level && e.message == message) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::Messages(LogLevel minLevel) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level >= minLevel) out.push_back(e.message);
    return out;
}

}  // namespace Engine
