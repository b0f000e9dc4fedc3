// Dictionaries and the config, both four-column text tables: the text is taken whole or refused with a
// reason, and every text taken formats with arguments without a crash.
#include "FuzzSupport.h"
#include "base/setting/ConfigExtension.h"
#include "base/util/Decimal.h"
#include "platform/engine/World.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    Engine::World world;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        auto& config = Framework::GameEntry::Config();
        if (!config.ParseData(text, error, "Fuzz.txt")) return error.empty() ? (std::abort(), 0) : 0;
        for (const char* name : {"Game.Name", "Game.StartLevels", "x"}) {
            (void)config.GetInt(name), (void)config.GetFloat(name), (void)config.GetBool(name);
            (void)KivGF::ConfigExtension::GetIntArray(config, name);
        }
        return 0;
    }
    auto& dictionary = Framework::GameEntry::Localization();
    if (!dictionary.ParseData(text, error, "Fuzz.txt")) return error.empty() ? (std::abort(), 0) : 0;
    // Every text taken, filled as the forms fill them.
    for (const auto& row : Framework::TextTable::Rows(text)) {
        const auto columns = Framework::TextTable::SplitColumns(row.text, false);
        if (columns.size() < 2 || !dictionary.HasRawString(columns[1])) std::abort();
        (void)dictionary.GetString(columns[1], 1, 2.5f, "three", KivGF::Decimal(4));
    }
    return 0;
}
