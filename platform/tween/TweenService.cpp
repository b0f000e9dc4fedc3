#include "platform/tween/TweenService.h"

#include <algorithm>

namespace Tween::detail {

namespace {
// Ids are never reused, in any world of the process, so a handle kept from an earlier tween or an
// earlier world never finds a newer tween.
uint64_t g_nextId = 1;
}  // namespace

TweenService::TweenService(Engine::World& world) : _world(world) {
    _hook = _world.AddHook(Engine::FramePhase::Tweens, [this] { Step(); });
}

TweenService::~TweenService() = default;

TweenService* TweenService::Get() {
    return Engine::World::Exists() ? &Engine::World::Current().Service<TweenService>() : nullptr;
}

TweenService* TweenService::Find() {
    return Engine::World::Exists() ? Engine::World::Current().FindService<TweenService>() : nullptr;
}

Core* TweenService::Lookup(uint64_t id) const {
    if (id == 0) return nullptr;
    auto it = _cores.find(id);
    return it == _cores.end() ? nullptr : it->second.get();
}

void TweenService::Adopt(std::unique_ptr<Core> core) {
    core->id = g_nextId++;
    MarkFresh(*core);
    _roots.push_back(core.get());
    _cores.emplace(core->id, std::move(core));
}

void TweenService::MarkFresh(Core& core) {
    // Made (or restarted) during a frame before this frame's tweens ran: no time has passed for it yet.
    core.fresh = _world.frameInProgress() && _steppedFrame != _world.clock.frameCount;
}

void TweenService::Nest(Core* child) {
    // Its place in the root list is dropped at the next Collect; the walk skips nested tweens.
    child->fresh = false;
    _rootsDirty = true;
}

// ===================================================================================================
// [SECTION] the walk
// ===================================================================================================

void TweenService::Step() {
    _steppedFrame = _world.clock.frameCount;
    Busy busy(*this);
    const double scaled = _world.clock.deltaTime, real = _world.clock.unscaledDeltaTime;
    const size_t count = _roots.size();  // tweens made during the walk start next frame
    for (size_t i = 0; i < count; ++i) {
        Core* c = _roots[i];
        if (c->dead || c->parent) continue;
        const bool fresh = std::exchange(c->fresh, false);
        if (!c->playing || c->complete) continue;
        if (!CheckTargets(c)) continue;
        const double dt = fresh ? 0.0 : (c->unscaled ? real : scaled);
        c->Goto(c->position + dt, false);
        if (!c->dead && c->complete && c->autoKill) Kill(c, false);
    }
}

bool TweenService::CheckTargets(Core* root) {
    if (root->TargetsAlive()) return true;
    KillQuietly(root);
    return false;
}

// ===================================================================================================
// [SECTION] operations
// ===================================================================================================

void TweenService::Bury(Core* core) {
    if (core->dead) return;
    core->dead = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(core))
        for (auto& item : seq->items()) Bury(item.core);
    _rootsDirty = true;
    auto it = _cores.find(core->id);
    if (it != _cores.end()) {
        _graveyard.push_back(std::move(it->second));
        _cores.erase(it);
    }
}

void TweenService::Kill(Core* core, bool complete) {
    if (!core || core->dead) return;
    Busy busy(*this);
    if (complete && !core->endless() && !core->complete) {
        core->Goto(core->FullDuration(), false);
        if (core->dead) return;  // its OnComplete killed it
    }
    // The callbacks of the tweens inside first, then the tween's own; every one is collected before any
    // runs, as a callback may kill more.
    std::vector<std::function<void()>> calls;
    std::function<void(Core*)> gather = [&](Core* c) {
        if (auto* seq = dynamic_cast<SequenceCore*>(c))
            for (auto& item : seq->items()) gather(item.core);
        if (c->onKill) calls.push_back(c->onKill);
    };
    gather(core);
    Bury(core);
    for (auto& fn : calls) fn();
}

void TweenService::KillQuietly(Core* core) {
    if (!core || core->dead) return;
    Busy busy(*this);
    Bury(core);
}

void TweenService::Complete(Core* core) {
    if (!core || core->dead || core->endless()) return;
    Busy busy(*this);
    if (!CheckTargets(core)) return;
    if (!core->complete) core->Goto(core->FullDuration(), false);
    if (!core->dead && core->autoKill) Kill(core, false);
}

void TweenService::Rewind(Core* core) {
    if (!core || core->dead) return;
    Busy busy(*this);
    if (!CheckTargets(core)) return;
    // A tween rewound before it ever ran takes the values of now as its start.
    core->EnsureStarted();
    core->Reset();
    core->playing = false;
}

void TweenService::Restart(Core* core) {
    if (!core || core->dead) return;
    Busy busy(*this);
    if (!CheckTargets(core)) return;
    core->EnsureStarted();
    core->Reset();
    core->playing = true;
    MarkFresh(*core);
}

int TweenService::KillTarget(int64_t targetId, bool complete) {
    if (targetId == 0) return 0;
    Busy busy(*this);
    std::vector<uint64_t> ids;
    for (Core* c : _roots)
        if (!c->dead && !c->parent && c->targetId == targetId) ids.push_back(c->id);
    int killed = 0;
    for (uint64_t id : ids) {
        if (Core* c = Lookup(id)) {
            Kill(c, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenService::KillAll(bool complete) {
    Busy busy(*this);
    std::vector<uint64_t> ids;
    for (Core* c : _roots)
        if (!c->dead && !c->parent) ids.push_back(c->id);
    int killed = 0;
    for (uint64_t id : ids) {
        if (Core* c = Lookup(id)) {
            Kill(c, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenService::CountTarget(int64_t targetId) const {
    if (targetId == 0) return 0;
    int n = 0;
    for (Core* c : _roots)
        if (!c->dead && !c->parent && c->targetId == targetId) ++n;
    return n;
}

int TweenService::PlayingCount() const {
    int n = 0;
    for (Core* c : _roots)
        if (!c->dead && !c->parent && c->playing && !c->complete) ++n;
    return n;
}

void TweenService::Collect() {
    if (!_rootsDirty) return;
    _rootsDirty = false;
    // Graveyard entries are still in _roots as raw pointers: drop those first.
    std::erase_if(_roots, [](Core* c) { return c->dead || c->parent; });
    _graveyard.clear();
}

}  // namespace Tween::detail
