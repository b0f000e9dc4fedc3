/*
 * Turns the input's list of touches into finger notifications once a frame. A service of the
 * current world hooks Step into the Input phase; Step updates the list of touching fingers, sorts
 * what happened into four lists and only then calls the handlers. The static functions of Fingers
 * reach the same service, so subscriptions and fingers belong to one world.
 */
#include "platform/touch/Fingers.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/GraphicRaycaster.h"

namespace Touch {

namespace {

// The fingers and notifications of one world.
class FingerService : public Engine::WorldService {
public:
    explicit FingerService(Engine::World& world) : _world(world) {
        _hook = _world.AddHook(Engine::FramePhase::Input, [this] { Step(); });
    }

    Fingers::Event down, update, up, inactive;
    std::vector<Finger> fingers;  // touching now

private:
    void Step();
    // The pointer is into `fingers`, so it holds only until that vector next grows or shrinks.
    Finger* Find(int index) {
        auto it = std::find_if(fingers.begin(), fingers.end(),
                               [index](const Finger& f) { return f.index == index; });
        return it == fingers.end() ? nullptr : &*it;
    }

    Engine::World& _world;
    Engine::HookHandle _hook;
};

void FingerService::Step() {
    const float dt = _world.clock.unscaledDeltaTime;
    const std::vector<Engine::Touch> touches = Engine::Input::touches();
    std::vector<Finger> downs, updates, ups, lost;

    // Done before the touches are read, so a finger that stays still has a screenDelta of zero and
    // a new one starts at age 0.
    for (Finger& f : fingers) {
        f.lastScreenPosition = f.screenPosition;
        f.age += dt;
    }
    for (const Engine::Touch& t : touches) {
        Finger* f = Find(t.fingerId);
        if (t.phase == Engine::TouchPhase::Began) {
            if (f) lost.push_back(*f);  // a new touch under the same id: the old one never ended
            Finger nf;
            nf.index = t.fingerId;
            nf.screenPosition = nf.lastScreenPosition = nf.startScreenPosition = t.position;
            nf.startedOverGui = Engine::GraphicRaycaster::IsPointerOverUI(t.position);
            nf.touching = true;
            if (f)
                *f = nf;
            else
                fingers.push_back(nf);
            downs.push_back(nf);
            continue;
        }
        if (!f) continue;  // its start was never seen
        f->screenPosition = t.position;
        if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) {
            // Cleared before the copy is taken, so handlers see a finger that no longer touches.
            f->touching = false;
            (t.phase == Engine::TouchPhase::Ended ? ups : lost).push_back(*f);
            // With -1 the entry is passed over by Find and by the loop below, so it cannot be
            // reported twice; no real finger id may be -1.
            f->index = -1;  // removed below
        }
    }
    // Fingers the input no longer reports at all.
    for (Finger& f : fingers) {
        if (f.index == -1) continue;
        const bool reported = std::any_of(touches.begin(), touches.end(),
                                          [&](const Engine::Touch& t) { return t.fingerId == f.index; });
        if (!reported) {
            f.touching = false;
            lost.push_back(f);
            f.index = -1;
        }
    }
    // Runs before `updates` is copied, so a finger lifted this frame gets its up but no update.
    std::erase_if(fingers, [](const Finger& f) { return f.index == -1; });
    updates = fingers;

    // Handlers may change subscriptions or the world; each list was fixed before the first call.
    for (const Finger& f : downs) down.Invoke(f);
    for (const Finger& f : updates) update.Invoke(f);
    for (const Finger& f : ups) up.Invoke(f);
    for (const Finger& f : lost) inactive.Invoke(f);
}

FingerService& S() {
    return Engine::World::Current().Service<FingerService>();
}

}  // namespace

Fingers::Event& Fingers::OnFingerDown() {
    return S().down;
}
Fingers::Event& Fingers::OnFingerUpdate() {
    return S().update;
}
Fingers::Event& Fingers::OnFingerUp() {
    return S().up;
}
Fingers::Event& Fingers::OnFingerInactive() {
    return S().inactive;
}
// A copy. During the notifications it already holds the state after the whole step, without the
// fingers that ended.
std::vector<Finger> Fingers::Touching() {
    return S().fingers;
}

}  // namespace Touch
