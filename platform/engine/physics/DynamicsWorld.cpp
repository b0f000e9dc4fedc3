#include "platform/engine/physics/DynamicsWorld.h"

#include <algorithm>
#include <cassert>

namespace Engine {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &_islands;
    m_ownsIslandManager = false;
}

// ===================================================================================================
// [SECTION] parking
// ===================================================================================================

void DynamicsWorld::Park(btRigidBody& body) {
    int slot;
    if (_free.empty()) {
        slot = static_cast<int>(_parked.size());
        _parked.push_back({});
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    const btVector3& inv = body.getInvInertiaDiagLocal();
    _parked[static_cast<size_t>(slot)] = {
        1 / body.getInvMass(), btVector3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                         inv.z() > 0 ? 1 / inv.z() : 0)};
    body.setUserIndex2(slot);
    body.setMassProps(0, btVector3(0, 0, 0));  // marks it static
    body.updateInertiaTensor();
    MarkFixed(body);
}

// No island: what Bullet's walk over every object would mark a static or kinematic one with each step.
void DynamicsWorld::MarkFixed(btCollisionObject& o) {
    o.setIslandTag(-1);
    o.setCompanionId(-2);
}

void DynamicsWorld::Restore(btRigidBody& body) {
    const int slot = body.getUserIndex2();
    const Parked& p = _parked[static_cast<size_t>(slot)];
    body.setMassProps(p.mass, p.inertia);
    body.updateInertiaTensor();
    body.setUserIndex2(-1);
    _free.push_back(slot);
    m_nonStaticRigidBodies.push_back(&body);
}

void DynamicsWorld::Unpark(btRigidBody& body) {
    if (!IsParked(body)) return;
    Restore(body);
    body.activate(true);
    AddPairs(body, false);
}

// Awake now, it pairs with what rests around it (the ground first); `dispatch`: within a step whose
// contacts are already made, so the new pairs' contacts are made at once.
void DynamicsWorld::AddPairs(btRigidBody& body, bool dispatch) {
    struct Hits : btBroadphaseAabbCallback {
        std::vector<btBroadphaseProxy*> proxies;
        bool process(const btBroadphaseProxy* p) override {
            proxies.push_back(const_cast<btBroadphaseProxy*>(p));
            return true;
        }
    } hits;
    btBroadphaseProxy* own = body.getBroadphaseHandle();
    if (!own) return;
    getBroadphase()->aabbTest(own->m_aabbMin, own->m_aabbMax, hits);
    auto* dispatcher = static_cast<btCollisionDispatcher*>(getDispatcher());
    for (btBroadphaseProxy* other : hits.proxies) {
        if (other == own) continue;
        btBroadphasePair* pair = getPairCache()->addOverlappingPair(own, other);
        if (dispatch && pair && !pair->m_algorithm)
            dispatcher->getNearCallback()(*pair, *dispatcher, getDispatchInfo());
    }
}

// Pairs of two things at rest do nothing but cost a visit every step; after parking they go.
void DynamicsWorld::DropRestingPairs() {
    struct Resting : btOverlapCallback {
        bool processOverlap(btBroadphasePair& pair) override {
            auto atRest = [](const btBroadphaseProxy* p) {
                const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return !o->isKinematicObject() && !o->isActive();
            };
            return atRest(pair.m_pProxy0) && atRest(pair.m_pProxy1);
        }
    } resting;
    getPairCache()->processAllOverlappingPairs(&resting, getDispatcher());
}

