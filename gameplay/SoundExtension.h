#pragma once
// Sounds played by the game's moments, spaced so a burst of swallows gives one sound, not a roar.
namespace KivGF {

class SoundExtension {
public:
    static constexpr double kContinueSpacing = 0.05;  // seconds of time since the scene load

    // Plays the sound (a row of the "Sound" table) unless this helper played one less than 0.05 s
    // ago; a sound asked for sooner is dropped, not queued.
    static void PlaySoundContinue(int soundId);
};

}  // namespace KivGF
