/*
 * Queues show requests, serves them from the frame update, and tracks the shown entities, their
 * parent links and the way back to the group pools. Each update first recycles instances hidden on
 * earlier frames, then serves requests, then updates the shown entities, so an instance recycled
 * in a frame can be reused by a request served in the same one. _shown and _showOrder hold the
 * same ids and must change together. Entity callbacks may call back into the service, so code that
 * goes on after a callback finds its records again or tests its references instead of relying on
 * earlier pointers.
 */
#include "platform/framework/EntityService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/GuardedCall.h"

namespace Framework {

namespace {

// Runs one callback of an entity logic; a failure is logged and the service goes on.
template <class F>
void Call(const char* what, int entityId, F&& fn) {
    GuardedCall("Entity", entityId, what, std::forward<F>(fn));
}

}  // namespace

// ===================================================================================================
// [SECTION] life and groups
// ===================================================================================================

EntityService::EntityService(Engine::World& world) : _world(world) {
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::Entities);
}

EntityService::~EntityService() = default;

bool EntityService::AddEntityGroup(const std::string& name, int instanceCapacity) {
    // Refused before the object is created, so a failed call leaves no stray group object behind.
    if (name.empty() || HasEntityGroup(name)) return false;
    auto* go = Engine::GameObject::Create("Entity Group - " + name, &_instanceRoot.Get());
    // The group sits behind its own pointer, so the raw EntityGroup pointers held in shown and
    // hidden records stay valid while more groups are added.
    _groups.emplace(name, std::make_unique<EntityGroup>(name, instanceCapacity, go->transform()));
    return true;
}

bool EntityService::HasEntityGroup(const std::string& name) const {
    return _groups.contains(name);
}

EntityGroup* EntityService::GetEntityGroup(const std::string& name) const {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : it->second.get();
}

// ===================================================================================================
// [SECTION] show requests
// ===================================================================================================

void EntityService::ShowEntity(int entityId, EntityLogicType logicType, const std::string& entityAssetName,
                               const std::string& entityGroupName, int priority, UserDataPtr userData) {
    // After Shutdown a request is dropped silently, with no failure event.
    if (_shutDown) return;
    // The request is filled in before the checks because Fail takes the event's fields from it;
    // userData has been moved into it by then.
    Request r{_nextSerial++,        entityId, logicType,           entityAssetName,
              entityGroupName,      priority, std::move(userData), _world.clock.frameCount,
              _world.clock.realtime};
    if (!logicType) {
        Fail(r, "Entity logic type is invalid.");
        return;
    }
    // A queued request claims its id as much as a shown entity does: asking for id 7 twice before
    // the first is served makes the second fail here.
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        Fail(r, Engine::Text::Format("Entity id '{0}' already exists.", entityId));
        return;
    }
    _requests.Push(std::move(r));
}

// Only reports the failure by log and event. It does not touch the queue or the records, so
// callers return right after it.
void EntityService::Fail(const Request& request, const std::string& error) {
    Engine::Log::Error("Show entity failure, entity id '{0}', asset name '{1}', error message '{2}'.",
                       request.entityId, request.assetName, error);
    auto e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
    e->EntityId = request.entityId;
    e->LogicType = request.logicType;
    e->EntityAssetName = request.assetName;
    e->EntityGroupName = request.groupName;
    e->ErrorMessage = error;
    e->UserData = request.userData;
    GameEntry::Event().Fire(this, std::move(e));
}

void EntityService::Update() {
    if (_shutDown) return;
    RecycleHidden();
    // Runs before UpdateShown, so an entity shown in this frame also gets its first OnUpdate in
    // this frame.
    ServeRequests();
    UpdateShown();
}

void EntityService::ServeRequests() {
    _requests.ServeDue(_world.clock.frameCount, [this](const Request& r) { Serve(r); });
}

