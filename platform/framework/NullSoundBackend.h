#pragma once
// The backend of headless runs: plays nothing, keeps a record of the calls (the recent ones in a long
// session, see Engine::KeepRecent).
#include <string>
#include <vector>

#include "platform/framework/SoundBackend.h"

namespace Framework {

class NullSoundBackend : public SoundBackend {
public:
    struct Stopped {
        int serialId;
        float fadeOutSeconds;
    };
    struct GroupChange {
        std::string groupName;
        float volume;
        bool muted;
    };

    bool Play(const SoundPlayRequest& request, std::string& error) override;
    void Stop(int serialId, float fadeOutSeconds) override;
    void SetGroupVolume(const std::string& groupName, float volume, bool muted) override;

    const std::vector<SoundPlayRequest>& played() const { return _played; }
    const std::vector<Stopped>& stopped() const { return _stopped; }
    const std::vector<GroupChange>& groupChanges() const { return _groupChanges; }
    void Clear();

private:
    std::vector<SoundPlayRequest> _played;
    std::vector<Stopped> _stopped;
    std::vector<GroupChange> _groupChanges;
};

}  // namespace Framework
