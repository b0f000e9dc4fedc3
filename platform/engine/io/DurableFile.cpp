#include "platform/engine/io/DurableFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/engine/io/Log.h"

namespace Engine {

namespace {
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

constexpr std::string_view kTempInfix = ".tmp-";
}  // namespace

// ===================================================================================================
// [SECTION] real file operations
// ===================================================================================================

bool FileOps::Write(const std::filesystem::path& file, std::string_view data) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

bool FileOps::Sync(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileOps::SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileOps& FileOps::Real() {
    static FileOps ops;
    return ops;
}

// ===================================================================================================
// [SECTION] save and load
// ===================================================================================================

DurableFile::DurableFile(std::filesystem::path file, FileOps* ops)
    : _file(std::move(file)), _ops(ops ? ops : &FileOps::Real()) {}

std::filesystem::path DurableFile::tempPath() const {
    return _file.string() + std::string(kTempInfix) + std::to_string(::getpid());
}

bool DurableFile::Save(std::string_view text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    const auto tmp = tempPath();
    if (!_ops->Write(tmp, text) || !_ops->Sync(tmp)) {
        error = "cannot write " + tmp.string();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The old file becomes the backup; from here until the next rename a crash leaves the backup (the
    // last acknowledged save) for the load to fall back on. Another process saving the same file may
    // have moved it a moment ago (the rename finds nothing): then there is nothing to keep.
    if (Exists(_file)) {
        errno = 0;
        if (!_ops->Rename(_file, backupPath()) && errno != ENOENT) {
            error = "cannot keep the backup " + backupPath().string();
            return false;
        }
    }
    if (!_ops->Rename(tmp, _file)) {
        error = "cannot rename " + tmp.string() + " to " + _file.string();
        return false;
    }
    if (!_ops->SyncFolder(_file.parent_path())) {
        error = "cannot flush the folder of " + _file.string();
        return false;
    }
    return true;
}

DurableFile::Read DurableFile::ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                                       std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Read::Missing;  // ENOTDIR: a file holds the folder's place
        error = std::strerror(errno);
        return Read::Denied;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return Read::Denied;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        error = Text::Format("it is {0} bytes, more than the {1} allowed", static_cast<int64_t>(st.st_size),
                             static_cast<uint64_t>(maxBytes));
        return Read::TooLong;
    }
    out.clear();
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || out.size() + static_cast<size_t>(n) > maxBytes) {
            error = n < 0 ? std::strerror(errno) : "it grew while it was read";
            ::close(fd);
            return n < 0 ? Read::Denied : Read::TooLong;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return Read::Ok;
}

// Moves an unreadable file to "<file>.corrupt-N" under a name not yet taken, so that no later save
// overwrites it; empty when it cannot be moved.
std::string DurableFile::SetAside(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file.string() + ".corrupt-" + std::to_string(n);
        if (!Exists(aside)) break;
    }
    if (_ops->Rename(file, aside)) {
        Log::Error("The file '{0}' cannot be read ({1}); it was kept as '{2}'.", file.string(), reason,
                   aside.string());
        return aside.string();
    }
    Log::Error("The file '{0}' cannot be read ({1}) and cannot be moved aside.", file.string(), reason);
    return {};
}

// "<file>.tmp-<pid>" of a process that is gone: a save it never finished.
void DurableFile::RemoveDeadTemporaries() {
    std::error_code ec;
    const std::string prefix = _file.filename().string() + std::string(kTempInfix);
    const auto folder = _file.parent_path().empty() ? std::filesystem::path(".") : _file.parent_path();
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code removed;
            std::filesystem::remove(it->path(), removed);
        }
    }
}

namespace {

// A file that may not be read is no corrupt file: it stays where it is, and nothing is saved over it.
DurableFile::Loaded LeftAlone(DurableFile::Loaded result, const std::filesystem::path& file,
                              const std::string& reason) {
    result.source = DurableFile::Source::Denied;
    result.denied = reason;
    Log::Error("The file '{0}' cannot be read ({1}); it stays as it is.", file.string(), reason);
    return result;
}

}  // namespace

DurableFile::Loaded DurableFile::Load(const Check& valid, size_t maxBytes) {
    RemoveDeadTemporaries();
    Loaded result;
    std::string text, reason;
    switch (ReadAll(_file, maxBytes, text, reason)) {
        case Read::Ok:
            if (valid(text, reason)) {
                result.source = Source::File;
                result.text = std::move(text);
                return result;
            }
            result.setAside = SetAside(_file, reason);
            break;
        case Read::TooLong:
            result.setAside = SetAside(_file, reason);
            break;
        case Read::Denied:
            // Not corrupt: the player's data may be fine, and moving it or saving over it would lose it.
            return LeftAlone(std::move(result), _file, reason);
        case Read::Missing:
            break;
    }
    const auto bak = backupPath();
    reason.clear();
    switch (ReadAll(bak, maxBytes, text, reason)) {
        case Read::Ok:
            if (valid(text, reason)) {
                result.source = Source::Backup;
                result.text = std::move(text);
                Log::Warning("Using the backup '{0}'.", bak.string());
                return result;
            }
            [[fallthrough]];
        case Read::TooLong:
            // The next save would rename the new file over it: keep it aside as well.
            result.backupSetAside = SetAside(bak, reason);
            break;
        case Read::Denied:
            // The next save would rename over a backup that may be good: leave both alone as well.
            return LeftAlone(std::move(result), bak, reason);
        case Read::Missing:
            break;
    }
    return result;
}

}  // namespace Engine
