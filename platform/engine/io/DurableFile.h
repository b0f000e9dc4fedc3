#pragma once
// Files that survive a crash at any moment: a save writes a temporary file, flushes it, moves the
// previous good copy to a backup, renames the new file into place and flushes the folder. A load that
// finds the file unreadable keeps it aside under a new name (never overwriting it), says so in the
// log, and falls back to the backup.
//
// The temporary file's name carries the process id, so two processes saving the same file never write
// into each other's temporary file; the last complete save wins. Temporary files left by processes that
// died are removed by the next load.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The file operations a durable save is made of; tests replace them to stop at any point.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual bool Write(const std::filesystem::path& file, std::string_view data);  // create/truncate + write
    virtual bool Sync(const std::filesystem::path& file);                          // fsync of the file
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool SyncFolder(const std::filesystem::path& folder);
    static FileOps& Real();
};

class DurableFile {
public:
    explicit DurableFile(std::filesystem::path file, FileOps* ops = nullptr);

    const std::filesystem::path& path() const { return _file; }
    std::filesystem::path backupPath() const { return _file.string() + ".bak"; }
    std::filesystem::path tempPath() const;

    // False (with the reason) when any step fails; the previous good copy is then still in place.
    bool Save(std::string_view text, std::string& error);

    // Whether a text read is good; false with the reason, which goes into the log line.
    using Check = std::function<bool(const std::string& text, std::string& reason)>;

    // Denied: the file is there but this process may not read it (permissions, a folder in its place).
    // It is not corrupt and stays where it is; the owner must not save over it.
    enum class Source { File, Backup, None, Denied };
    struct Loaded {
        Source source = Source::None;
        std::string text;
        std::string setAside;        // where an unreadable file was moved, if one was
        std::string backupSetAside;  // where an unreadable backup was moved, if one was
        std::string denied;          // why the file cannot be read, for Denied
    };
    // Reads the file, or the backup when the file is missing or `valid` rejects it. A file longer than
    // `maxBytes`, or one that `valid` rejects, is renamed to "<name>.corrupt-N" and an error logged with
    // both paths and the reason.
    Loaded Load(const Check& valid, size_t maxBytes = 16u << 20);

private:
    enum class Read { Ok, Missing, Denied, TooLong };
    Read ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& error);
    std::string SetAside(const std::filesystem::path& file, const std::string& reason);
    void RemoveDeadTemporaries();

    std::filesystem::path _file;
    FileOps* _ops;
};

}  // namespace Engine
