#pragma once
// The outcome of one ad step.
#include <cstdint>
#include <string>

namespace KivGF {

struct ADResult {
    int32_t Tag = -1;  // request tag; -1 everywhere in this game
    int32_t Code = 0;  // 0 success (for a rewarded video: reward earned); -1 no video was available
    std::string Msg;
    std::string Scene;  // the caller's ad scene name, "" when none was given

    ADResult() = default;
    ADResult(int32_t code, std::string msg, int32_t tag) : Tag(tag), Code(code), Msg(std::move(msg)) {}
    ADResult(int32_t code, std::string msg, int32_t tag, std::string scene)
        : Tag(tag), Code(code), Msg(std::move(msg)), Scene(std::move(scene)) {}
    bool operator==(const ADResult&) const = default;
};

}  // namespace KivGF
