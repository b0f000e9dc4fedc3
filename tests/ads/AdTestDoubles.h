/*
 * Both doubles append one line per mute or fired event to a vector the test owns, held by
 * reference, so it must outlive them. Handing the same vector to both puts their lines in one
 * sequence. Next to the text they keep the plain values, in maps and a list, for checks the short
 * lines are too coarse for. Reading a stored setting leaves no line.
 */
#pragma once
// Stand-ins for the framework's sound service, settings store and event pool, writing what they are told
// into one journal so tests can check the order across them.
#include <map>
#include <string>
#include <vector>

#include "ads/AdPlatform.h"
#include "platform/engine/io/Text.h"

namespace AdTest {

// The enum's integer is the index, so the table has to follow the enum's order and the value must
// lie in 0 to 9.
inline const char* ActionName(KivGF::KivADAction a) {
    static const char* const names[] = {
        "Undefined",          "Clicked", "Show",   "ShowFailed", "Close", "CloseWithReward",
        "CloseWithoutReward", "Request", "Loaded", "LoadFail"};
    return names[static_cast<int>(a)];
}

// Indexed the same way, here with values 0 to 8: index 7 gives "Splash".
inline const char* TypeName(KivGF::KivADType t) {
    static const char* const names[] = {"Undefined", "Video",  "RewardedVideo", "Playable", "Interstitial",
                                        "OfferWall", "Banner", "Splash",        "Native"};
    return names[static_cast<int>(t)];
}

class FakeSound : public KivGF::IAdSound {
public:
    explicit FakeSound(std::vector<std::string>& journal) : _journal(journal) {}
    std::map<std::string, bool> muted;   // by group
    std::map<std::string, bool> stored;  // the settings store
    void MuteSoundGroup(const std::string& group, bool mute) override {
        muted[group] = mute;
        _journal.push_back("sound " + group + "=" + Engine::Text::FromBool(mute));
    }
    // The default applies only to a key that is absent; a stored false is returned even if the
    // default is true.
    bool GetStoredBool(const std::string& key, bool defaultValue) override {
        auto it = stored.find(key);
        return it == stored.end() ? defaultValue : it->second;
    }

private:
    std::vector<std::string>& _journal;
};

class RecordingSink : public KivGF::IAdEventSink {
public:
    explicit RecordingSink(std::vector<std::string>& journal) : _journal(journal) {}
    struct Fired {
        const void* sender;
        KivGF::KivADEvent e;
    };
    std::vector<Fired> fired;
    // The list keeps sender and event; the line carries just type and action, as in "event Splash
    // Show".
    void Fire(const void* sender, const KivGF::KivADEvent& e) override {
        fired.push_back({sender, e});
        _journal.push_back(std::string("event ") + TypeName(e.KivADType) + " " + ActionName(e.KivADAction));
    }

private:
    std::vector<std::string>& _journal;
};

}  // namespace AdTest
