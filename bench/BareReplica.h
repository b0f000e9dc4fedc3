#pragma once
// The engine's Bullet world copied by hand into a bare one, and replayed: a Recording takes a snapshot
// of every collision object (shape, placement, mass, velocities, damping, sleep state, filter), then,
// step by step, what the game changed by hand (where its kinematic bodies and trigger volumes went,
// which objects changed layer, which left). A BareReplica builds the same objects on bare Bullet and
// plays the steps back, doing what any game on Bullet must: move the kinematic things, step, read the
// moved bodies back, and turn the trigger volumes' contacts into enter/stay/exit. Nothing of the engine
// runs in the replica: it is what the physics beneath the game costs.
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/DynamicsWorld.h"

namespace Bench {

class Recording {
public:
    struct Object {
        bool ghost = false;
        btCollisionShape* shape = nullptr;  // owned by the recording
        btTransform pose, interpolation;
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, gravity{0, 0, 0}, inertia{0, 0, 0};
        btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
        btScalar mass = 0, linearDamping = 0, angularDamping = 0, linearSleep = 0, angularSleep = 0;
        btScalar friction = 0.5f, restitution = 0, rolling = 0, spinning = 0, ccdThreshold = 0, ccdRadius = 0;
        btScalar deactivationTime = 0;
        int collisionFlags = 0, bodyFlags = 0, activation = ACTIVE_TAG, group = 0, mask = 0;
    };
    struct Step {
        std::vector<std::pair<int, btTransform>> poses;  // kinematic bodies and triggers moved
        std::vector<std::tuple<int, int, int>> filters;  // objects whose group and mask changed
        std::vector<int> removed;                        // objects the game took out
    };

    explicit Recording(const btDiscreteDynamicsWorld& engine) : gravity(engine.getGravity()) {
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) Take(*all[i]);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // What the game changed by hand for the step it is about to take.
    void RecordStep(const btDiscreteDynamicsWorld& engine) {
        Step step;
        std::vector<bool> seen(_ids.size(), false);
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject& o = *all[i];
            auto it = _index.find(Key(o));
            if (it == _index.end()) continue;  // new since the snapshot: not replayed
            const int id = it->second;
            seen[static_cast<size_t>(id)] = true;
            Track& track = _tracks[static_cast<size_t>(id)];
            if (o.isKinematicObject() || o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT) {
                const btTransform& x = o.getWorldTransform();
                if (!(x == track.pose)) step.poses.emplace_back(id, track.pose = x);
            }
            const btBroadphaseProxy* p = o.getBroadphaseHandle();
            if (p && (p->m_collisionFilterGroup != track.group || p->m_collisionFilterMask != track.mask)) {
                track.group = p->m_collisionFilterGroup;
                track.mask = p->m_collisionFilterMask;
                step.filters.emplace_back(id, track.group, track.mask);
            }
        }
        for (size_t id = 0; id < seen.size(); ++id)
            if (!seen[id] && !_tracks[id].gone) {
                _tracks[id].gone = true;
                step.removed.push_back(static_cast<int>(id));
            }
        steps.push_back(std::move(step));
    }

    btVector3 gravity;
    std::vector<Object> objects;
    std::vector<Step> steps;

private:
    using Identity = std::tuple<const void*, const void*, const void*>;  // object, user pointer, shape
    struct Track {
        btTransform pose;
        int group = 0, mask = 0;
        bool gone = false;
    };
    static Identity Key(const btCollisionObject& o) {
        return {&o, o.getUserPointer(), o.getCollisionShape()};
    }

