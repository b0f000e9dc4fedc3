#pragma once
// Sound: three groups, "Music", "Sound" and "UISound", each with a mute switch and a volume, and the
// plays that go to a backend (NullSoundBackend unless the app sets the device one). Effects, UI sounds
// and music are played by their id in the "Sound", "UISound" and "Music" tables (rows DRSound,
// DRUISound, DRMusic) or by asset name.
//
// Mute(group, mute) and SetVolume(group, volume) are the player's settings: they also store
// "Setting.<group>Muted" / "Setting.<group>Volume" in the settings store, which saves them at the end of the
// frame (one write for every group set in it). An empty group name warns "Sound group is invalid.", an
// unknown one "Sound group '<name>' is invalid.", and nothing is stored.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/World.h"
#include "platform/framework/SoundBackend.h"
#include "platform/framework/SoundGroup.h"

namespace Framework {

struct PlaySoundParams {
    bool loop = false;
    float volumeInSoundGroup = 1;
    float spatialBlend = 0;
    float maxDistance = 100;
    float fadeInSeconds = 0;
};

class SoundService : public Engine::WorldService {
public:
    explicit SoundService(Engine::World& world);

    void SetBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& Backend() const { return *_backend; }

    // --- groups ---
    bool AddSoundGroup(const std::string& name);
    bool HasSoundGroup(const std::string& name) const { return _groups.contains(name); }
    SoundGroup* GetSoundGroup(const std::string& name) const;
    int SoundGroupCount() const { return static_cast<int>(_groups.size()); }
    // The player's settings: applied to the group, stored and saved.
    void Mute(const std::string& soundGroupName, bool mute);
    void SetVolume(const std::string& soundGroupName, float volume);

    // --- playing ---
    // The serial id of the playing sound, or 0 when it cannot play: a warning the first time a sound
    // fails for a reason (a missing file, say), a debug line for the repeats. A sound of a muted group
    // plays silently.
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  const PlaySoundParams& params = {});
    int PlaySound(int soundId);      // a row of the "Sound" table, in the group "Sound"
    int PlayUISound(int uiSoundId);  // a row of the "UISound" table, in the group "UISound"
    // A row of the "Music" table, looping in the group "Music"; the music playing before fades out.
    int PlayMusic(int musicId);
    void StopMusic(float fadeOutSeconds = 1);
    void StopSound(int serialId, float fadeOutSeconds = 0);

    // Stops the music; the world is ending.
    void Shutdown();

private:
    friend class SoundGroup;
    void GroupChanged(const SoundGroup& group);
    SoundGroup* ValidGroup(const std::string& name) const;

    std::unique_ptr<SoundBackend> _backend;
    std::map<std::string, std::unique_ptr<SoundGroup>> _groups;
    int _nextSerialId = 1;
    int _music = 0;                   // serial id of the music playing, 0 when none
    std::set<std::string> _reported;  // asset name and error of each play failure already warned about
};

}  // namespace Framework
