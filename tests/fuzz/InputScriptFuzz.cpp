// Files a user hands the program to play: an input script (first byte even) or a recording (odd). Any
// text is refused with a reason or read; what is read plays its first frames into the scripted input,
// and a recording writes its start files and itself back.
#include <algorithm>
#include <filesystem>

#include "FuzzSupport.h"
#include "app/InputScript.h"
#include "app/Recording.h"
#include "platform/engine/input/Input.h"

namespace {

void Play(const InputScript& script) {
    Engine::ScriptedInput input;
    Engine::InputFrame frame;
    const int last = std::min(script.LastFrame(), 2000);
    for (int f = 1; f <= last; ++f) {
        script.Apply(f, input);
        input.Poll(frame);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    const auto file = Fuzz::Scratch() / "input.json";
    Fuzz::WriteFile(file, Fuzz::Text(data + 1, size - 1));
    std::string error;
    if (data[0] % 2 == 0) {
        auto script = InputScript::Load(file.string(), error);
        if (!script) {
            if (error.empty()) std::abort();  // refused without a reason
            return 0;
        }
        script->SetScale({540, 960}, {1080, 1920});
        Play(*script);
        return 0;
    }
    Recording r;
    if (!Recording::Load(file.string(), r, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int f = 1; f <= 3; ++f)
        if (!(r.FrameSeconds(f) > 0 && r.FrameSeconds(f) <= 1)) std::abort();
    auto script = InputScript::FromJson({{"pixels", true}, {"events", r.events}}, file.string(), error);
    if (script) Play(*script);
    const auto dir = Fuzz::Scratch() / "replay";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    (void)r.WriteStart(dir.string(), error);
    (void)r.ToJson().dump();
    return 0;
}
