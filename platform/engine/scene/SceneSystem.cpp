/*
 * Keeps the list of scenes, which own their root objects, and a queue of loads and unloads that
 * advances one operation at a time, from the front. A queued load opens its asset in one step,
 * builds objects over later ones, resolves references, and then goes through Integrate, which
 * registers the scene, hands it the roots and wakes them. An immediate load takes the same path in
 * one call and bypasses the queue. Scene is just an id that is looked up again on each call, so a
 * handle can outlive its scene. The static functions at the end forward to the system of the
 * current World.
 */
#include "platform/engine/scene/SceneSystem.h"

#include <algorithm>
#include <climits>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneBuild.h"

namespace Engine {

namespace {
// Cuts at the first dot after the last slash, so "Assets/Levels/Town.night.scene" gives "Town".
std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

// An active scene must exist from the start, because Adopt puts parentless objects there without
// checking for null.
SceneSystem::SceneSystem(World& world) : _world(world) {
    _active = Create("", "Untitled").id;
    SceneData& kept = Create("DontDestroyOnLoad", "DontDestroyOnLoad");
    _kept = kept.id;
}

SceneSystem::~SceneSystem() = default;

SceneData& SceneSystem::Create(const std::string& path, const std::string& name) {
    auto s = std::make_unique<SceneData>();
    s->id = _nextId++;
    s->path = path;
    s->name = name;
    s->loaded = true;
    // The data lives on the heap behind a unique_ptr, so this reference stays good when _scenes
    // grows, as when an Awake creates another scene during Integrate.
    SceneData& ref = *s;
    // DestroyScene leaves this entry in place, so handlers of the unload event can still read the
    // path and name of a scene that is gone.
    _history[ref.id] = {path, name};
    _scenes.push_back(std::move(s));
    return ref;
}

const std::pair<std::string, std::string>* SceneSystem::History(int id) const {
    auto it = _history.find(id);
    return it == _history.end() ? nullptr : &it->second;
}

// Unlike the look-ups by path and name, this also finds a scene that is unloading, until
// DestroyScene erases it.
SceneData* SceneSystem::Get(int id) {
    for (auto& s : _scenes)
        if (s->id == id) return s.get();
    return nullptr;
}

// The same asset may be loaded more than once; the earliest in the list wins.
SceneData* SceneSystem::FindByPath(const std::string& path) {
    for (auto& s : _scenes)
        if (s->path == path && !s->unloading) return s.get();
    return nullptr;
}

SceneData* SceneSystem::FindByName(const std::string& name) {
    for (auto& s : _scenes)
        if (s->name == name && !s->unloading && s->id != _kept) return s.get();
    return nullptr;
}

// Takes ownership and hands it to the parent's children or to the active scene's roots. The
// object's own components are told before and after the move, and activation is refreshed last,
// once its place in the hierarchy is settled.
GameObject* SceneSystem::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
    GameObject* go = root.get();
    for (auto& c : go->components()) c->OnBeforeTransformParentChanged();
    if (parent) {
        go->_parent = &parent->gameObject();
        // The scene id is kept on roots; a child carries 0.
        go->_sceneId = 0;
        go->_parent->_children.push_back(std::move(root));
    } else {
        SceneData* s = Get(_active);
        go->_sceneId = s->id;
        s->roots.push_back(std::move(root));
    }
    go->transform().Invalidate();
    for (auto& c : go->components()) c->OnTransformParentChanged(true);
    go->RefreshActivation();
    return go;
}

// ===================================================================================================
// [SECTION] loads and unloads
// ===================================================================================================

std::shared_ptr<AsyncOperation> SceneSystem::Load(const std::string& path, LoadSceneMode mode) {
    Op op;
    op.op = std::make_shared<AsyncOperation>();
    op.op->path = path;
    op.mode = mode;
    _ops.push_back(std::move(op));
    // The local op has been moved from, so the shared pointer must come from the queued copy.
    return _ops.back().op;
}

Scene SceneSystem::LoadNow(const std::string& path, LoadSceneMode mode, std::string* errorOut) {
    Op op;
    op.op = std::make_shared<AsyncOperation>();
    op.op->path = path;
    op.mode = mode;
    std::string error;
    op.build = SceneBuild::Open(path, false, error);
    if (op.build) {
        // The unlimited budget lets a single Step build the whole asset.
        op.build->Step(INT_MAX);
        if (!op.build->failed()) op.build->Resolve();
        if (op.build->failed()) error = op.build->error();
    }
    if (!error.empty()) {
        Log::Error("Scene '{0}' failed to load: {1}", path, error);
        if (errorOut) *errorOut = error;
        op.op->Finish(false, error);
        return Scene();
    }
    Integrate(op);
    return op.op->scene;
}

// Refusals come back as an operation that has already finished and never enters the queue. An
// accepted scene is marked at once, though its objects are destroyed when its turn comes, so a
// second request for it is refused.
std::shared_ptr<AsyncOperation> SceneSystem::Unload(int id) {
    Op op;
    op.op = std::make_shared<AsyncOperation>();
    op.unload = true;
    op.sceneId = id;
    SceneData* s = Get(id);
    if (!s || id == _kept || s->unloading) {
        op.op->Finish(false, s ? "the scene is already unloading or cannot be unloaded" : "no such scene");
        return op.op;
    }
    op.op->path = s->path;
    s->unloading = true;  // its objects no longer answer look-ups
    _ops.push_back(std::move(op));
    return _ops.back().op;
}

void SceneSystem::Advance() {
    if (_ops.empty()) return;
    Op& op = _ops.front();
    if (op.unload) {
        StepUnload(op);
    } else {
        StepLoad(op);
    }
    // Completion callbacks may have queued more work by now, but that goes to the back, so the
    // front is still this operation.
    if (op.op->isDone) _ops.pop_front();
}

void SceneSystem::StepLoad(Op& op) {
    if (!op.started) {
        // First frame: read and parse the file.
        op.started = true;
        std::string error;
        op.build = SceneBuild::Open(op.op->path, false, error);
        if (!op.build) {
            Log::Error("Scene '{0}' failed to load: {1}", op.op->path, error);
            op.op->Finish(false, error);
            return;
        }
        op.op->progress = 0.1f;
        return;
    }
    const bool built = op.build->Step(objectsPerFrame);
    // Building covers the range 0.1 to 0.9: with 50 of 200 objects built this gives 0.1 + 0.8 *
    // 0.25 = 0.3. Finish sets the last step to 1.
    op.op->progress = 0.1f + 0.8f * op.build->progress();
    // Step also returns true on failure, so false here just means objects remain for a later
    // frame.
    if (!built) return;
    if (!op.build->failed()) op.build->Resolve();
    if (op.build->failed()) {
        Log::Error("Scene '{0}' failed to load: {1}", op.op->path, op.build->error());
        op.op->Finish(false, op.build->error());
        op.build.reset();
        return;
    }
    Integrate(op);
}

void SceneSystem::Integrate(Op& op) {
    if (op.mode == LoadSceneMode::Single) {
        // Ids are collected first because DestroyScene erases from _scenes, which would break a
        // loop over it.
        std::vector<int> others;
        for (auto& s : _scenes)
            if (s->id != _kept) others.push_back(s->id);
        for (int id : others) DestroyScene(id);
        _world.clock.timeSinceLevelLoadStart = _world.clock.time;
    }
    SceneData& scene = Create(op.op->path, NameOf(op.op->path));
    scene.loaded = false;  // not yet: Awake runs first
    scene.roots = op.build->TakeRoots();
    op.build.reset();
    // Done for all roots before any is activated, so an Awake that looks at another root finds its
    // scene already set.
    for (auto& root : scene.roots) {
        root->_sceneId = scene.id;
        root->transform().Invalidate();
    }
    // Set before the objects wake: after a Single load, roots created by an Awake land in the new
    // scene; after an additive one they normally go to the scene that was already active.
    if (op.mode == LoadSceneMode::Single || !Get(_active)) _active = scene.id;
    // Index loop: an Awake may create root objects in the active scene.
    for (size_t i = 0; i < scene.roots.size(); ++i) scene.roots[i]->RefreshActivation();
    scene.loaded = true;
    op.op->scene = Scene(scene.id);
    // The scene handle is filled in before this, since completion callbacks run inside Finish.
    // They therefore come before the sceneLoaded handlers.
    op.op->Finish(true, "");
    loaded.Invoke(Scene(scene.id), op.mode);
}

void SceneSystem::StepUnload(Op& op) {
    SceneData* s = Get(op.sceneId);
    const std::string path = s ? s->path : op.op->path;
    // A Single load earlier in the queue may have destroyed the scene already; the unload then
    // still counts as a success.
    if (s) DestroyScene(op.sceneId);
    op.op->progress = 1;
    op.op->Finish(true, "");
    Scene gone(op.sceneId);
    unloaded.Invoke(gone);
}

void SceneSystem::DestroyScene(int id) {
    SceneData* s = Get(id);
    if (!s) return;
    // Scenes replaced by a Single load did not pass through Unload, so the mark is set here to
    // hide them from look-ups while OnDestroy runs.
    s->unloading = true;
    // Roots go last to first, each with its subtree; a root made during OnDestroy goes too.
    while (!s->roots.empty()) {
        GameObject* root = s->roots.back().get();
        _world.DestroyImmediate(root);
        // OnDestroy can run code that removes this scene, so the pointer is fetched again before
        // use.
        s = Get(id);
        if (!s) return;
        // Pops the root only if it is still last; otherwise it is already gone, or a newer root
        // stands there and needs its own turn.
        if (!s->roots.empty() && s->roots.back().get() == root) s->roots.pop_back();
    }
    std::erase_if(_scenes, [id](auto& p) { return p->id == id; });
    // The list cannot be empty here, because neither caller passes the kept scene.
    if (_active == id) _active = _scenes.front()->id;
}

// Pending operations are dropped without running their callbacks. Scenes are emptied newest first,
// the kept one included, but their entries stay in the list.
void SceneSystem::DestroyAll() {
    _ops.clear();
    std::vector<int> ids;
    for (auto& s : _scenes) ids.push_back(s->id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        SceneData* s = Get(*it);
        if (!s) continue;
        while (!s->roots.empty()) {
            GameObject* root = s->roots.back().get();
            _world.DestroyImmediate(root);
            if (!s->roots.empty() && s->roots.back().get() == root) s->roots.pop_back();
        }
    }
}

// ===================================================================================================
// [SECTION] the static face
// ===================================================================================================

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (isDone) {
        fn(*this);
    } else {
        _completed.push_back(std::move(fn));
    }
}

