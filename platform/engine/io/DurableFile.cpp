#include "platform/engine/io/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/io/Log.h"

namespace Engine {

namespace {
bool ReadAll(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}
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

bool DurableFile::Save(std::string_view text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    const auto tmp = tempPath();
    if (!_ops->Write(tmp, text) || !_ops->Sync(tmp)) {
        error = "cannot write " + tmp.string();
        return false;
    }
    // The old file becomes the backup; from here until the next rename a crash leaves the backup (the
    // last acknowledged save) for the load to fall back on.
    if (Exists(_file) && !_ops->Rename(_file, backupPath())) {
        error = "cannot keep the backup " + backupPath().string();
        return false;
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

// Moves an unreadable file to "<file>.corrupt-N" under a name not yet taken, so that no later save
// overwrites it; empty when it cannot be moved.
std::string DurableFile::SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file.string() + ".corrupt-" + std::to_string(n);
        if (!Exists(aside)) break;
    }
    if (_ops->Rename(file, aside)) {
        Log::Error("The file '{0}' cannot be read; it was kept as '{1}'.", file.string(), aside.string());
        return aside.string();
    }
    Log::Error("The file '{0}' cannot be read and cannot be moved aside.", file.string());
    return {};
}

DurableFile::Loaded DurableFile::Load(const std::function<bool(const std::string&)>& valid) {
    Loaded result;
    std::string text;
    if (Exists(_file)) {
        if (ReadAll(_file, text) && valid(text)) {
            result.source = Source::File;
            result.text = std::move(text);
            return result;
        }
        result.setAside = SetAside(_file);
    }
    const auto bak = backupPath();
    if (Exists(bak)) {
        if (ReadAll(bak, text) && valid(text)) {
            result.source = Source::Backup;
            result.text = std::move(text);
            Log::Warning("Using the backup '{0}'.", bak.string());
            return result;
        }
        // The next save would rename the new file over it: keep it aside as well.
        result.backupSetAside = SetAside(bak);
    }
    return result;
}

}  // namespace Engine
