/*
 * Keeps one process-wide map from asset name to the function that makes its samples. Clips are not
 * kept: Generate runs the function on each call and checks the result before handing it over.
 */
#include "platform/framework/SoundClipLibrary.h"

#include <map>

namespace Framework {

namespace {
std::map<std::string, SoundClipLibrary::Generator>& Generators() {
    // Built on first use, so static initialisers in other source files can call Register in
    // whatever order they run.
    static std::map<std::string, SoundClipLibrary::Generator> generators;
    return generators;
}
}  // namespace

bool SoundClipLibrary::Register(const std::string& assetName, Generator generator) {
    if (!generator) return false;
    return Generators().emplace(assetName, std::move(generator)).second;
}

bool SoundClipLibrary::Has(const std::string& assetName) {
    return Generators().contains(assetName);
}

bool SoundClipLibrary::Generate(const std::string& assetName, SoundClip& out, std::string& error) {
    auto it = Generators().find(assetName);
    if (it == Generators().end()) {
        error = "No sound is made for '" + assetName + "'.";
        return false;
    }
    SoundClip clip = it->second();
    // Stereo needs an even sample count: 5 samples on 2 channels leave 5 % 2 = 1 and are refused.
    // On failure `out` keeps its old value.
    if (clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2) || clip.samples.empty() ||
        clip.samples.size() % static_cast<size_t>(clip.channels) != 0) {
        error = "The sound made for '" + assetName + "' is empty or malformed.";
        return false;
    }
    out = std::move(clip);
    return true;
}

std::vector<std::string> SoundClipLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [name, g] : Generators()) out.push_back(name);
    return out;
}

}  // namespace Framework
