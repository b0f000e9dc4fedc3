#pragma once
// The shipped game started as the launch scene starts it, for the tests that play it: scripted fingers,
// a sound backend that records what plays, and the waits for the flow and the splash.
#include <memory>

#include <glm/glm.hpp>

#include "controller/Game.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "ui/SplashView.h"

namespace ShippedStart {

constexpr double kFrame = 1.0 / 60;

inline KivGF::GameFsmState State() {
    KivGF::Game* g = KivGF::Game::TryInstance();
    return g && g->Fsm ? g->Fsm->CurrentStateKey() : KivGF::GameFsmState::GameFsmStateLoadNextLevel;
}

// Scripted fingers and a recording sound backend, then the launch scene; the world owns both.
inline void Launch(Engine::World& world, Engine::ScriptedInput*& input, Framework::NullSoundBackend*& sound) {
    auto scripted = std::make_unique<Engine::ScriptedInput>();
    input = scripted.get();
    world.SetInputBackend(std::move(scripted));
    auto backend = std::make_unique<Framework::NullSoundBackend>();
    sound = backend.get();
    Framework::GameEntry::Sound().SetBackend(std::move(backend));
    world.RunLoadHooks();
    Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
}

inline bool RunUntil(Engine::World& world, KivGF::GameFsmState state, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (State() == state) return true;
        world.Frame(kFrame);
    }
    return false;
}

// The splash covers the screen, taking every touch, until the first level has loaded and it has faded.
inline bool RunUntilSplashGone(Engine::World& world, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (!KivGF::SplashView::TryInstance()) return true;
        world.Frame(kFrame);
    }
    return false;
}

// The middle of a UI element on the screen, in pixels, origin bottom left.
inline glm::vec2 ScreenPointOf(const Engine::Component& element) {
    const auto* rect = element.GetComponent<Engine::RectTransform>();
    auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    const auto c = rect->GetWorldCorners();
    return Engine::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas()->eventCamera(),
                                                            (c[0] + c[2]) * 0.5f);
}

}  // namespace ShippedStart