    void Take(const btCollisionObject& o) {
        Object out;
        out.ghost = o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
        out.shape = Clone(*o.getCollisionShape());
        out.pose = o.getWorldTransform();
        out.interpolation = o.getInterpolationWorldTransform();
        out.collisionFlags = o.getCollisionFlags();
        out.activation = o.getActivationState();
        out.deactivationTime = o.getDeactivationTime();
        out.friction = o.getFriction();
        out.restitution = o.getRestitution();
        out.rolling = o.getRollingFriction();
        out.spinning = o.getSpinningFriction();
        out.ccdThreshold = o.getCcdMotionThreshold();
        out.ccdRadius = o.getCcdSweptSphereRadius();
        if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
            out.group = p->m_collisionFilterGroup;
            out.mask = p->m_collisionFilterMask;
        }
        if (const btRigidBody* r = btRigidBody::upcast(&o)) {
            out.mass = r->getInvMass() > 0 ? 1 / r->getInvMass() : 0;
            const btVector3& inv = r->getInvInertiaDiagLocal();
            out.inertia = {inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                           inv.z() > 0 ? 1 / inv.z() : 0};
            out.linear = r->getLinearVelocity();
            out.angular = r->getAngularVelocity();
            out.gravity = r->getGravity();
            out.linearFactor = r->getLinearFactor();
            out.angularFactor = r->getAngularFactor();
            out.linearDamping = r->getLinearDamping();
            out.angularDamping = r->getAngularDamping();
            out.linearSleep = r->getLinearSleepingThreshold();
            out.angularSleep = r->getAngularSleepingThreshold();
            out.bodyFlags = r->getFlags();
        }
        _index[Key(o)] = static_cast<int>(objects.size());
        _ids.push_back(&o);
        _tracks.push_back({out.pose, out.group, out.mask, false});
        objects.push_back(out);
    }

    // The shapes the engine makes, rebuilt from their parameters.
    btCollisionShape* Clone(const btCollisionShape& s) {
        std::unique_ptr<btCollisionShape> out;
        switch (s.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto& box = static_cast<const btBoxShape&>(s);
                out = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
                out->setMargin(box.getMargin());
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                out = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s).getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(s);
                const btScalar r = c.getRadius(), h = 2 * c.getHalfHeight();
                if (c.getUpAxis() == 0)
                    out = std::make_unique<btCapsuleShapeX>(r, h);
                else if (c.getUpAxis() == 2)
                    out = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    out = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                const auto& h = static_cast<const btConvexHullShape&>(s);
                auto hull = std::make_unique<btConvexHullShape>();
                for (int i = 0; i < h.getNumPoints(); ++i) hull->addPoint(h.getUnscaledPoints()[i], false);
                hull->setLocalScaling(h.getLocalScaling());
                hull->recalcLocalAabb();
                hull->setMargin(h.getMargin());
                out = std::move(hull);
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCompoundShape&>(s);
                auto compound = std::make_unique<btCompoundShape>(c.getNumChildShapes() > 8);
                for (int i = 0; i < c.getNumChildShapes(); ++i)
                    compound->addChildShape(c.getChildTransform(i), Clone(*c.getChildShape(i)));
                out = std::move(compound);
                break;
            }
            default:
                out = std::make_unique<btEmptyShape>();
                break;
        }
        _shapes.push_back(std::move(out));
        return _shapes.back().get();
    }

    std::map<Identity, int> _index;
    std::vector<const btCollisionObject*> _ids;
    std::vector<Track> _tracks;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
};

class BareReplica {
public:
    explicit BareReplica(const Recording& r) : _recording(r) {
        _broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&_ghostPairs);
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        _world.setForceUpdateAllAabbs(false);
        _world.setGravity(r.gravity);
        _poses.resize(r.objects.size());
        for (size_t i = 0; i < r.objects.size(); ++i) Add(r.objects[i], static_cast<int>(i));
    }
    ~BareReplica() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i)
            _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
    }
    BareReplica(const BareReplica&) = delete;
    BareReplica& operator=(const BareReplica&) = delete;

    size_t stepCount() const { return _recording.steps.size(); }
    // Plays back step `i`: the game's hand-made changes, one Bullet step of `seconds`, the moved bodies
    // read back, the trigger contacts compared with the last step's.
    void Step(size_t i, float seconds) {
        const Recording::Step& s = _recording.steps[i];
        for (int id : s.removed) Remove(id);
        for (auto& [id, pose] : s.poses)
            if (btCollisionObject* o = _objects[static_cast<size_t>(id)].get()) o->setWorldTransform(pose);
        for (auto& [id, group, mask] : s.filters) {
            btCollisionObject* o = _objects[static_cast<size_t>(id)].get();
            if (!o || !o->getBroadphaseHandle()) continue;
            o->getBroadphaseHandle()->m_collisionFilterGroup = group;
            o->getBroadphaseHandle()->m_collisionFilterMask = mask;
            _world.refreshBroadphaseProxy(o);
        }
        _world.stepSimulation(seconds, 0, seconds);
        for (Motion* m : _moved) {
            const btTransform& x = m->body->getWorldTransform();
            _poses[static_cast<size_t>(m->id)] = {x.getOrigin(), x.getRotation()};
        }
        _moved.clear();
        Triggers();
    }
    int events() const { return _events; }

