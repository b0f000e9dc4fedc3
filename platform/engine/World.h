#pragma once
// One running game: its scenes and objects, time, the frame loop, routines, native messages and the
// services other platform modules attach. Exactly one World exists at a time; starting one resets every
// process-wide value, so worlds that follow each other in one process are independent.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/HookHandle.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"

namespace Engine {

class Component;
class GameObject;
class RoutineScheduler;
class InputBackend;
class SceneSystem;
struct SceneData;

// The parts of a frame, in order. Other modules hook into them (touch in Input, physics in FixedStep,
// tweens in Tweens, the renderer in Render).
enum class FramePhase {
    Messages,   // native messages delivered
    Input,      // input polled, finger notifications
    FixedStep,  // once per fixed step, after FixedUpdate: the physics step and its trigger events
    Update,     // after every component's Update
    Routines,   // after routines resumed
    Tweens,
    LateUpdate,  // after every component's LateUpdate
    SceneLoading,
    Render,
    EndOfFrame,  // after end-of-frame waits resumed
    Count
};

// Where a hook runs among the hooks of its phase: lower first, equal ones in the order installed. The
// framework's services share the Update phase (after every component's Update) in the order below.
enum class HookOrder : int {
    UILayout = -100,  // Input: canvases lay out before the fingers are told, so a finger's over-UI
                      // answer and the clicks it makes see the same layout
    Default = 0,
    Resources = 10,     // asynchronous asset loads finish
    Entities = 20,      // entity show requests are served, shown entities update
    UIForms = 30,       // UI form open requests are served, open forms update
    Procedures = 50,    // the current procedure updates
    SettingsSave = 90,  // the settings store writes what changed in the frame
    Events = 100,       // queued events are delivered, last, so they see the frame's changes
};

struct WorldOptions {
    std::filesystem::path assetRoot = "assets";  // the folder that asset paths "Assets/..." name
    std::filesystem::path dataDir;               // persistent data; empty: a temporary folder
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;      // seconds
    float maximumDeltaTime = 1.f / 3;  // scaled time never advances more than this in one frame
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// Base of a module's per-world state; the world owns it and destroys services in reverse order of
// creation, after every object is gone.
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // Runs the load-time hooks once (those not run yet); the app calls it before the first scene load.
    void RunLoadHooks();
    // One frame; `realDeltaSeconds` is the unscaled time since the previous frame.
    void Frame(double realDeltaSeconds);
    void Frames(int count, double realDeltaSeconds) {
        for (int i = 0; i < count; ++i) Frame(realDeltaSeconds);
    }
    // The app's focus changed: every component hears OnApplicationFocus.
    void SetFocus(bool hasFocus);
    bool hasFocus() const { return _focus; }
    void SetPaused(bool paused);
    bool frameInProgress() const { return _inFrame; }

    const WorldOptions& options() const { return _options; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    RandomSource& random() { return _random; }
    bool isQuitting() const { return _shuttingDown; }
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Told after every component heard OnApplicationFocus.
    MulticastDelegate<bool> focusChanged;

    // --- services ---
    template <class T>
    T& Service() {
        const size_t slot = ServiceSlot<T>();
        if (slot < _bySlot.size() && _bySlot[slot]) return static_cast<T&>(*_bySlot[slot]);
        auto key = std::type_index(typeid(T));
        auto it = _services.find(key);
        if (it != _services.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _serviceOrder.emplace_back(key, slot);
        _services.emplace(key, std::move(owned));
        if (_bySlot.size() <= slot) _bySlot.resize(slot + 1, nullptr);
        _bySlot[slot] = &ref;
        return ref;
    }
    template <class T>
    T* FindService() {
        const size_t slot = ServiceSlot<T>();
        return slot < _bySlot.size() ? static_cast<T*>(_bySlot[slot]) : nullptr;
    }

    // --- frame hooks ---
    // The hook runs in every frame's `phase` while the returned handle lives.
    [[nodiscard]] HookHandle AddHook(FramePhase phase, std::function<void()> fn,
                                     HookOrder order = HookOrder::Default);
    // Unique for the life of the process, so a handle can tell its world from a later one.
    uint64_t serial() const { return _serial; }

    // --- native messages: (object name, method, one text), delivered at the start of the next frame ---
    // Safe to call from any thread.
    void SendMessage(std::string objectName, std::string method, std::string argument);

    // --- input ---
    void SetInputBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* inputBackend() const { return _input.get(); }

    // --- internals used by the engine's own classes ---
    void QueueDestroy(Object* obj, float delaySeconds);
    void DestroyImmediate(GameObject* go);
    void DestroyComponentImmediate(Component* c);
    void ComponentAttached(Component* c, uint8_t callbacks);
    // Runs Awake/OnEnable or OnDisable for objects whose active-in-hierarchy state flipped.
    void ApplyActivation(const std::vector<std::pair<GameObject*, bool>>& flips);
    void ComponentEnabledChanged(Component* c);
    void RemoveFromLists(Component* c);
    RoutineScheduler& routines() { return *_routines; }
    SceneSystem& scenes() { return *_scenes; }

    // Time, read through Time::.
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, timeSinceLevelLoadStart = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f,
              maximumDeltaTime = 1.f / 3;
        float fixedAccumulator = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    } clock;

private:
    friend class HookHandle;
    void RemoveHook(int id);
    void RunHooks(FramePhase phase);
    void DeliverMessages();
    void FixedSteps();
    void RunStarts();
    void RunCallbacks(uint8_t callback);
    void ProcessDestroys();
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyTree(GameObject& go);
    void CompactLists();

    WorldOptions _options;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;  // a temporary folder, removed with the world
    RandomSource _random;
    bool _quitRequested = false;
    bool _focus = true;
    bool _inFrame = false;
    bool _loadHooksRun = false;
    bool _shuttingDown = false;

    struct Hook {
        int id;
        HookOrder order;
        std::function<void()> fn;
        bool alive = true;  // a hook removed during its phase's walk is skipped
    };
    std::vector<std::shared_ptr<Hook>> _hooks[static_cast<int>(FramePhase::Count)];
    int _nextHookId = 1;
    uint64_t _serial;

    // Components with per-frame callbacks, by callback; removed entries become null until compaction.
    std::vector<Component*> _lists[3];
    bool _listsDirty = false;
    std::vector<Ref<Component>> _startQueue;
    struct PendingDestroy {
        Ref<Object> target;
        double due;  // scaled time
    };
    std::vector<PendingDestroy> _destroyQueue;

    std::mutex _messageMutex;
    struct Message {
        std::string object, method, argument;
    };
    std::vector<Message> _messages;

    std::unique_ptr<InputBackend> _input;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<SceneSystem> _scenes;
    // A number for each service class, the same in every world: services are looked up many times a
    // frame, and a look-up by class name compares names.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::map<std::type_index, std::unique_ptr<WorldService>> _services;
    std::vector<std::pair<std::type_index, size_t>> _serviceOrder;  // as made, with their slots
    std::vector<WorldService*> _bySlot;                              // the services, by slot
};

}  // namespace Engine