// The outcome is stored before the callbacks run, so they can read it, and an OnCompleted made
// from inside one runs at once instead of being queued. On failure, progress stays where it was.
void AsyncOperation::Finish(bool ok, std::string message) {
    isDone = true;
    succeeded = ok;
    error = std::move(message);
    if (ok) progress = 1;
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& fn : callbacks) fn(*this);
}

namespace {
SceneSystem& Sys() {
    return World::Current().scenes();
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
    return Sys().Load(path, mode);
}
Scene SceneManager::LoadScene(const std::string& path, LoadSceneMode mode, std::string* error) {
    return Sys().LoadNow(path, mode, error);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& path) {
    SceneData* s = Sys().FindByPath(path);
    // Relies on no scene having the id 0, so an unknown path ends as a failed operation.
    return Sys().Unload(s ? s->id : 0);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return Sys().Unload(scene.handle());
}

Scene SceneManager::CreateScene(const std::string& name) {
    return Scene(Sys().Create(name, name).id);
}
Scene SceneManager::GetActiveScene() {
    return Scene(Sys().activeId());
}
bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* s = Sys().Get(scene.handle());
    if (!s || !s->loaded || s->id == Sys().keptId()) return false;
    Sys().SetActive(s->id);
    return true;
}
Scene SceneManager::GetSceneByPath(const std::string& path) {
    SceneData* s = Sys().FindByPath(path);
    return s && s->loaded ? Scene(s->id) : Scene();
}
Scene SceneManager::GetSceneByName(const std::string& name) {
    SceneData* s = Sys().FindByName(name);
    return s && s->loaded ? Scene(s->id) : Scene();
}
int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Sys().all())
        if (s->id != Sys().keptId() && !s->unloading) ++n;
    return n;
}
// Skips the same scenes as sceneCount, so valid indices run from 0 to the count less one. With
// Untitled, the kept scene, A, an unloading B and C, the count is 3 and index 2 gives C. Past the
// end the result is an invalid scene.
Scene SceneManager::GetSceneAt(int index) {
    for (auto& s : Sys().all()) {
        if (s->id == Sys().keptId() || s->unloading) continue;
        if (index-- == 0) return Scene(s->id);
    }
    return Scene();
}

