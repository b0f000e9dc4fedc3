// A level recipe for the authoring tool: any text is refused with a reason or makes a scene file that
// is JSON the scene builder reads.
#include "FuzzSupport.h"
#include "platform/json/JsonText.h"
#include "tools/levelauthor/KindCatalog.h"
#include "tools/levelauthor/LevelRecipe.h"

namespace {
const Tools::KindCatalog& Kinds() {
    static const Tools::KindCatalog* kinds = [] {
        auto* k = new Tools::KindCatalog();  // lives as long as the fuzzer
        std::string error;
        if (!k->Load(HOLE_SOURCE_ASSETS, error)) std::abort();
        return k;
    }();
    return *kinds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Json::Value recipe;
    std::string error;
    if (!Json::Read(Fuzz::Text(data, size), recipe, error)) return 0;
    Tools::AuthoredLevel level;
    if (!Tools::AuthorLevel(recipe, Kinds(), level, error)) {
        if (error.empty()) std::abort();  // refused without a reason
        return 0;
    }
    Json::Value out;
    if (!Json::Read(level.scene, out, error, {64u << 20, 200})) std::abort();
    return 0;
}
