#pragma once
// The entity service owns every entity of the game and its object. An entity is an instance of an
// object template asset with an entity logic on it, shown in a named group under an id that the
// requester chooses. Showing is asynchronous: the request is served in the framework update of the next
// frame at the earliest (higher priority first, then in the order asked), from the group's pool of
// hidden instances of that template or by instantiating the template, and then raises
// ShowEntitySuccessEventArgs (the entity and the request's user data) or ShowEntityFailureEventArgs
// (an error message) through the event pool. Hiding is immediate; the instance returns to its pool on
// the next frame (OnRecycle).
//
// Entity objects live under "GameFramework/Entity Instances/Entity Group - <name>" and so survive scene
// loads. An id may be used again once its entity is hidden.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityLogicType.h"
#include "platform/framework/InstanceRoot.h"
#include "platform/framework/RequestQueue.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class EntityService : public Engine::WorldService {
public:
    explicit EntityService(Engine::World& world);
    ~EntityService() override;

    // --- groups ---
    bool AddEntityGroup(const std::string& name, int instanceCapacity = 16);
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(const std::string& name) const;

    // --- showing and hiding ---
    void ShowEntity(int entityId, EntityLogicType logicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority, UserDataPtr userData = nullptr);
    template <class T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority, UserDataPtr userData = nullptr) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), entityAssetName, entityGroupName, priority,
                   std::move(userData));
    }
    // Hides a shown entity (its attached children first), or cancels a show still waiting, which then
    // raises no event. An unknown id is logged.
    void HideEntity(int entityId, UserDataPtr userData = nullptr);
    void HideEntity(EntityLogic& entity, UserDataPtr userData = nullptr);
    void HideAllLoadedEntities();
    void HideAllLoadingEntities();

    // --- looking up ---
    bool HasEntity(int entityId) const;  // shown
    bool IsLoadingEntity(int entityId) const;
    EntityLogic* GetEntity(int entityId) const;  // the shown entity's logic, or null
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    int EntityCount() const;
    // Hidden instances kept for reuse, in every group.
    int PooledCount() const;

    // --- attaching ---
    // Puts the child under the parent's descendant at `parentTransformPath` ("" or a missing path: the
    // parent's own transform), detaching it from any earlier parent first. Hiding either side detaches.
    void AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath = "",
                      UserDataPtr userData = nullptr);
    void AttachEntity(EntityLogic& childEntity, int parentEntityId,
                      const std::string& parentTransformPath = "", UserDataPtr userData = nullptr);
    // Under a transform given directly (null: the parent's own transform), as an effect attaches under
    // the transform its record names.
    void AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform,
                      UserDataPtr userData = nullptr);
    void AttachEntity(EntityLogic& childEntity, int parentEntityId, Engine::Transform* parentTransform,
                      UserDataPtr userData = nullptr);
    void DetachEntity(int childEntityId, UserDataPtr userData = nullptr);
    EntityLogic* GetParentEntity(int childEntityId) const;
    std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;

    // Hides every shown entity with isShutdown set and drops waiting shows; the world is ending.
    void Shutdown();

private:
    struct Shown {
        Engine::Ref<EntityLogic> logic;
        EntityGroup* group = nullptr;
        bool hasParent = false;
        int parentId = 0;
        std::vector<int> children;  // in attach order
    };
    struct Request {
        uint64_t serial;
        int entityId;
        EntityLogicType logicType;
        std::string assetName, groupName;
        int priority;
        UserDataPtr userData;
        int64_t frame;       // asked in this frame; served in a later one
        double requestTime;  // real seconds
        bool cancelled = false;
    };
    void Update();
    void RecycleHidden();
    void ServeRequests();
    void UpdateShown();
    void Serve(const Request& request);
    EntityLogic* Instantiate(const Request& request, EntityGroup& group, std::string& error, bool& fresh);
    void Fail(const Request& request, const std::string& error);
    void Hide(int entityId, bool isShutdown, const UserDataPtr& userData);
    Shown* Find(int entityId);
    const Shown* Find(int entityId) const;
    bool IsAncestor(int ancestorId, int entityId) const;
    // Logs and refuses an attach to itself, of or to an entity not shown, or to its own descendant.
    bool CanAttach(int childEntityId, int parentEntityId) const;
    void Attach(int childEntityId, int parentEntityId, Engine::Transform& target,
                const UserDataPtr& userData);

    Engine::World& _world;
    Engine::HookHandle _hook;
    bool _shutDown = false;
    uint64_t _nextSerial = 1;
    InstanceRoot _instanceRoot{"Entity Instances"};
    std::map<std::string, std::unique_ptr<EntityGroup>> _groups;
    std::unordered_map<int, Shown> _shown;
    std::vector<int> _showOrder;    // ids in the order shown, for a stable update order
    std::vector<int> _updateOrder;  // scratch: the order an update walks, as it was when it began
    RequestQueue<Request> _requests;
    struct Hidden {
        Engine::Ref<EntityLogic> logic;
        EntityGroup* group;
        int64_t frame;
    };
    std::vector<Hidden> _recycle;
};

}  // namespace Framework
