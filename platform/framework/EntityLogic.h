#pragma once
// The base of every entity logic: the component the entity service puts on an entity's object and
// calls back. An object is made once per pooled instance and reused: OnInit runs once per instance (and
// again only when a show asks for another logic class on it), OnShow and OnHide run for every use, so
// whatever a show sets must be set again on every show.
//
// Callbacks, in the order a use sees them: OnInit (first use), OnShow, OnUpdate every frame,
// OnAttachTo/OnAttached and OnDetachFrom/OnDetached as entities are attached and detached, OnHide, and
// OnRecycle on the frame after the hide, when the instance goes back to its pool. The service moves the
// transforms itself: an attached child goes under the parent's transform (keeping its world placement)
// before the attach callbacks, and back under its group when detached.
#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class EntityLogic : public Engine::Component {
public:
    // The entity's id while it is shown (the last one once hidden).
    int Id() const { return _id; }
    const std::string& EntityAssetName() const { return _assetName; }
    const std::string& EntityGroupName() const { return _groupName; }
    // Between the end of OnShow and the start of OnHide.
    bool Available() const { return _available; }
    // The object's own active flag; a logic may hide its object without hiding the entity.
    bool Visible() const;
    void SetVisible(bool visible);
    Engine::Transform& CachedTransform() const { return transform(); }

protected:
    friend class EntityService;
    virtual void OnInit(const UserDataPtr& /*userData*/) {}
    virtual void OnRecycle() {}
    virtual void OnShow(const UserDataPtr& /*userData*/) {}
    virtual void OnHide(bool /*isShutdown*/, const UserDataPtr& /*userData*/) {}
    virtual void OnAttached(EntityLogic& /*childEntity*/, Engine::Transform& /*parentTransform*/,
                            const UserDataPtr& /*userData*/) {}
    virtual void OnDetached(EntityLogic& /*childEntity*/, const UserDataPtr& /*userData*/) {}
    virtual void OnAttachTo(EntityLogic& /*parentEntity*/, Engine::Transform& /*parentTransform*/,
                            const UserDataPtr& /*userData*/) {}
    virtual void OnDetachFrom(EntityLogic& /*parentEntity*/, const UserDataPtr& /*userData*/) {}
    // Seconds of scaled and of real time since the previous frame.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

private:
    int _id = 0;
    std::string _assetName;
    std::string _groupName;
    bool _available = false;
};

}  // namespace Framework
