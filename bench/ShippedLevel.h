#pragma once
// The shipped game started headless in a chosen level, as the launch scene starts it, and played by
// one scripted finger: the hole drives along a route of waypoints through the level, swallows what it
// passes, and empties itself at the sell point whenever it is full. The route is the same in every run,
// so two runs of one level do the same work.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "platform/framework/SettingStore.h"

namespace Bench {

struct ShippedOptions {
    int logicLevel = 9;  // the level-table row: 9 is Level10, the largest level
    int scaleLevels = 0;
    int capacityLevels = 0;
    std::filesystem::path assets = HOLE_SOURCE_ASSETS;
};

class ShippedLevel {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit ShippedLevel(const ShippedOptions& o) : _dir(MakeDataDir(o)), _world(WorldOptions(o, _dir)) {
        Engine::Log::SetLevel(Engine::LogLevel::Error);
        auto scripted = std::make_unique<Engine::ScriptedInput>();
        _input = scripted.get();
        _world.SetInputBackend(std::move(scripted));
        Framework::GameEntry::Sound().SetBackend(std::make_unique<Framework::NullSoundBackend>());
        _world.RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
    }
    ~ShippedLevel() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    Engine::World& world() { return _world; }
    static KivGF::GameFsmState State() {
        KivGF::Game* g = KivGF::Game::TryInstance();
        return g && g->Fsm ? g->Fsm->CurrentStateKey() : KivGF::GameFsmState::GameFsmStateLoadNextLevel;
    }
    bool RunUntil(KivGF::GameFsmState state, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (State() == state) return true;
            _world.Frame(kFrame);
        }
        return false;
    }
    // Into the level and playing: the first touch starts play; the finger stays down.
    bool StartPlaying() {
        if (!RunUntil(KivGF::GameFsmState::GameFsmStateReadyGo)) return false;
        _input->FingerDown(0, kThumb);
        if (!RunUntil(KivGF::GameFsmState::GameFsmStatePlaying, 60)) return false;
        _held = true;
        return true;
    }
    KivGF::PlayerEntity& hole() { return *KivGF::Game::Instance()->Player.Get(); }
    glm::vec2 HoleAt() {
        const glm::vec3 p = hole().transform().position();
        return {p.x, p.z};
    }

    // --- the route ---
    struct Waypoint {
        glm::vec2 at;
    };
    void SetRoute(std::vector<Waypoint> route) {
        _route = std::move(route);
        _next = 0;
    }
    // One frame of play: the finger steers towards the next waypoint, or, once the hole is full, to the
    // sell point until it is empty; the route starts over at its end.
    void PlayFrame() {
        if (!_route.empty()) Steer();
        _world.Frame(kFrame);
    }

    // The resting thumb; a finger 80 px away steers that way (screen right is +x, up is +z).
    static constexpr glm::vec2 kThumb{540, 500};  // screen pixels from the bottom left

private:
    void Steer() {
        KivGF::PlayerEntity& h = hole();
        if (h.Full() && !_selling) _selling = true, _approach = true;
        if (_selling && h.CurrentWeight() == 0) _selling = false;
        glm::vec2 target = _route[_next].at;
        if (_selling) {
            // The pad from in front: the machine and its belt stand behind it.
            target = SellPoint() - (_approach ? glm::vec2(0, 4) : glm::vec2(0));
        }
        const glm::vec2 to = target - HoleAt();
        if (glm::length(to) < 0.8f) {
            if (_selling && _approach) {
                _approach = false;
            } else if (!_selling) {
                _next = (_next + 1) % _route.size();
            } else if (_held) {
                _input->FingerUp(0);  // on the pad until the hole is empty
                _held = false;
            }
            return;
        }
        if (!_held) {
            _input->FingerDown(0, kThumb);  // the ring appears here: moves are relative to it
            _held = true;
            return;
        }
        _input->FingerMove(0, kThumb + to / glm::length(to) * 80.f);
    }
    glm::vec2 SellPoint() {
        Engine::Transform* t = KivGF::LevelReader::Instance()->SellPoint.Get();
        if (!t) return _route[_next].at;
        return {t->position().x, t->position().z};
    }

    static std::filesystem::path MakeDataDir(const ShippedOptions& o) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hole-bench-XXXXXX").string();
        std::filesystem::path dir = std::filesystem::temp_directory_path();
        if (mkdtemp(pattern.data())) dir = pattern;
        std::ofstream out(dir / Framework::SettingStore::kFileName);
        out << R"({"Setting.UserData":{"Gold":"0","Diamond":0,"LogicLevelId":)" << o.logicLevel
            << R"(,"UiLevelId":)" << o.logicLevel + 1 << R"(,"UIScaleLevel":)" << o.scaleLevels
            << R"(,"LogicScaleLevel":)" << o.scaleLevels << R"(,"UICapacityLevel":)" << o.capacityLevels
            << R"(,"LogicCapacityLevel":)" << o.capacityLevels
            << R"(,"UISpeedLevel":0,"LogicSpeedLevel":0}})";
        return dir;
    }
    static Engine::WorldOptions WorldOptions(const ShippedOptions& o, const std::filesystem::path& dir) {
        Engine::WorldOptions w;
        w.assetRoot = o.assets;
        w.dataDir = dir;
        w.screenWidth = 1080;
        w.screenHeight = 1920;
        return w;
    }

    std::filesystem::path _dir;
    Engine::World _world;
    Engine::ScriptedInput* _input = nullptr;
    std::vector<Waypoint> _route;
    size_t _next = 0;
    bool _held = false;
    bool _selling = false;   // full: to the sell point, and on it until the hole is empty
    bool _approach = false;  // on the way to the place in front of the pad
};

}  // namespace Bench