void DynamicsWorld::SetParkedMass(btRigidBody& body, btScalar mass, const btVector3& inertia) {
    if (IsParked(body)) _parked[static_cast<size_t>(body.getUserIndex2())] = {mass, inertia};
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    if (IsParked(*body)) Restore(*body);  // goes as it was, asleep
    _kinematic.Remove(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// ===================================================================================================
// [SECTION] the walks
// ===================================================================================================

void DynamicsWorld::StartMoving(btRigidBody& body) {
    _kinematic.Remove(&body);
    // Last among the objects, where taking it out and adding it anew would leave it: Bullet solves its
    // objects in this order, and a level's collections all turn dynamic at once.
    const int at = body.getWorldArrayIndex(), last = m_collisionObjects.size() - 1;
    if (at >= 0 && at < last) {
        m_collisionObjects.swap(at, last);
        m_collisionObjects[at]->setWorldArrayIndex(at);
        body.setWorldArrayIndex(last);
    }
    m_nonStaticRigidBodies.push_back(&body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    if (body->isKinematicObject()) _kinematic.Add(body);
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    if (body->isKinematicObject()) _kinematic.Add(body);
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

// Bullet's addRigidBody ends here too; only objects of other kinds are kept.
void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    if (!btRigidBody::upcast(object)) _others.Add(object);
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (object->isStaticOrKinematicObject()) MarkFixed(*object);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        if (IsParked(*body)) Restore(*body);
        _kinematic.Remove(body);
    } else {
        _others.Remove(object);
    }
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::ObjectList::Add(btCollisionObject* o) {
    if (!_at.emplace(o, _items.size()).second) return;
    _items.push_back(o);
}

void DynamicsWorld::ObjectList::Remove(btCollisionObject* o) {
    auto it = _at.find(o);
    if (it == _at.end()) return;
    const size_t i = it->second;
    _at.erase(it);
    if (i + 1 != _items.size()) {
        _items[i] = _items.back();
        _at[_items[i]] = i;
    }
    _items.pop_back();
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : _kinematic.items()) {
        auto* body = static_cast<btRigidBody*>(o);
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    for (btCollisionObject* o : _kinematic.items())
        if (o->isActive() && o->isStaticObject()) updateSingleAabb(o);  // the others are moving bodies too
    for (btCollisionObject* o : _others.items())
        if (o->isActive()) updateSingleAabb(o);
}

void DynamicsWorld::ParkTheSleeping() {
    bool parked = false;
    for (int i = m_nonStaticRigidBodies.size() - 1; i >= 0; --i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() != ISLAND_SLEEPING) continue;
        m_nonStaticRigidBodies.swap(i, m_nonStaticRigidBodies.size() - 1);
        m_nonStaticRigidBodies.pop_back();
        Park(*body);
        parked = true;
    }
    if (parked) DropRestingPairs();
}

void DynamicsWorld::internalSingleStepSimulation(btScalar timeStep) {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    ParkTheSleeping();
}

// Before the islands are made: a parked body that an awake, pushing body touches is woken, so the two
// are solved together in this step. Manifolds are looked up by index: waking adds some.
void DynamicsWorld::WakeTheTouched() {
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* pair[2] = {m->getBody0(), m->getBody1()};
        for (int k = 0; k < 2; ++k) {
            const btCollisionObject* parked = pair[k];
            const btCollisionObject* other = pair[1 - k];
            if (!IsParked(*parked) || IsParked(*other) || !other->isActive() || !other->hasContactResponse())
                continue;
            auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(parked));
            Restore(*body);
            body->activate(true);
            AddPairs(*body, true);  // its new contacts join this loop: what it touches wakes too
        }
    }
}

// Bullet's islands, numbered over the moving bodies only.
void DynamicsWorld::calculateSimulationIslands() {
    WakeTheTouched();
    _movingAt.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject())
            MarkFixed(*body);  // made so in place, without going out of the world and back
        else
            _movingAt.push_back(body->getWorldArrayIndex());
    }
    std::sort(_movingAt.begin(), _movingAt.end());
    _islands.Number(m_collisionObjects, _movingAt, getDispatcher());
    UniteLinked();
    _islands.Store(m_collisionObjects, _movingAt);
#ifndef NDEBUG
    CheckIslandMarks();
#endif
}

void DynamicsWorld::UniteLinked() {
    auto moving = [](const btCollisionObject* o) { return o && !o->isStaticOrKinematicObject(); };
    btUnionFind& islands = _islands.getUnionFind();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btPersistentManifold* m = m_predictiveManifolds[i];
        if (moving(m->getBody0()) && moving(m->getBody1()))
            islands.unite(m->getBody0()->getIslandTag(), m->getBody1()->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && moving(&c->getRigidBodyA()) && moving(&c->getRigidBodyB()))
            islands.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
    }
}

// Every moving body is among Bullet's moving ones, and every other object is marked as having no
// island (a walk over the whole world: debug builds only).
void DynamicsWorld::CheckIslandMarks() const {
    int moving = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btCollisionObject* o = m_collisionObjects[i];
        if (o->isStaticOrKinematicObject())
            assert(o->getIslandTag() == -1 && "a static or kinematic object keeps no island");
        else
            ++moving;
    }
    assert(moving == static_cast<int>(_movingAt.size()) && "a moving body is missing from Bullet's list");
    (void)moving;
}

// ===================================================================================================
// [SECTION] the step
// ===================================================================================================

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Velocities are integrated by the solver; here only damping and the predicted placement.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

// Bullet's own numbering (static and kinematic objects have no island), then unions of bodies with
// contact points between them only.
void DynamicsWorld::ContactIslands::Number(btCollisionObjectArray& objects, const std::vector<int>& at,
                                           btDispatcher* dispatcher) {
    for (size_t k = 0; k < at.size(); ++k) {
        btCollisionObject* o = objects[at[k]];
        o->setIslandTag(static_cast<int>(k));
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    initUnionFind(static_cast<int>(at.size()));
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
}

// Each moving body's island, and where it stands among the objects for the union-find's element.
void DynamicsWorld::ContactIslands::Store(btCollisionObjectArray& objects, const std::vector<int>& at) {
    btUnionFind& islands = getUnionFind();
    for (size_t k = 0; k < at.size(); ++k) {
        const int element = static_cast<int>(k);
        btCollisionObject* o = objects[at[k]];
        o->setIslandTag(islands.find(element));
        islands.getElement(element).m_sz = at[k];
        o->setCompanionId(-1);
    }
}

}  // namespace Engine
