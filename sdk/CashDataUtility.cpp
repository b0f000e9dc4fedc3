#include "sdk/CashDataUtility.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/setting/AppSetting.h"
#include "platform/engine/Application.h"
#include "platform/engine/io/DurableFile.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"

namespace RavSDK::CashData {

namespace fs = std::filesystem;

namespace {

struct CacheState {
    CashData data;
    std::string loadedPath;  // the file the record was last loaded from; empty before the first load
    bool readOnly = false;   // that file exists but may not be read: it is not saved over
};

Engine::ProcessWide<CacheState> cache;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

void EnsureLoaded() {
    if (cache->loadedPath != CashDataUtility::CashFilePath()) CashDataUtility::ReadData();
}

}  // namespace

// ===================================================================================================
// [SECTION] the record
// ===================================================================================================

CashData& CashDataUtility::SDKCashData() {
    EnsureLoaded();
    return cache->data;
}

std::string CashDataUtility::CashFilePath() {
    return Engine::Application::persistentDataPath() + "/LocalFile/UserData/" +
           KivGF::AppSetting::MineGameName() + std::string(CashDataFileName);
}

void CashDataUtility::ReadData() {
    const std::string path = CashFilePath();
    cache->loadedPath = path;
    CashData read;
    Engine::DurableFile file(path);
    auto loaded = file.Load(
        [&read](const std::string& text, std::string& reason) {
            return CashData::FromJsonText(WithoutByteOrderMark(text), read, reason);
        },
        CashData::kLimits.maxBytes);
    cache->readOnly = loaded.source == Engine::DurableFile::Source::Denied;
    if (cache->readOnly) {
        // The stored counters may be good; saving the record in memory over them would lose them.
        Engine::Log::Error("The SDK data cache '{0}' cannot be read ({1}); it is not saved in this run.",
                           path, loaded.denied);
        return;
    }
    if (loaded.source != Engine::DurableFile::Source::None) {
        cache->data = std::move(read);
        Engine::Log::Info("读取SDK数据:{0}", WithoutByteOrderMark(loaded.text));
        return;
    }
    // Nothing good was found. A file that is there but unreadable was kept aside (or could not even be
    // moved); its content is not ours to trust, so the record starts empty.
    if (!loaded.setAside.empty() || IsFileExists(path)) {
        cache->data = CashData{};
        Engine::Log::Error("The SDK data cache '{0}' holds no valid record; going on with an empty record.",
                           path);
    }
}

bool CashDataUtility::SaveData() {
    EnsureLoaded();
    const std::string path = CashFilePath();
    if (cache->readOnly) return false;
    Engine::Log::Info("{0}", path);
    const std::string text = cache->data.ToJsonText();
    Engine::Log::Info("缓存SDK数据:{0}", text);
    return SaveFile(path, text, true);
}

// ===================================================================================================
// [SECTION] files and folders
// ===================================================================================================

bool CashDataUtility::IsFileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

std::string CashDataUtility::ReadFileText(const std::string& path, bool /*isUTF8*/) {
    if (!IsFileExists(path)) return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::string(WithoutByteOrderMark(text.str()));
}

bool CashDataUtility::SaveFile(const std::string& path, std::string_view content, bool /*needUtf8*/) {
    CheckFileSavePath(path);
    std::string error;
    if (Engine::DurableFile(path).Save(content, error)) return true;
    Engine::Log::Error("The file '{0}' was not saved: {1}", path, error);
    return false;
}

void CashDataUtility::CheckFileSavePath(const std::string& path) {
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos) cut = path.find_last_of('\\');
    if (cut == std::string::npos || cut == 0) return;  // the current folder or the root: nothing to prepare
    const std::string folder = path.substr(0, cut);
    if (IsFileExists(folder)) DelFile(folder);
    CheckDirection(folder);
}

void CashDataUtility::DelFile(const std::string& path) {
    std::error_code ec;
    if (IsFileExists(path) && !fs::remove(path, ec))
        Engine::Log::Error("The file '{0}' cannot be deleted: {1}", path, ec.message());
}

void CashDataUtility::CheckDirection(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    if (!fs::create_directories(path, ec))
        Engine::Log::Error("The folder '{0}' cannot be created: {1}", path, ec.message());
}

}  // namespace RavSDK::CashData
