#pragma once
// The shipped game started headless in a chosen level, as the launch scene starts it, and played by
// one scripted finger: the hole drives along a route of waypoints through the level, swallows what it
// passes, and empties itself at the sell point whenever it is full. The route is the same in every run,
// so two runs of one level do the same work.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "ui/SplashView.h"

namespace Bench {

struct ShippedOptions {
    int logicLevel = 9;  // the level-table row: 9 is Level10, the largest level
    int scaleLevels = 0;
    int capacityLevels = 0;
    std::filesystem::path assets = HOLE_SOURCE_ASSETS;
    int screenWidth = 1080, screenHeight = 1920;
    std::function<void(Engine::World&)> beforeLaunch;  // e.g. a renderer attached to the world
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
        if (o.beforeLaunch) o.beforeLaunch(_world);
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
    // Into the level and playing once the splash has gone (it takes the touches): the first touch
    // starts play; the finger stays down.
    bool StartPlaying() {
        if (!RunUntil(KivGF::GameFsmState::GameFsmStateReadyGo)) return false;
        for (int i = 0; i < 600 && KivGF::SplashView::TryInstance(); ++i) _world.Frame(kFrame);
        if (KivGF::SplashView::TryInstance()) return false;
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
        _stall = 0;
    }
    // One frame of play: the finger steers towards the next waypoint, or, once the hole is full, to the
    // sell point until it is empty; the route starts over at its end.
    void PlayFrame() {
        if (!_route.empty()) Steer();
        _world.Frame(kFrame);
    }

    // The resting thumb, above the upgrade cards along the bottom and below the boost dialog; a finger
    // 80 px away steers that way (screen right is +x, up is +z).
    static constexpr glm::vec2 kThumb{540, 640};  // screen pixels from the bottom left

private:
    // The way to the sell point and back: round the machine and its belt, which stand behind the pad, to
    // the place in front of the pad, onto it until the hole is empty, back out the same way, and past
    // the machine when the route goes on beyond it.
    enum class Sell { No, Round, Front, Pad, Back, Out, Clear };
    glm::vec2 Target() {
        const glm::vec2 pad = SellPoint();
        switch (_sell) {
            case Sell::Round:
            case Sell::Out:
                return {0, pad.y - 4};
            case Sell::Front:
            case Sell::Back:
                return pad - glm::vec2(0, 4);
            case Sell::Pad:
                return pad;
            case Sell::Clear:
                return {0, pad.y + 9};
            case Sell::No:
                break;
        }
        return _route[_next].at;
    }
    void Steer() {
        KivGF::PlayerEntity& h = hole();
        if (h.Full() && _sell == Sell::No) {
            _sell = HoleAt().y > SellPoint().y - 2 ? Sell::Round : Sell::Front;
            _closest = 1e9f, _stall = 0;
        }
        if (_sell == Sell::Pad && h.CurrentWeight() == 0) _sell = Sell::Back, _closest = 1e9f, _stall = 0;
        const glm::vec2 to = Target() - HoleAt();
        // A waypoint the hole cannot reach (an obstacle in the way) is given up after a while.
        const float distance = glm::length(to);
        if (distance < _closest - 0.25f) _closest = distance, _stall = 0;
        if (_sell == Sell::No && ++_stall > kStallFrames) {
            _next = (_next + 1) % _route.size();
            _closest = 1e9f, _stall = 0;
            return;
        }
        if (distance < 0.8f) {
            _closest = 1e9f, _stall = 0;
            if (_sell == Sell::No) {
                _next = (_next + 1) % _route.size();
            } else if (_sell == Sell::Out) {
                _sell = _route[_next].at.y > SellPoint().y + 4 ? Sell::Clear : Sell::No;
            } else if (_sell == Sell::Clear) {
                _sell = Sell::No;
            } else if (_sell != Sell::Pad) {
                _sell = static_cast<Sell>(static_cast<int>(_sell) + 1);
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
        _input->FingerMove(0, kThumb + to / distance * 80.f);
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
        w.screenWidth = o.screenWidth;
        w.screenHeight = o.screenHeight;
        return w;
    }

    static constexpr int kStallFrames = 180;  // no closer for three seconds

    std::filesystem::path _dir;
    Engine::World _world;
    Engine::ScriptedInput* _input = nullptr;
    std::vector<Waypoint> _route;
    size_t _next = 0;
    float _closest = 1e9f;  // metres: the nearest the hole came to the current waypoint
    int _stall = 0;         // frames since it last came closer
    bool _held = false;
    Sell _sell = Sell::No;  // full: to the sell point, and on it until the hole is empty
};

}  // namespace Bench