// Does nothing unless the object is a root of a known scene and the target is a different one. The
// kept scene is a valid target, and objects there survive a Single load. Ownership moves without
// parent-change calls or an activation refresh.
void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    SceneData* to = Sys().Get(scene.handle());
    if (!go || !to || go->transform().parent()) return;
    SceneData* from = Sys().Get(go->scene().handle());
    if (!from || from == to) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [go](auto& p) { return p.get() == go; });
    if (it == from->roots.end()) return;
    auto owned = std::move(*it);
    from->roots.erase(it);
    to->roots.push_back(std::move(owned));
    go->_sceneId = to->id;
}

MulticastDelegate<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Sys().loaded;
}
MulticastDelegate<Scene>& SceneManager::sceneUnloaded() {
    return Sys().unloaded;
}

// ===================================================================================================
// [SECTION] Scene
// ===================================================================================================

bool Scene::IsValid() const {
    // The World is checked first because Sys() goes through the current one. A scene that is still
    // waking or unloading is valid, though isLoaded says no.
    return World::Exists() && Sys().Get(_id) != nullptr;
}
bool Scene::isLoaded() const {
    SceneData* s = World::Exists() ? Sys().Get(_id) : nullptr;
    return s && s->loaded && !s->unloading;
}
const std::string& Scene::path() const {
    // The function returns a reference, so an unknown id needs a string that outlives the call.
    static const std::string empty;
    const auto* h = World::Exists() ? Sys().History(_id) : nullptr;
    return h ? h->first : empty;
}
const std::string& Scene::name() const {
    static const std::string empty;
    const auto* h = World::Exists() ? Sys().History(_id) : nullptr;
    return h ? h->second : empty;
}
// The list is a snapshot of pointers that own nothing; the scene keeps the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (SceneData* s = World::Exists() ? Sys().Get(_id) : nullptr)
        for (auto& r : s->roots) out.push_back(r.get());
    return out;
}
int Scene::rootCount() const {
    SceneData* s = World::Exists() ? Sys().Get(_id) : nullptr;
    return s ? static_cast<int>(s->roots.size()) : 0;
}

}  // namespace Engine
