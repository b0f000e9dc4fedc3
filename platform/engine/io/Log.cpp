/*
 * Sends each message to the terminal, a log file and registered sinks, all kept in one shared
 * state behind a mutex. A write compares the level with the threshold for terminal and file,
 * copies the sinks under the lock, and calls them once the lock is released. Opening the file and
 * rolling it over when it grows too big go through one helper that expects the lock to be held.
 * The capture class is itself a sink: it registers on construction, collects messages and answers
 * queries about them until it is destroyed.
 */
#include "platform/engine/io/Log.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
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
    std::filesystem::path path;
    // Set from the size at opening and raised by each line written, so no write has to ask the
    // file system for the size.
    uint64_t fileBytes = 0;  // in the file now
    // Ordered by id, and ids only grow, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

// The local static is built on first use, so logging works even from the constructor of another
// static object.
LogState& State() {
    static LogState s;
    return s;
}

// "2024-06-11 14:03:07.250", local time.
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char text[32];
    // Gives 19, the length without the terminator, so the milliseconds start where the terminator
    // stood; 19 + 4 + 1 bytes fit in the 32.
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms));
    return text;
}

// Opens the file for appending; a file already past the limit becomes "<file>.1" (replacing the one
// before) and a new one starts. Called with the lock held.
bool OpenLocked(LogState& s, const std::filesystem::path& path, const char* marker) {
    // A rollover arrives with the stream still open, and open() on an open ofstream fails.
    s.file.close();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto size = std::filesystem::file_size(path, ec);
    // A file that does not exist yet makes file_size fail and counts as empty.
    s.fileBytes = ec ? 0 : size;
    if (s.fileBytes >= Log::kMaxFileBytes) {
        std::filesystem::rename(path, path.string() + ".1", ec);
        s.fileBytes = 0;
    }
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) return false;
    s.path = path;
    const std::string line =
        Stamp() + " ---- " + marker + ", process " + std::to_string(::getpid()) + " ----\n";
    s.file << line;
    s.file.flush();
    s.fileBytes += line.size();
    return true;
}

}  // namespace

bool ParseLogLevel(std::string_view name, LogLevel& out) {
    // Matching is exact and case-sensitive; `out` keeps its value when nothing matches.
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
        // Levels compare by number: at threshold Warning (2), Info (1) is dropped and Error (3)
        // passes. Threshold None (4) silences terminal and file for those levels, but the sinks
        // below still get them.
        if (level >= s.level) {
            if (s.console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
            if (s.file.is_open()) {
                const std::string line = Stamp() + " [" + LogLevelName(level) + "] " + message + "\n";
                s.file << line;
                // Flushed per line, so the last lines before a crash of the process are already
                // handed to the system.
                s.file.flush();
                s.fileBytes += line.size();
                // Checked after writing, so the line that crosses the limit stays whole in the old
                // file. Calling OpenFile here would lock the mutex a second time.
                if (s.fileBytes >= kMaxFileBytes) OpenLocked(s, s.path, "continued");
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
    // One registered sink makes this true for every level, so even Debug messages are then
    // formatted.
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
    if (!OpenLocked(s, path, "started")) {
        // Goes straight to stderr, because Log::Error would try to take the mutex already held
        // here.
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

// The sink holds `this`, so it is unregistered before the entries it appends to are destroyed.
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

// Counts messages, not occurrences: "a b a" adds one for "a".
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
