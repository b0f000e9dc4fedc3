/*
 * Runs one game world from construction to teardown, frame by frame. Frame advances the clock,
 * then delivers messages, polls input, runs waiting Starts, fixed steps, Update, routines,
 * LateUpdate and scene work, and last frees what was queued for destruction. Components enter
 * through ComponentAttached, which files them in per-callback lists; a removed one leaves a null
 * there until the frame ends, so a walk in progress keeps valid indices. Awake and OnEnable run at
 * once on an active object, while Start waits in a queue that is emptied before the fixed steps
 * and again before Update.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "platform/engine/ApplicationState.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneSystem.h"
#include "platform/engine/time/RoutineScheduler.h"

namespace Engine {

namespace {
World* g_current = nullptr;
uint64_t g_nextSerial = 1;  // never reset: a serial must not come back in a later world

std::filesystem::path MakeTempDir() {
    // mkdtemp creates the folder and writes its name over the six X's in place, so the pattern has
    // to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "world-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) return made;
    return std::filesystem::temp_directory_path();
}

// Runs one callback of a component; a failure is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* what, F&& fn) {
    // Only exceptions derived from std::exception stop here; anything else thrown passes on to the
    // caller.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{0} of '{1}' failed: {2}", what, c.name(), e.what());
    }
}
}  // namespace

// ===================================================================================================
// [SECTION] life of the world
// ===================================================================================================

World::World(WorldOptions options)
    : _options(std::move(options)), _random(_options.seed), _serial(g_nextSerial++) {
    assert(!g_current && "one World at a time");
    g_current = this;
    ProcessState::ResetAll();
    if (_options.dataDir.empty()) {
        _dataDir = MakeTempDir();
        _ownsDataDir = true;
    } else {
        _dataDir = _options.dataDir;
        std::error_code ec;
        // The error_code form does not throw when the folder cannot be made, and a folder that
        // already exists is no error.
        std::filesystem::create_directories(_dataDir, ec);
    }
    clock.fixedDeltaTime = _options.fixedDeltaTime;
    clock.maximumDeltaTime = _options.maximumDeltaTime;
    _routines = std::make_unique<RoutineScheduler>(*this);
    _scenes = std::make_unique<SceneSystem>(*this);
}

World::~World() {
    // Set before the callbacks, so isQuitting() is already true inside OnApplicationQuit.
    _shuttingDown = true;
    for (auto& scene : _scenes->all())
        for (auto& root : scene->roots)
            for (Component* c : [&] {
                     std::vector<Component*> all;
                     root->GetComponentsInChildren<Component>(all, false);
                     return all;
                 }())
                Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    // Objects go before the scheduler and the services: taking an object down stops its routines,
    // and its last callbacks may still ask for a service.
    _scenes->DestroyAll();
    _routines.reset();
    // Last made, first gone. A service that asks for one already gone makes it anew, which grows the
    // list while it is walked, hence by index; each is taken out of the table before it is destroyed, so
    // the new one goes into a table in order, and goes with the world's members.
    for (size_t i = _serviceOrder.size(); i-- > 0;) {
        const auto [key, slot] = _serviceOrder[i];
        _bySlot[slot] = nullptr;  // gone for whatever looks it up from now on
        auto it = _services.find(key);
        if (it == _services.end()) continue;
        // Moved out first, so the destructor runs with both the map and the slot table already
        // free of this service. From inside it FindService returns null for this class.
        std::unique_ptr<WorldService> going = std::move(it->second);
        _services.erase(it);
        going.reset();
    }
    // Service destructors can still use scenes() and inputBackend(), which last until here, but
    // not routines(), which is gone by then.
    _scenes.reset();
    _input.reset();
    if (_ownsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    // Cleared last, so Current() works in every callback above. A service made anew during the
    // loop is destroyed with the members, after this line, when Exists() is already false.
    g_current = nullptr;
}

// Hands out 0, 1, 2 and so on, and never takes a number back. ServiceSlot keeps the answer in a
// function static, so each service class asks once per process; a world that lacks some of the
// classes has null or missing entries in _bySlot.
size_t World::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

World& World::Current() {
    assert(g_current && "no World is running");
    return *g_current;
}

bool World::Exists() {
    return g_current != nullptr;
}

void World::RunLoadHooks() {
    if (_loadHooksRun) return;
    // Set before the walk, so a hook that leads back here does not start the hooks a second time.
    // A hook that fails is logged and still counts as run.
    _loadHooksRun = true;
    for (auto& hook : LoadHooks()) {
        try {
            hook.fn();
        } catch (const std::exception& e) {
            Log::Error("Load-time hook failed: {0}", e.what());
        }
    }
}

// The previous backend is destroyed here. Null is allowed: BeginFrame then skips the poll and the
// last input stays in place.
void World::SetInputBackend(std::unique_ptr<InputBackend> backend) {
    _input = std::move(backend);
}

// ===================================================================================================
// [SECTION] the frame
// ===================================================================================================

void World::Frame(double realDeltaSeconds) {
    const double dt = std::max(0.0, realDeltaSeconds);
    _inFrame = true;
    ++clock.frameCount;
    clock.unscaledDeltaTime = static_cast<float>(dt);
    clock.unscaledTime += dt;
    clock.realtime += dt;
    // The cap applies to real time, before the scale. A frame of 1 s with a maximum of 1/3 s and a
    // timeScale of 0.5 advances time by about 0.167 s, while unscaledTime gains the full second.
    const double scaled = std::min<double>(dt, clock.maximumDeltaTime) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.time += scaled;

    DeliverMessages();
    RunHooks(FramePhase::Messages);

    // Gets unscaled time, so the smoothed axes keep moving while timeScale is 0.
    Service<InputState>().BeginFrame(_input.get(), static_cast<float>(dt));
    RunHooks(FramePhase::Input);

    RunStarts();  // no FixedUpdate comes before a component's Start
    clock.fixedAccumulator += static_cast<float>(scaled);
    FixedSteps();

    // Runs again for components enabled during the fixed steps, so that they get their Start
    // before their first Update.
    RunStarts();
    RunCallbacks(Component::kUpdate);
    RunHooks(FramePhase::Update);

    _routines->Resume(false);
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);

    RunCallbacks(Component::kLateUpdate);
    RunHooks(FramePhase::LateUpdate);

    _scenes->Advance();
    RunHooks(FramePhase::SceneLoading);
    RunHooks(FramePhase::Render);

    // Resumes the routines that wait for the end of the frame, hence after the Render hooks.
    _routines->Resume(true);
    RunHooks(FramePhase::EndOfFrame);

    // Destruction waits until here, so an object queued in Update stays usable for the rest of the
    // frame. Compaction follows because destruction leaves nulls in the lists, and no list walk is
    // under way now.
    ProcessDestroys();
    CompactLists();
    _inFrame = false;
}

void World::FixedSteps() {
    const float step = clock.fixedDeltaTime;
    // Dividing needs a step above zero. With the defaults this is ceil(0.333 / 0.02) + 1 = 17 + 1
    // = 18 steps. At timeScale 1 a frame stays under that; at timeScale 2 a frame of 1/3 s adds
    // 0.667 s, some 33 steps, and is cut at 18.
    const int cap = static_cast<int>(std::ceil(clock.maximumDeltaTime / step)) + 1;
    int steps = 0;
    // A small tolerance so that frames of exactly one step do not lose a step to rounding.
    while (clock.fixedAccumulator >= step - 1e-6f) {
        if (steps == cap) {
            clock.fixedAccumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        // The flag and fixedTime change before the callbacks, so with a step of 0.02 the very
        // first FixedUpdate and its hooks read 0.02, not 0.
        clock.inFixedStep = true;
        clock.fixedTime += step;
        RunCallbacks(Component::kFixedUpdate);
        RunHooks(FramePhase::FixedStep);
        clock.inFixedStep = false;
        // The tolerance can let a step through with slightly too little accumulated; the clamp
        // keeps that from leaving a negative remainder.
        clock.fixedAccumulator = std::max(0.f, clock.fixedAccumulator - step);
        ++steps;
    }
}

void World::RunHooks(FramePhase phase) {
    auto& hooks = _hooks[static_cast<int>(phase)];
    if (hooks.empty()) return;
    // The copy shares the Hook objects, so one removed during the walk stays allocated while its
    // function runs, and its cleared `alive` is seen here. One added during the walk first runs
    // the next time the phase does.
    const auto snapshot = hooks;  // hooks may be installed or removed while they run
    for (auto& h : snapshot) {
        if (!h->alive) continue;
        try {
            h->fn();
        } catch (const std::exception& e) {
            Log::Error("Frame hook failed: {0}", e.what());
        }
    }
}

HookHandle World::AddHook(FramePhase phase, std::function<void()> fn, HookOrder order) {
    auto& hooks = _hooks[static_cast<int>(phase)];
    const int id = _nextHookId++;
    hooks.push_back(std::make_shared<Hook>(Hook{id, order, std::move(fn)}));
    // Appending and then sorting stably puts the new hook behind its equals: adding order 0 to
    // hooks of order 0 and 100 places it between them.
    std::stable_sort(hooks.begin(), hooks.end(),
                     [](const std::shared_ptr<Hook>& a, const std::shared_ptr<Hook>& b) {
                         return static_cast<int>(a->order) < static_cast<int>(b->order);
                     });
    return HookHandle(_serial, id);
}

// Ids are unique across phases, so all lists are searched without knowing the phase. An unknown id
// changes nothing.
void World::RemoveHook(int id) {
    for (auto& hooks : _hooks) {
        std::erase_if(hooks, [id](const std::shared_ptr<Hook>& h) {
            if (h->id != id) return false;
            h->alive = false;
            return true;
        });
    }
}

void World::RunStarts() {
    while (!_startQueue.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out because a Start may enable further components; those land in the fresh queue
        // and the outer loop starts them in this same call.
        batch.swap(_startQueue);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component passed over here because it is inactive
            // can be queued again by Enable.
            c->_startQueued = false;
            if (c->_started || !c->isActiveAndEnabled()) continue;  // queued again when enabled
            // Set before the call: a Start that throws is not tried again.
            c->_started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunCallbacks(uint8_t callback) {
    // The lists are 0 for Update, 1 for LateUpdate and 2 for FixedUpdate. ComponentAttached files
    // by bit number, so the bits of the callback constants must follow the same order.
    const int index = callback == Component::kUpdate ? 0 : callback == Component::kLateUpdate ? 1 : 2;
    auto& list = _lists[index];
    const size_t count = list.size();  // components added during the walk start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Disabling leaves a component in its lists, so its state is checked on every visit. The
        // _started check holds back one that was enabled mid-walk and has not had its Start.
        if (!c || !c->_started || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
        switch (index) {
            case 0:
                Guarded(*c, "Update", [c] { c->Update(); });
                break;
            case 1:
                Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            default:
                Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
        }
    }
}

void World::SetFocus(bool hasFocus) {
    // Stored first, so hasFocus() already agrees with what the callbacks are told.
    _focus = hasFocus;
    std::vector<Component*> all;
    for (auto& scene : _scenes->all())
        for (auto& root : scene->roots) root->GetComponentsInChildren<Component>(all, false);
    for (Component* c : all) {
        Ref<Component> alive(c);
        if (alive && c->isActiveAndEnabled())
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    }
    focusChanged.Invoke(hasFocus);
}

void World::SetPaused(bool paused) {
    std::vector<Component*> all;
    for (auto& scene : _scenes->all())
        for (auto& root : scene->roots) root->GetComponentsInChildren<Component>(all, false);
    // Unlike SetFocus this does not check whether the component is enabled. No paused state is
    // kept, and Frame goes on working if it is called.
    for (Component* c : all) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

// ===================================================================================================
// [SECTION] native messages
// ===================================================================================================

void World::SendMessage(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(_messageMutex);
    _messages.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void World::DeliverMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(_messageMutex);
        // The lock is held for the swap alone. A receiver can therefore call SendMessage without
        // deadlock, and what it sends waits for the next frame.
        batch.swap(_messages);
    }
    for (auto& m : batch) {
        GameObject* target = nullptr;
        GameObject::VisitAll(false, [&](GameObject& g) {
            if (g.name() != m.object) return true;
            target = &g;
            return false;
        });
        // A message without a target is dropped, not kept until such an object appears.
        if (!target) {
            Log::Warning("Message '{0}' for '{1}': no active object has that name.", m.method, m.object);
            continue;
        }
        bool handled = false;
        std::vector<Component*> comps;
        target->GetComponents<Component>(comps);
        for (Component* c : comps) {
            Ref<Component> alive(c);
            // The |= does not short-circuit, so every enabled component of the object is offered
            // the message, even after one has handled it.
            if (alive && c->_enabledCalled) handled |= c->HandleMessage(m.method, m.argument);
        }
        if (!handled) Log::Warning("Message '{0}' for '{1}' has no receiver.", m.method, m.object);
    }
}

// ===================================================================================================
// [SECTION] components: lists, enabling, activation
// ===================================================================================================

void World::ComponentAttached(Component* c, uint8_t callbacks) {
    c->_callbacks = callbacks;
    // One list per set bit: callbacks of 5 puts the component in lists 0 and 2. The stored
    // position lets RemoveFromLists find the entry without a search.
    for (int i = 0; i < 3; ++i) {
        if (callbacks & (1 << i)) {
            c->_listIndex[i] = static_cast<int>(_lists[i].size());
            _lists[i].push_back(c);
        }
    }
    // On an inactive object nothing is called yet; ApplyActivation runs the Awake when the object
    // first becomes active.
    if (c->_gameObject->_activeInHierarchy) {
        c->_awoken = true;
        Guarded(*c, "Awake", [&] { c->Awake(); });
        if (Ref<Component>(c) && c->_enabled && c->_gameObject->_activeInHierarchy) Enable(c);
    }
}

// Entries become null instead of being erased, so other components keep their positions: removing
// b from [a, b, c] gives [a, null, c], and c moves from 2 to 1 only in CompactLists.
void World::RemoveFromLists(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (c->_listIndex[i] >= 0) {
            _lists[i][c->_listIndex[i]] = nullptr;
            c->_listIndex[i] = -1;
            _listsDirty = true;
        }
    }
}

void World::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    for (int i = 0; i < 3; ++i) {
        auto& list = _lists[i];
        std::erase(list, nullptr);
        // A stale position would make RemoveFromLists clear some other component's entry.
        for (size_t k = 0; k < list.size(); ++k) list[k]->_listIndex[i] = static_cast<int>(k);
    }
}

void World::Enable(Component* c) {
    if (c->_enabledCalled) return;
    // Set before the call, so enabling again from inside OnEnable does nothing. With the check in
    // Disable this makes OnEnable and OnDisable strictly alternate.
    c->_enabledCalled = true;
    Guarded(*c, "OnEnable", [&] { c->OnEnable(); });
    // Start comes once in a component's life: enabling it again later brings OnEnable but no new
    // Start.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.emplace_back(c);
    }
}

void World::Disable(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
}

void World::ComponentEnabledChanged(Component* c) {
    // On an inactive object the flag alone changes; ApplyActivation reads it when the object
    // becomes active.
    if (!c->_gameObject->_activeInHierarchy) return;
    if (c->_enabled) {
        Enable(c);
    } else {
        Disable(c);
    }
}

void World::ApplyActivation(const std::vector<std::pair<GameObject*, bool>>& flips) {
    // References to all objects are taken before any callback runs, since a callback may destroy
    // an object further down the list.
    std::vector<Ref<GameObject>> objects;
    objects.reserve(flips.size());
    for (auto& [go, active] : flips) objects.emplace_back(go);
    for (size_t i = 0; i < flips.size(); ++i) {
        GameObject* go = objects[i].Get();
        if (!go || go->_activeInHierarchy != flips[i].second) continue;  // flipped back meanwhile
        // Index loop: a callback may add components to this object.
        for (size_t k = 0; k < go->_components.size(); ++k) {
            Component* c = go->_components[k].get();
            Ref<Component> alive(c);
            if (flips[i].second) {
                if (!c->_awoken) {
                    c->_awoken = true;
                    Guarded(*c, "Awake", [&] { c->Awake(); });
                }
                if (alive && c->_enabled && go->_activeInHierarchy) Enable(c);
            } else {
                Disable(c);
                // Deactivating an object stops the routines of all its components, even disabled
                // ones. Disabling just the component, through ComponentEnabledChanged, leaves its
                // routines alone.
                if (alive) _routines->StopAll(*c);
            }
            // The callback may have destroyed the object itself, whose component list the loop
            // condition would read next.
            if (!objects[i]) break;
        }
    }
}

// ===================================================================================================
// [SECTION] destruction
// ===================================================================================================

void World::QueueDestroy(Object* obj, float delaySeconds) {
    if (obj->_destroying) return;
    // A delayed request leaves the object unmarked, so a sooner one can still overtake it. Queued
    // at time 10 with a delay of 5 it is due at 15; a request without delay at 12 goes first, and
    // the entry for 15 then finds its target gone. Delays count scaled time and stand still at
    // timeScale 0.
    if (delaySeconds <= 0) obj->_destroying = true;
    _destroyQueue.push_back({Ref<Object>(obj), clock.time + std::max(0.f, delaySeconds)});
}

// After 64 rounds of destruction that keeps causing more, the rest waits for the next frame.
void World::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same pass.
    for (int guard = 0; guard < 64 && !_destroyQueue.empty(); ++guard) {
        std::vector<PendingDestroy> due, later;
        for (auto& d : _destroyQueue) (d.due <= clock.time + 1e-9 ? due : later).push_back(d);
        // Swapped before anything is destroyed, so requests made by OnDestroy join the live queue
        // and the next round sees them.
        _destroyQueue.swap(later);
        if (due.empty()) break;
        for (auto& d : due) {
            Object* obj = d.target.Get();
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyImmediate(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                DestroyComponentImmediate(c);
            }
        }
    }
}

void World::DestroyComponentImmediate(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy '{0}' instead.", c->name());
        // QueueDestroy may have marked it. It lives on, and with the mark left it would ignore
        // later requests.
        c->_destroying = false;
        return;
    }
    GameObject* go = c->_gameObject;
    Ref<Component> alive(c);
    Disable(c);
    // A component that never had its Awake gets no OnDestroy. Either callback may destroy the
    // component, hence the check before and after.
    if (alive && c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!alive) return;
    _routines->StopAll(*c);
    // The lists hold plain pointers, so the entries must go before the erase below frees the
    // component.
    RemoveFromLists(c);
    auto& comps = go->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// Runs the callbacks and unhooks the components but frees nothing; DestroyImmediate does that
// afterwards. For P with children A and B, where A has child A1, the order is P, A, A1, B for
// OnDestroy and the reverse for OnDisable.
void World::DestroyTree(GameObject& go) {
    // Children first for OnDisable, parents first for OnDestroy, as objects are taken down.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        order.push_back(&g);
        for (auto& ch : g._children) collect(*ch);
    };
    collect(go);
    // Index loops: a callback may add components.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (size_t k = 0; k < (*it)->_components.size(); ++k) Disable((*it)->_components[k].get());
    for (GameObject* g : order) {
        g->_destroying = true;
        for (size_t k = 0; k < g->_components.size(); ++k) {
            Component* c = g->_components[k].get();
            if (c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // A separate pass after all callbacks, so routines started and components added by an
    // OnDestroy are cleaned up as well.
    for (GameObject* g : order)
        for (auto& c : g->_components) {
            _routines->StopAll(*c);
            RemoveFromLists(c.get());
        }
}

void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    Ref<GameObject> alive(go);
    DestroyTree(*go);
    // A callback may have destroyed this same object, in which case nothing is left to free.
    if (!alive) return;
    // Take ownership away from the parent or the scene, then free the whole subtree.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
        if (it != list.end()) {
            // Moved out before the erase, so the subtree is freed when `owned` leaves scope, after
            // the list is whole again and the parent link is cleared.
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (go->_parent) {
        take(go->_parent->_children);
    } else if (SceneData* s = _scenes->Get(go->_sceneId)) {
        take(s->roots);
    }
    go->_parent = nullptr;
}

}  // namespace Engine