EntityLogic* EntityService::Instantiate(const Request& request, EntityGroup& group, std::string& error,
                                        bool& fresh) {
    // A pooled instance is preferred to a new one. `fresh` tells Serve whether OnInit has to run,
    // and it stays false only when the pooled logic is reused as it is.
    if (EntityLogic* pooled = group.Take(request.assetName)) {
        // Compares the exact dynamic class: a pooled logic of a class derived from the requested
        // one does not match and is replaced.
        if (std::type_index(typeid(*pooled)) == request.logicType.type) {
            fresh = false;
            return pooled;
        }
        // The same template asked for with another logic class: the old logic goes, the new one is
        // initialised as on a new instance.
        Engine::GameObject& go = pooled->gameObject();
        // Only the component is replaced; the object is kept. Its reference was fetched
        // beforehand, so `pooled` is not needed after the destroy.
        pooled->SetEnabled(false);
        Engine::Object::Destroy(pooled);
        fresh = true;
        return request.logicType.add(go);
    }
    Engine::Transform* root = group.Root();
    // Needed only for a new instance, which is why a pooled one is returned before this check.
    if (!root) {
        error = "The entity group's object is gone.";
        return nullptr;
    }
    std::string why;
    Engine::GameObject* go = Engine::InstantiateTemplate(request.assetName, root, &why);
    if (!go) {
        error = Engine::Text::Format("Can not load entity asset '{0}': {1}", request.assetName, why);
        return nullptr;
    }
    fresh = true;
    // A template may already carry the requested logic; using it avoids a second one on the
    // object. It is still fresh, so OnInit runs.
    if (EntityLogic* carried = request.logicType.FindOn(*go)) return carried;
    return request.logicType.add(*go);
}

void EntityService::Serve(const Request& request) {
    // The group is looked up when the request is served, so it may be added after ShowEntity as
    // long as it exists by now.
    auto git = _groups.find(request.groupName);
    if (git == _groups.end()) {
        Fail(request, Engine::Text::Format("Entity group '{0}' does not exist.", request.groupName));
        return;
    }
    // Checked again because ShowEntity tested an earlier state; without this the assignment to
    // _shown below could overwrite the record of a live entity.
    if (HasEntity(request.entityId)) {
        Fail(request, Engine::Text::Format("Entity id '{0}' already exists.", request.entityId));
        return;
    }
    EntityGroup& group = *git->second;
    std::string error;
    bool fresh = false;
    EntityLogic* logic = Instantiate(request, group, error, fresh);
    if (!logic) {
        Fail(request, error);
        return;
    }
    const int id = request.entityId;
    // Set before any callback, so OnInit and OnShow can already read the id, the asset name and
    // the group name.
    logic->_id = id;
    logic->_assetName = request.assetName;
    logic->_groupName = request.groupName;
    Engine::Ref<EntityLogic> alive(logic);
    // Recorded before the callbacks, so they can find, attach or hide the entity by its id.
    _shown[id] = Shown{alive, &group};
    _showOrder.push_back(id);
    if (fresh) Call("OnInit", id, [&] { logic->OnInit(request.userData); });
    // The object becomes active between OnInit and OnShow. The reference is tested before each
    // step because the one before may have destroyed the instance.
    if (alive) logic->gameObject().SetActive(true);
    if (alive) {
        logic->_available = true;
        Call("OnShow", id, [&] { logic->OnShow(request.userData); });
    }
    auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
    e->Entity = alive;
    e->LogicType = request.logicType;
    // Real seconds since the request was made, waiting in the queue included: realtime 10.00 at
    // the request and 10.25 here gives 0.25.
    e->Duration = static_cast<float>(_world.clock.realtime - request.requestTime);
    e->UserData = request.userData;
    GameEntry::Event().Fire(this, std::move(e));
}

// ===================================================================================================
// [SECTION] per frame
// ===================================================================================================

void EntityService::RecycleHidden() {
    const int64_t now = _world.clock.frameCount;
    std::vector<Hidden> due;
    // The due entries are moved to a local list before any callback runs, because OnRecycle may
    // hide other entities, and that appends to _recycle, which must not change while erase_if
    // walks it.
    std::erase_if(_recycle, [&](Hidden& h) {
        // An instance hidden on frame 120 stays here for the rest of that frame and is due on
        // frame 121.
        if (h.frame >= now) return false;
        due.push_back(h);
        return true;
    });
    for (auto& h : due) {
        EntityLogic* logic = h.logic.Get();
        if (!logic) continue;
        Call("OnRecycle", logic->Id(), [&] { logic->OnRecycle(); });
        // Tested again because OnRecycle may have destroyed the instance. Pooling comes last,
        // since a pooled instance may be handed out to the next request.
        if (h.logic) h.group->Put(*logic);
    }
}

