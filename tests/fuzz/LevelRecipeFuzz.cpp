// A level recipe for the authoring tool: any text is refused with a reason or makes a scene file that
// is JSON the scene builder reads.
#include "FuzzSupport.h"
#include "platform/json/JsonText.h"
#include "tools/LevelRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Json::Value recipe;
    std::string error;
    if (!Json::Read(Fuzz::Text(data, size), recipe, error)) return 0;
    const std::string scene = Tools::AuthorLevel(recipe, error);
    if (scene.empty()) {
        if (error.empty()) std::abort();  // refused without a reason
        return 0;
    }
    Json::Value out;
    if (!Json::Read(scene, out, error, {64u << 20, 200})) std::abort();
    return 0;
}
