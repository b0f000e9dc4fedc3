/*
 * Turns plays by table id or by asset name into one SoundPlayRequest for the backend, and keeps
 * the mute and volume of the groups. The plays by id look up a table row and end in the PlaySound
 * overload that takes names, which gives out the serial id and reports failures. A group change
 * travels the other way: the group stores its value, then calls GroupChanged, which tells the
 * backend so that sounds already playing follow. The serial id of the current music is remembered
 * so that the next piece, or the shutdown, can stop it.
 */
#include "platform/framework/SoundService.h"

#include <algorithm>

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"

namespace Framework {

void SoundGroup::SetMute(bool mute) {
    _mute = mute;
    _owner->GroupChanged(*this);
}

void SoundGroup::SetVolume(float volume) {
    // Clamped before it is stored, so 1.5 becomes 1 for the backend and for whoever reads Volume()
    // next.
    _volume = std::clamp(volume, 0.f, 1.f);
    _owner->GroupChanged(*this);
}

SoundService::SoundService(Engine::World&) : _backend(std::make_unique<NullSoundBackend>()) {
    // New groups are not announced through GroupChanged: they start unmuted at volume 1, and each
    // play request carries its group's current values.
    for (const char* name : {"Music", "Sound", "UISound"}) AddSoundGroup(name);
}

void SoundService::SetBackend(std::unique_ptr<SoundBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullSoundBackend>();
    // The remembered id belongs to a play of the previous backend, so it must not be passed to
    // Stop on the new one.
    _music = 0;
    // A failure already reported with the old backend warns afresh with the new one.
    _reported.clear();
    // The new backend has not heard of the groups' mute and volume yet.
    for (auto& [name, g] : _groups) GroupChanged(*g);
}

bool SoundService::AddSoundGroup(const std::string& name) {
    if (name.empty() || HasSoundGroup(name)) return false;
    _groups.emplace(name, std::make_unique<SoundGroup>(name, *this));
    return true;
}

SoundGroup* SoundService::GetSoundGroup(const std::string& name) const {
    auto it = _groups.find(name);
    // The service keeps ownership. Nothing here removes a group, so the pointer holds for as long
    // as the service lives.
    return it == _groups.end() ? nullptr : it->second.get();
}

void SoundService::GroupChanged(const SoundGroup& group) {
    _backend->SetGroupVolume(group.Name(), group.Volume(), group.Mute());
}

SoundGroup* SoundService::ValidGroup(const std::string& name) const {
    if (name.empty()) {
        Engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    SoundGroup* group = GetSoundGroup(name);
    if (!group) Engine::Log::Warning("Sound group '{0}' is invalid.", name);
    return group;
}

void SoundService::Mute(const std::string& soundGroupName, bool mute) {
    SoundGroup* group = ValidGroup(soundGroupName);
    if (!group) return;
    group->SetMute(mute);
    SettingStore& settings = GameEntry::Setting();
    settings.SetBool(Engine::Text::Format("Setting.{0}Muted", soundGroupName), mute);
    settings.SaveSoon();  // one write for all the groups set in this frame
}

void SoundService::SetVolume(const std::string& soundGroupName, float volume) {
    SoundGroup* group = ValidGroup(soundGroupName);
    if (!group) return;
    group->SetVolume(volume);
    SettingStore& settings = GameEntry::Setting();
    // Stores the value read back from the group, not the argument, so the setting is the clamped
    // one: a request for 1.5 is stored as 1.
    settings.SetFloat(Engine::Text::Format("Setting.{0}Volume", soundGroupName), group->Volume());
    settings.SaveSoon();  // one write for all the groups set in this frame
}

int SoundService::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                            int priority, const PlaySoundParams& params) {
    SoundGroup* group = GetSoundGroup(soundGroupName);
    if (!group) {
        Engine::Log::Warning("Play sound failure, asset name '{0}': sound group '{1}' does not exist.",
                             soundAssetName, soundGroupName);
        return 0;
    }
    SoundPlayRequest r;
    // Ids start at 1, which leaves 0 free to mean "not playing". A play that fails still uses up
    // its id.
    r.serialId = _nextSerialId++;
    r.assetName = soundAssetName;
    r.groupName = soundGroupName;
    r.priority = priority;
    r.loop = params.loop;
    r.volumeInGroup = std::clamp(params.volumeInSoundGroup, 0.f, 1.f);
    // The group's state at the start of the sound; later changes reach it through SetGroupVolume.
    // Both volumes lie in 0..1, so their product does too: 0.5 in a group at 0.8 comes out at 0.4.
    r.groupVolume = group->Volume();
    r.groupMuted = group->Mute();
    r.spatialBlend = params.spatialBlend;
    r.maxDistance = params.maxDistance;
    r.fadeInSeconds = params.fadeInSeconds;
    std::string error;
    if (!_backend->Play(r, error)) {
        // A missing file would otherwise warn at every swallow: the first time is a warning, repeats
        // of the same failure go to the debug log.
        const bool first = _reported.insert(soundAssetName + '\n' + error).second;
        // The key joins asset name and error, so the same asset failing for a different reason
        // warns again.
        Engine::Log::Write(first ? Engine::LogLevel::Warning : Engine::LogLevel::Debug,
                           Engine::Text::Format("Play sound failure, asset name '{0}', error message '{1}'.",
                                                soundAssetName, error));
        return 0;
    }
    return r.serialId;
}

int SoundService::PlaySound(int soundId) {
    auto* table = GameEntry::DataTable().GetDataTable<DRSound>("Sound");
    // A missing table and a missing row end in the same warning and a return of 0.
    const DRSound* row = table ? table->GetDataRow(soundId) : nullptr;
    if (!row) {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return 0;
    }
    PlaySoundParams p;
    p.loop = row->Loop;
    p.volumeInSoundGroup = row->Volume;
    p.spatialBlend = row->SpatialBlend;
    p.maxDistance = row->MaxDistance;
    return PlaySound(AssetUtility::GetSoundAsset(row->AssetName), "Sound", row->Priority, p);
}

int SoundService::PlayUISound(int uiSoundId) {
    auto* table = GameEntry::DataTable().GetDataTable<DRUISound>("UISound");
    const DRUISound* row = table ? table->GetDataRow(uiSoundId) : nullptr;
    if (!row) {
        Engine::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return 0;
    }
    // Only the volume comes from the row; UI sounds keep the defaults, so they are flat and do not
    // loop.
    PlaySoundParams p;
    p.volumeInSoundGroup = row->Volume;
    return PlaySound(AssetUtility::GetUISoundAsset(row->AssetName), "UISound", row->Priority, p);
}

int SoundService::PlayMusic(int musicId) {
    auto* table = GameEntry::DataTable().GetDataTable<DRMusic>("Music");
    const DRMusic* row = table ? table->GetDataRow(musicId) : nullptr;
    if (!row) {
        Engine::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return 0;
    }
    // Must come before the new play, which overwrites _music and with it the only record of what
    // to stop. It comes after the row check, so an unknown id leaves the current music playing.
    StopMusic();
    PlaySoundParams p;
    p.loop = true;
    p.fadeInSeconds = 1;  // the old music fades out over the same second
    constexpr int kMusicPriority = 64;
    // Becomes 0 if the play fails, which is the "no music" state StopMusic expects.
    _music = PlaySound(AssetUtility::GetMusicAsset(row->AssetName), "Music", kMusicPriority, p);
    return _music;
}

void SoundService::StopMusic(float fadeOutSeconds) {
    if (_music == 0) return;
    _backend->Stop(_music, fadeOutSeconds);
    _music = 0;
}

void SoundService::StopSound(int serialId, float fadeOutSeconds) {
    // Forgets the music when it is stopped by its id, so that a later StopMusic does not stop it a
    // second time.
    if (serialId == _music) _music = 0;
    _backend->Stop(serialId, fadeOutSeconds);
}

void SoundService::Shutdown() {
    // No fade, as the world is ending.
    StopMusic(0);
}

}  // namespace Framework
