#pragma once
// The tweens of one world: it owns them, steps them in the world's Tweens phase and answers the handles.
// Internal to the tween module.
//
// Hazard: callbacks run inside the walk and may make, kill or complete any tween, the one running
// included. A killed tween leaves the id table at once (its handles read it as gone) but its memory is
// only freed when no tween code is on the stack.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/TweenCore.h"

namespace Tween::detail {

class TweenService : public Engine::WorldService {
public:
    explicit TweenService(Engine::World& world);
    ~TweenService() override;

    // The current world's service, made on first use; null when no world runs.
    static TweenService* Get();
    // The current world's service if it has one.
    static TweenService* Find();

    // Takes a new tween: a root, stepped from the next Tweens phase on.
    template <class C, class... A>
    C* Make(A&&... args) {
        auto owned = std::make_unique<C>(*this, std::forward<A>(args)...);
        C* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }
    Core* Lookup(uint64_t id) const;
    // The tween becomes part of a sequence and is no longer stepped on its own.
    void Nest(Core* child);
    // Marks a tween made or restarted now: when that is during a frame before this frame's tweens ran,
    // its first step covers no time.
    void MarkFresh(Core& core);

    void Kill(Core* core, bool complete);
    // Dies without a word: no OnComplete, no OnKill (its target is gone, and so may be whatever its
    // callbacks would touch).
    void KillQuietly(Core* core);
    void Complete(Core* core);
    void Rewind(Core* core);
    void Restart(Core* core);
    // Kills the root tweens whose target is `target`; how many.
    int KillTarget(int64_t targetId, bool complete);
    int KillAll(bool complete);
    int CountTarget(int64_t targetId) const;
    int PlayingCount() const;
    int AliveCount() const { return static_cast<int>(_cores.size()); }

    // Keeps tween memory alive while tween code (and the callbacks it calls) is on the stack.
    class Busy {
    public:
        explicit Busy(TweenService& s) : _s(s) { ++_s._busy; }
        ~Busy() {
            if (--_s._busy == 0) _s.Collect();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenService& _s;
    };

private:
    void Adopt(std::unique_ptr<Core> core);
    void Step();
    void Bury(Core* core);
    void Collect();
    // The tween died by its target: kills the root it belongs to.
    bool CheckTargets(Core* root);

    Engine::World& _world;
    Engine::HookHandle _hook;
    int64_t _steppedFrame = -1;  // the frame whose Tweens phase ran last
    int _busy = 0;
    bool _rootsDirty = false;  // dead or nested tweens wait in _roots
    std::unordered_map<uint64_t, std::unique_ptr<Core>> _cores;
    std::vector<Core*> _roots;  // stepped by the world, in the order made; dead ones wait for Collect
    std::vector<std::unique_ptr<Core>> _graveyard;
};

}  // namespace Tween::detail