void EntityService::UpdateShown() {
    const float dt = Engine::Time::deltaTime();
    const float realDt = Engine::Time::unscaledDeltaTime();
    // Entities may hide or show others meanwhile; the scratch is taken, so a nested walk has its own.
    std::vector<int> order = std::move(_updateOrder);
    // Walks a snapshot: an entity added to the order during the walk is first updated on the next
    // frame, and one hidden meanwhile is skipped by the look-up below.
    order.assign(_showOrder.begin(), _showOrder.end());
    for (int id : order) {
        Shown* s = Find(id);
        if (!s) continue;
        EntityLogic* logic = s->logic.Get();
        if (!logic) {
            Engine::Log::Warning("Entity '{0}' was destroyed while it was shown.", id);
            // The instance is gone but its record is not; Hide removes the record, hides the
            // children and unlinks the parent, and calls no OnHide on the lost instance.
            Hide(id, false, nullptr);
            continue;
        }
        Call("OnUpdate", id, [&] { logic->OnUpdate(dt, realDt); });
    }
    // Hands the buffer back so that its capacity serves the next frame.
    _updateOrder = std::move(order);
}

// ===================================================================================================
// [SECTION] hiding
// ===================================================================================================

void EntityService::HideEntity(int entityId, UserDataPtr userData) {
    if (HasEntity(entityId)) {
        Hide(entityId, false, userData);
        return;
    }
    // An entity that is still only requested is cancelled in the queue, and no entity callback
    // runs for it.
    if (_requests.Cancel([entityId](const Request& r) { return r.entityId == entityId; })) return;
    Engine::Log::Error("Can not find entity '{0}'.", entityId);
}

void EntityService::HideEntity(EntityLogic& entity, UserDataPtr userData) {
    // Compares the instance, not just the id, because a hidden logic keeps its last id. If id 7
    // was hidden and then shown again on another instance, a call with the old logic is refused
    // instead of hiding the new entity.
    if (GetEntity(entity.Id()) != &entity) {
        Engine::Log::Error("Entity '{0}' is not shown.", entity.Id());
        return;
    }
    Hide(entity.Id(), false, userData);
}

// Takes an entity down in a fixed order: children first, then the link to its own parent, then the
// records, then OnHide. An id that is not shown is ignored, which makes repeated and nested calls
// harmless.
void EntityService::Hide(int entityId, bool isShutdown, const UserDataPtr& userData) {
    Shown* s = Find(entityId);
    if (!s) return;
    // The last attached child goes first. Hiding a child detaches it, which removes it from this
    // list, so the loop ends.
    while (!s->children.empty()) {
        Hide(s->children.back(), isShutdown, userData);
        // The callbacks of the child may have hidden this entity too, which would leave `s`
        // pointing at an erased record.
        if (!(s = Find(entityId))) return;
    }
    if (s->hasParent) {
        DetachEntity(entityId, userData);
        if (!(s = Find(entityId))) return;
    }
    // Copied out because `s` is gone once the record is erased.
    Engine::Ref<EntityLogic> logic = s->logic;
    EntityGroup* group = s->group;
    // Erased before OnHide, so inside that callback HasEntity is already false for this id and a
    // nested hide of it finds nothing to do.
    _shown.erase(entityId);
    std::erase(_showOrder, entityId);
    if (EntityLogic* l = logic.Get()) {
        l->_available = false;
        Call("OnHide", entityId, [&] { l->OnHide(isShutdown, userData); });
        if (logic) l->gameObject().SetActive(false);
    }
    // The instance is not pooled at once but waits for RecycleHidden on a later frame. In a
    // shutdown, or when OnHide destroyed it, it is not queued at all.
    if (!isShutdown && logic) _recycle.push_back({logic, group, _world.clock.frameCount});
}

void EntityService::HideAllLoadedEntities() {
    // A copy, because Hide edits _showOrder. Entities go in reverse order of showing: 1, 2, 3 are
    // hidden as 3, 2, 1, and an id already hidden along with its parent is ignored by Hide.
    const std::vector<int> order = _showOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it) Hide(*it, false, nullptr);
}

void EntityService::HideAllLoadingEntities() {
    _requests.CancelAll();
}

void EntityService::Shutdown() {
    if (_shutDown) return;
    _requests.CancelAll();
    const std::vector<int> order = _showOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it) Hide(*it, true, nullptr);
    // Instances that were hidden earlier and still wait here get no OnRecycle and do not return to
    // a pool.
    _recycle.clear();
    // From here on Update and ShowEntity return at once, as does a second Shutdown.
    _shutDown = true;
}

// ===================================================================================================
// [SECTION] look-ups
// ===================================================================================================

