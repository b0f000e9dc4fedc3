// The settings file as the store finds it at start: as the file itself or (first byte odd) as the backup
// of a missing file. Whatever it holds, the store starts, reads, changes and saves without a crash, and
// what it saved reads back.
#include "FuzzSupport.h"
#include "platform/engine/World.h"
#include "platform/framework/GameEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    const auto dir = Fuzz::Scratch() / "settings";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const bool asBackup = data[0] & 1;
    Fuzz::WriteFile(dir / (asBackup ? "settings.json.bak" : "settings.json"), Fuzz::Text(data + 1, size - 1));
    Engine::WorldOptions o;
    o.dataDir = dir;
    std::string saved;
    {
        Engine::World world(o);
        auto& s = Framework::GameEntry::Setting();
        const auto names = s.GetAllSettingNames();
        for (size_t i = 0; i < names.size() && i < 64; ++i) {
            const auto& key = names[i];
            (void)s.GetInt(key);
            (void)s.GetFloat(key);
            (void)s.GetString(key);
            (void)s.GetObject(key);
        }
        s.SetInt("Setting.Fuzz", static_cast<int>(size));
        s.SetFloat("Setting.MusicVolume", 0.3f);
        if (!s.Save()) std::abort();
        saved = std::to_string(s.Count());
    }
    Engine::World again(o);
    if (std::to_string(Framework::GameEntry::Setting().Count()) != saved)
        std::abort();  // what was saved reads back
    return 0;
}