private:
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };
    // Kinematic bodies are placed on the body itself, so Bullet reading the placement finds it there;
    // moved dynamic ones are listed.
    struct Motion : btMotionState {
        btRigidBody* body = nullptr;
        int id = 0;
        std::vector<Motion*>* moved = nullptr;
        void getWorldTransform(btTransform& t) const override { t = body->getWorldTransform(); }
        void setWorldTransform(const btTransform&) override { moved->push_back(const_cast<Motion*>(this)); }
    };
    // As the engine filters: a trigger meets rigid bodies only, two things that never move against each
    // other make no pair, and neither do two things at rest (static, or asleep).
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
            auto atRest = [](const btCollisionObject* o) {
                return !o->isKinematicObject() && !o->isActive();
            };
            if (atRest(a) && atRest(b)) return false;
            const bool ta = a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            const bool tb = b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            if (ta || tb) {
                const btCollisionObject* other = ta ? b : a;
                return !(ta && tb) && btRigidBody::upcast(other) &&
                       (!other->isStaticObject() || other->isKinematicObject());
            }
            return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
        }
    };

    void Add(const Recording::Object& o, int id) {
        if (o.ghost) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(o.shape);
            ghost->setWorldTransform(o.pose);
            ghost->setCollisionFlags(o.collisionFlags);
            ghost->forceActivationState(o.activation);
            _world.addCollisionObject(ghost.get(), o.group, o.mask);
            _ghosts.push_back(ghost.get());
            _objects.push_back(std::move(ghost));
            _motions.emplace_back();
            return;
        }
        auto motion = std::make_unique<Motion>();
        motion->id = id;
        motion->moved = &_moved;
        btRigidBody::btRigidBodyConstructionInfo info(o.mass, nullptr, o.shape, o.inertia);
        info.m_startWorldTransform = o.pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(o.collisionFlags);
        body->setInterpolationWorldTransform(o.interpolation);
        body->setLinearVelocity(o.linear);
        body->setAngularVelocity(o.angular);
        body->setDamping(o.linearDamping, o.angularDamping);
        body->setSleepingThresholds(o.linearSleep, o.angularSleep);
        body->setFriction(o.friction);
        body->setRestitution(o.restitution);
        body->setRollingFriction(o.rolling);
        body->setSpinningFriction(o.spinning);
        body->setLinearFactor(o.linearFactor);
        body->setAngularFactor(o.angularFactor);
        body->setCcdMotionThreshold(o.ccdThreshold);
        body->setCcdSweptSphereRadius(o.ccdRadius);
        body->setFlags(o.bodyFlags);
        motion->body = body.get();
        if (!body->isStaticObject() || body->isKinematicObject()) body->setMotionState(motion.get());
        _world.addRigidBody(body.get(), o.group, o.mask);
        body->setGravity(o.gravity);
        body->forceActivationState(o.activation);
        body->setDeactivationTime(o.deactivationTime);
        _objects.push_back(std::move(body));
        _motions.push_back(std::move(motion));
    }
    void Remove(int id) {
        auto& o = _objects[static_cast<size_t>(id)];
        if (!o) return;
        _world.removeCollisionObject(o.get());
        std::erase(_ghosts, o.get());
        o.reset();
    }

    // The overlaps of this step from the trigger pairs' contacts, compared with the last step's.
    void Triggers() {
        _now.clear();
        for (btPairCachingGhostObject* ghost : _ghosts) {
            auto& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                btBroadphasePair* wp =
                    _world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
                if (!wp || !wp->m_algorithm) continue;
                _manifolds.resize(0);
                wp->m_algorithm->getAllContactManifolds(_manifolds);
                for (int m = 0; m < _manifolds.size(); ++m) {
                    btPersistentManifold* manifold = _manifolds[m];
                    for (int k = 0; k < manifold->getNumContacts(); ++k) {
                        if (manifold->getContactPoint(k).getDistance() >= 0) continue;
                        _now.emplace_back(ghost, manifold->getBody0() == ghost ? manifold->getBody1()
                                                                               : manifold->getBody0());
                        break;
                    }
                    manifold->clearManifold();
                }
            }
        }
        std::sort(_now.begin(), _now.end());
        _now.erase(std::unique(_now.begin(), _now.end()), _now.end());
        size_t i = 0, j = 0;  // enter, stay and exit, as a game would hand them on
        while (i < _last.size() || j < _now.size()) {
            if (j == _now.size() || (i < _last.size() && _last[i] < _now[j])) {
                ++i;
            } else if (i == _last.size() || _now[j] < _last[i]) {
                ++j;
            } else {
                ++i, ++j;
            }
            ++_events;
        }
        _last.swap(_now);
    }

    const Recording& _recording;
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btGhostPairCallback _ghostPairs;
    Filter _filter;
    Engine::DynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};  // the engine's island rule
    std::vector<std::unique_ptr<btCollisionObject>> _objects;  // by recording id; null once removed
    std::vector<std::unique_ptr<Motion>> _motions;
    std::vector<btPairCachingGhostObject*> _ghosts;
    std::vector<Motion*> _moved;
    std::vector<Pose> _poses;
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> _now, _last;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
    int _events = 0;
};

}  // namespace Bench