EntityService::Shown* EntityService::Find(int entityId) {
    // The pointer is good only until the record is erased, so look it up again after anything that
    // can run an entity callback.
    auto it = _shown.find(entityId);
    return it == _shown.end() ? nullptr : &it->second;
}

const EntityService::Shown* EntityService::Find(int entityId) const {
    auto it = _shown.find(entityId);
    return it == _shown.end() ? nullptr : &it->second;
}

bool EntityService::HasEntity(int entityId) const {
    // Stays true for an entity whose instance was destroyed from outside until UpdateShown clears
    // the record; GetEntity gives null for it meanwhile.
    return _shown.contains(entityId);
}

bool EntityService::IsLoadingEntity(int entityId) const {
    return _requests.Any([entityId](const Request& r) { return r.entityId == entityId; });
}

EntityLogic* EntityService::GetEntity(int entityId) const {
    const Shown* s = Find(entityId);
    return s ? s->logic.Get() : nullptr;
}

std::vector<EntityLogic*> EntityService::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> out;
    // Entities come in the order they were shown, without those whose instance is gone.
    for (int id : _showOrder)
        if (EntityLogic* l = GetEntity(id)) out.push_back(l);
    return out;
}

int EntityService::EntityCount() const {
    return static_cast<int>(_shown.size());
}

int EntityService::PooledCount() const {
    int n = 0;
    for (const auto& [name, group] : _groups) n += group->PooledCount();
    return n;
}

// ===================================================================================================
// [SECTION] attaching
// ===================================================================================================

bool EntityService::IsAncestor(int ancestorId, int entityId) const {
    // Climbs the parent links from the entity. With 3 under 2 under 1, asking whether 1 is an
    // ancestor of 3 goes from 3 to 2, finds parent 1 and returns true.
    for (const Shown* s = Find(entityId); s && s->hasParent; s = Find(s->parentId))
        if (s->parentId == ancestorId) return true;
    return false;
}

void EntityService::AttachEntity(EntityLogic& childEntity, int parentEntityId,
                                 const std::string& parentTransformPath, UserDataPtr userData) {
    // Guards against a hidden logic whose last id now belongs to another entity, which would
    // otherwise be attached in its place.
    if (GetEntity(childEntity.Id()) != &childEntity) {
        Engine::Log::Error("Can not find child entity '{0}'.", childEntity.Id());
        return;
    }
    AttachEntity(childEntity.Id(), parentEntityId, parentTransformPath, std::move(userData));
}

void EntityService::AttachEntity(EntityLogic& childEntity, int parentEntityId,
                                 Engine::Transform* parentTransform, UserDataPtr userData) {
    if (GetEntity(childEntity.Id()) != &childEntity) {
        Engine::Log::Error("Can not find child entity '{0}'.", childEntity.Id());
        return;
    }
    AttachEntity(childEntity.Id(), parentEntityId, parentTransform, std::move(userData));
}

// Logs the reason for a refusal. On true both ids lead to live instances, and the AttachEntity
// overloads use the results of GetEntity without a null test on the strength of it.
bool EntityService::CanAttach(int childEntityId, int parentEntityId) const {
    if (childEntityId == parentEntityId) {
        Engine::Log::Error("Can not attach entity when child entity id equals to parent entity id '{0}'.",
                           parentEntityId);
        return false;
    }
    if (!GetEntity(childEntityId)) {
        Engine::Log::Error("Can not find child entity '{0}'.", childEntityId);
        return false;
    }
    if (!GetEntity(parentEntityId)) {
        Engine::Log::Error("Can not find parent entity '{0}'.", parentEntityId);
        return false;
    }
    // Attaching 1 to 3 while 3 is under 2 and 2 under 1 would close a loop, and the climb in
    // IsAncestor relies on the links having an end.
    if (IsAncestor(childEntityId, parentEntityId)) {
        Engine::Log::Error("Can not attach entity '{0}' to its own descendant '{1}'.", childEntityId,
                           parentEntityId);
        return false;
    }
    return true;
}

void EntityService::AttachEntity(int childEntityId, int parentEntityId,
                                 const std::string& parentTransformPath, UserDataPtr userData) {
    if (!CanAttach(childEntityId, parentEntityId)) return;
    EntityLogic* parent = GetEntity(parentEntityId);
    Engine::Transform* target = &parent->transform();
    // An empty path means the parent's own transform. A path that is not found falls back to it
    // with a warning, so the attachment still takes place.
    if (!parentTransformPath.empty()) {
        target = parent->transform().Find(parentTransformPath);
        if (!target) {
            Engine::Log::Warning("Can not find transform path '{0}' from parent entity '{1}'.",
                                 parentTransformPath, parentEntityId);
            target = &parent->transform();
        }
    }
    Attach(childEntityId, parentEntityId, *target, userData);
}

