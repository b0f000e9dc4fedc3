#pragma once
// A player without hands (--autoplay): it reads the game as the last frame left it and puts one finger
// on the screen for the next frame, through the scripted input backend only, as a person's thumb
// would. It starts each level with a touch, steers the floating joystick to the nearest reachable
// collection that fits through the opening, drives a full hole to the sell point and waits until it
// is empty, drives over the money pile, enters the upgrade zone and taps what the gold buys (and one
// video when the panel offers it and one is ready), steps on boost items and claims the boost (free, or
// by a video that is ready) or closes the dialog, takes the next item once it has risen, and taps the
// success form's continue button. Every answer is a tap on the button where the screen shows it.
//
// When it makes no progress for a long stretch (no swallow, no sale, no gold) it says where and why,
// forgets what it gave up on and tries something else; after a much longer one it stops for good.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/NavGrid.h"
#include "app/Thumb.h"
#include "app/UiButtons.h"
#include "base/util/Decimal.h"
#include "platform/engine/object/Object.h"

namespace KivGF {
class Collection;
}
namespace Engine {
class GameObject;
class ScriptedInput;
class Transform;
}  // namespace Engine

class AutoPlayer {
public:
    struct Settings {
        float stallSeconds = 45;    // no progress this long: say so and try something else
        float giveUpSeconds = 240;  // no progress this long: stop
    };

    AutoPlayer(Engine::ScriptedInput& input, glm::vec2 screenPixels, Settings settings);
    AutoPlayer(Engine::ScriptedInput& input, glm::vec2 screenPixels)
        : AutoPlayer(input, screenPixels, Settings()) {}
    ~AutoPlayer();

    // Reads the game after the last frame and sets the finger for the frame about to run.
    void BeforeFrame();

    // Told, in words, where the player is stuck and why (a log line, an entry of the summary).
    std::function<void(const std::string&)> OnNote;
    bool GaveUp() const { return _gaveUp; }
    const std::string& GaveUpReason() const { return _gaveUpReason; }

private:
    enum class Goal { None, Collect, Sell, Money, Upgrade, Boost, NextItem, Wander };
    struct Skip {
        double until = 0;   // scaled seconds
        float opening = 0;  // the opening's radius when it was given up; a wider one tries again
    };
    struct Known {  // a collection of the level, read when the level starts
        Engine::Ref<KivGF::Collection> collection;
        float reach = 0;  // metres from its centre to the farthest point of its colliders
    };
    struct Counts {  // collections still lying in the level, and those of them that fit
        size_t live = 0, fitting = 0;
        double at = -1;  // scaled seconds when counted
    };

    // --- the moments of the flow ---
    void StartLevel();
    void Play();
    bool UseScreens();
    bool TapContinue();
    void WaitOutOfPlay();
    bool TapButton(const UiButton& button);

    // --- choosing where to go ---
    void Choose();
    bool ChooseCollection();
    bool ChooseNearest(Goal goal, const std::vector<Engine::GameObject*>& targets, float slack,
                       float maxMetres = INFINITY);
    bool ChoosePoint(Goal goal, glm::vec2 point, Engine::GameObject* target);
    void SetGoal(Goal goal, Engine::GameObject* target, glm::vec2 point, std::vector<glm::vec2> way);
    bool WantUpgrade() const;

    // --- driving ---
    void Drive();
    void Arrived();
    void GiveUpTarget(const std::string& why, double seconds);
    void SellAgain();

    // --- what the level holds ---
    void ReadLevel();
    void BuildGrid();
    std::vector<Engine::GameObject*> LiveCollections(bool fitting) const;
    // Counted again at most twice a second: cheap enough to ask every frame.
    const Counts& CollectionCounts() const;
    bool Fits(const Known& k) const;
    bool Skipped(const Engine::GameObject* go) const;
    float Opening() const;
    glm::vec2 HoleXZ() const;

    // --- progress ---
    void WatchProgress();
    void Note(const std::string& text);
    std::string Where() const;
    static const char* GoalName(Goal goal);
    std::string GoalText() const;

    Settings _settings;
    Thumb _thumb;
    glm::vec2 _screen;
    NavGrid _grid;
    Engine::Ref<Engine::Transform> _level;  // the level root the grid and the list were made for
    float _gridRadius = 0;
    std::vector<Known> _known;
    mutable Counts _counts;
    long long _frames = 0;
    bool _wasFull = false;
    std::map<const Engine::GameObject*, Skip> _skips;

    Goal _goal = Goal::None;
    Engine::Ref<Engine::GameObject> _target;
    glm::vec2 _goalPoint{0.f};
    std::vector<glm::vec2> _path;
    size_t _leg = 0;
    double _goalSince = 0, _arrivedAt = -1, _lastChoice = -100, _lastShortcut = 0;
    glm::vec2 _checkPos{0.f};
    double _checkAt = 0;
    int _blockedTimes = 0;

    bool _stepOut = false;  // leaving the sell point to come in again
    glm::vec2 _zoneMiddle{0.f};
    int _sellWeight = -1;
    double _sellWeightAt = 0;

    double _waitUntil = 0;   // taps and videos: hold still until then
    double _zoneSince = -1;  // in the upgrade zone since
    bool _videoThisVisit = false;
    double _upgradeRestUntil = 0;  // the zone is left alone until then
    double _dialogSince = -1;
    bool _noDialog = false;  // boost items bring up no dialog in this level
    double _lastUiTap = -100;
    UiButton _tapAim;  // the button about to be tapped and where it was
    double _lastDialogTap = -100;
    int _claimTaps = 0;  // claims tapped on the boost item the hole stands on
    double _outOfPlaySince = -1;

    long long _progressMark = -1;
    KivGF::Decimal _goldMark;
    double _progressAt = 0;
    bool _stallNoted = false;
    bool _gaveUp = false;
    std::string _gaveUpReason;
};
