#pragma once
// The ad layer on the application framework: a video mutes the framework's sound groups for its run
// only (the player's stored switches stay), and ad events go out through the event pool.
#include "ads/IAdEventSink.h"
#include "ads/IAdSound.h"

namespace KivGF {

class FrameworkAdPlatform : public IAdSound, public IAdEventSink {
public:
    void MuteSoundGroup(const std::string& group, bool mute) override;
    bool GetStoredBool(const std::string& key, bool defaultValue) override;
    void Fire(const void* sender, const KivADEvent& e) override;

    // Connects the ad layer to this world's framework.
    static void ConnectAll();
};

}  // namespace KivGF