void EntityService::AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform,
                                 UserDataPtr userData) {
    if (!CanAttach(childEntityId, parentEntityId)) return;
    // CanAttach sees only links between entities; this catches a target transform that lies inside
    // the child's own hierarchy.
    if (parentTransform && parentTransform->IsChildOf(GetEntity(childEntityId)->transform())) {
        Engine::Log::Error("Can not attach entity '{0}' under its own transform.", childEntityId);
        return;
    }
    // A null transform stands for the parent's own.
    Attach(childEntityId, parentEntityId,
           parentTransform ? *parentTransform : GetEntity(parentEntityId)->transform(), userData);
}

void EntityService::Attach(int childEntityId, int parentEntityId, Engine::Transform& target,
                           const UserDataPtr& userData) {
    // An entity has one parent at a time, so an earlier link is undone first, with its detach
    // callbacks. The records are looked up only after that.
    if (Find(childEntityId)->hasParent) DetachEntity(childEntityId, userData);
    Shown* c = Find(childEntityId);
    Shown* p = Find(parentEntityId);
    if (!c || !p || !c->logic || !p->logic) return;  // a detach callback hid one of them
    EntityLogic* child = c->logic.Get();
    EntityLogic* parent = p->logic.Get();
    Engine::Ref<Engine::Transform> targetRef(&target);
    if (!targetRef) return;
    // Both sides of the link are written before any callback, so one that hides or detaches either
    // entity finds the two records in agreement.
    c->hasParent = true;
    c->parentId = parentEntityId;
    p->children.push_back(childEntityId);
    child->transform().SetParent(&target, true);
    Call("OnAttachTo", childEntityId, [&] { child->OnAttachTo(*parent, target, userData); });
    // The parent is told only if OnAttachTo left both entities shown on the same instances and the
    // target still exists.
    if (GetEntity(parentEntityId) == parent && GetEntity(childEntityId) == child && targetRef)
        Call("OnAttached", parentEntityId, [&] { parent->OnAttached(*child, target, userData); });
}

void EntityService::DetachEntity(int childEntityId, UserDataPtr userData) {
    Shown* c = Find(childEntityId);
    if (!c) {
        Engine::Log::Error("Can not find child entity '{0}'.", childEntityId);
        return;
    }
    // An entity without a parent is left alone, without an error.
    if (!c->hasParent) return;
    const int parentId = c->parentId;
    // The link is cleared before the callbacks, so a detach called again from one of them returns
    // at the check above. The parent's id was copied out because the field is reset here.
    c->hasParent = false;
    c->parentId = 0;
    EntityLogic* child = c->logic.Get();
    Engine::Transform* groupRoot = c->group->Root();
    EntityLogic* parent = nullptr;
    // The child's side is undone even when the parent has no record any more.
    if (Shown* p = Find(parentId)) {
        std::erase(p->children, childEntityId);
        parent = p->logic.Get();
    }
    // The child returns to its group's object, keeping its world placement, before either callback
    // runs and even when the parent's instance is gone.
    if (child && groupRoot) child->transform().SetParent(groupRoot, true);
    // Each callback takes the other entity by reference, so neither runs unless both instances
    // exist.
    if (!child || !parent) return;
    Call("OnDetachFrom", childEntityId, [&] { child->OnDetachFrom(*parent, userData); });
    // OnDetachFrom may have hidden either entity or shown its id on another instance; the parent
    // is told only if both are still the same.
    if (GetEntity(parentId) == parent && GetEntity(childEntityId) == child)
        Call("OnDetached", parentId, [&] { parent->OnDetached(*child, userData); });
}

EntityLogic* EntityService::GetParentEntity(int childEntityId) const {
    const Shown* c = Find(childEntityId);
    // Null covers three cases: the child is not shown, it has no parent, or the parent's instance
    // was destroyed.
    return c && c->hasParent ? GetEntity(c->parentId) : nullptr;
}

std::vector<EntityLogic*> EntityService::GetChildEntities(int parentEntityId) const {
    std::vector<EntityLogic*> out;
    if (const Shown* p = Find(parentEntityId))
        for (int id : p->children)
            if (EntityLogic* l = GetEntity(id)) out.push_back(l);
    return out;
}

}  // namespace Framework
