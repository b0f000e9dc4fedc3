#pragma once
// The log every layer writes to: levels, "{0}"-style formatting, the terminal, a file in the data folder
// and capture sinks for tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/io/Text.h"

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// "debug", "info", "warning", "error", "none"; false when the name is none of them.
bool ParseLogLevel(std::string_view name, LogLevel& out);
const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... A>
    static void Debug(std::string_view pattern, const A&... args) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, Text::Format(pattern, args...));
    }
    template <class... A>
    static void Info(std::string_view pattern, const A&... args) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, Text::Format(pattern, args...));
    }
    template <class... A>
    static void Warning(std::string_view pattern, const A&... args) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, Text::Format(pattern, args...));
    }
    template <class... A>
    static void Error(std::string_view pattern, const A&... args) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, Text::Format(pattern, args...));
    }

    static void Write(LogLevel level, const std::string& message);
    // Whether any sink takes messages of this level (capture sinks take all of them).
    static bool Enabled(LogLevel level);

    // The threshold of the terminal and file sinks.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static void SetConsole(bool on);
    // Appends to this file from now on, each line stamped with the local time, after a line that marks
    // the start of the run; false (with a line on the terminal) when it cannot be opened. A file past
    // kMaxFileBytes, when opened or while written, becomes "<file>.1" (replacing the one before) and a
    // new file starts, so the log never takes more than twice that.
    static bool OpenFile(const std::filesystem::path& path);
    static constexpr uint64_t kMaxFileBytes = 4u << 20;
    static void CloseFile();

    static int AddSink(Sink sink);  // receives every level
    static void RemoveSink(int id);
};

// Collects every log line while it lives; tests read what was logged.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;                // some line contains the text
    bool Has(LogLevel level, std::string_view message) const;  // a line equal to the message
    int Count(std::string_view text) const;                    // lines containing the text
    std::vector<std::string> Messages(LogLevel minLevel = LogLevel::Debug) const;
    void Clear() { _entries.clear(); }

private:
    int _id;
    std::vector<Entry> _entries;
};

}  // namespace Engine
