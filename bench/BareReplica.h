#pragma once
// The engine's Bullet world copied by hand into a bare one, and replayed: a Recording takes a snapshot
// of every collision object (shape, placement, mass, velocities, damping, sleep state, filter), then,
// just before each step, what the game changed by hand since the last one (objects added, teleported,
// pushed, woken or put to sleep, changed in mass, kind, gravity, damping or layer, taken out), and just
// after it, where the step left everything. A parked body (asleep, held as static) is taken with the
// mass it keeps aside. A BareReplica builds the same objects on bare Bullet and plays the steps back,
// doing what any game on Bullet must: make and move its things, step, read the moved bodies back, and
// turn the trigger volumes' contacts into enter/stay/exit. Nothing of the engine runs in the replica:
// it is what the physics beneath the game costs.
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/DynamicsWorld.h"

namespace Bench {

class Recording {
public:
    // Everything about a body the game may change by hand between two steps, but its shape, placement,
    // velocities, sleep and layer: a collection turned dynamic takes mass, gravity and damping at once.
    struct Settings {
        btScalar mass = 0, linearSleep = 0, angularSleep = 0;
        btVector3 inertia{0, 0, 0}, gravity{0, 0, 0};
        btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
        btScalar linearDamping = 0, angularDamping = 0;
        btScalar friction = 0.5f, restitution = 0, rolling = 0, spinning = 0, ccdThreshold = 0, ccdRadius = 0;
        int collisionFlags = 0, bodyFlags = 0;
        bool operator==(const Settings& o) const {
            return std::tie(mass, linearSleep, angularSleep, inertia, gravity, linearFactor, angularFactor,
                            linearDamping, angularDamping, friction, restitution, rolling, spinning,
                            ccdThreshold, ccdRadius, collisionFlags, bodyFlags) ==
                   std::tie(o.mass, o.linearSleep, o.angularSleep, o.inertia, o.gravity, o.linearFactor,
                            o.angularFactor, o.linearDamping, o.angularDamping, o.friction, o.restitution,
                            o.rolling, o.spinning, o.ccdThreshold, o.ccdRadius, o.collisionFlags,
                            o.bodyFlags);
        }
    };
    struct Object {
        bool ghost = false;
        btCollisionShape* shape = nullptr;  // owned by the recording
        btTransform pose, interpolation;
        btVector3 linear{0, 0, 0}, angular{0, 0, 0};
        Settings settings;
        btScalar deactivationTime = 0;
        int activation = ACTIVE_TAG, group = 0, mask = 0;
    };
    struct Velocity {
        int id;
        btVector3 linear, angular;
    };
    // Where the game put an object, and where Bullet takes it to have come from: a kinematic body moved
    // on takes its speed from the two, one teleported has them equal and stands still.
    struct Placement {
        int id;
        btTransform pose, interpolation;
    };
    struct Step {
        std::vector<int> added;                          // objects made since the last step
        std::vector<Placement> poses;                    // moved by hand: kinematic, teleported, triggers
        std::vector<Velocity> velocities;                // set by hand
        std::vector<std::tuple<int, int, int>> filters;  // objects whose group and mask changed
        std::vector<std::pair<int, btCollisionShape*>> shapes;  // swapped (rescaled, colliders changed)
        std::vector<std::pair<int, Settings>> settings;         // changed
        std::vector<std::pair<int, bool>> wakes;                // woken (true) or put to sleep by hand
        std::vector<int> removed;                               // objects the game took out
        int awake = 0;  // moving bodies awake after the step: the replica should keep about as many
    };

    explicit Recording(const btDiscreteDynamicsWorld& engine) : gravity(engine.getGravity()) {
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) Take(engine, *all[i]);
        _snapshot = objects.size();
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    size_t snapshotSize() const { return _snapshot; }

    // Just before a step: what the game changed by hand since the last one ended.
    void Before(const btDiscreteDynamicsWorld& engine) {
        Step step;
        std::vector<bool> seen(_tracks.size(), false);
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject& o = *all[i];
            auto it = _index.find(Key(o));
            if (it == _index.end()) {
                step.added.push_back(Take(engine, o));
                seen.push_back(true);
                continue;
            }
            const int id = it->second;
            seen[static_cast<size_t>(id)] = true;
            Compare(engine, o, id, step);
        }
        for (size_t id = 0; id < seen.size(); ++id)
            if (!seen[id] && !_tracks[id].gone) {
                _tracks[id].gone = true;
                step.removed.push_back(static_cast<int>(id));
            }
        steps.push_back(std::move(step));
    }
    // Just after it: where the step left everything, so the next Before sees only the game's doing.
    void After(const btDiscreteDynamicsWorld& engine) {
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            auto it = _index.find(Key(*all[i]));
            if (it != _index.end()) Observe(*all[i], _tracks[static_cast<size_t>(it->second)]);
        }
        steps.back().awake = AwakeMoving(engine);
    }
    static int AwakeMoving(const btDiscreteDynamicsWorld& world) {
        const auto& all = world.getCollisionObjectArray();
        int n = 0;
        for (int i = 0; i < all.size(); ++i) n += Movable(*all[i]) && Awake(*all[i]);
        return n;
    }

    btVector3 gravity;
    std::vector<Object> objects;  // by id: the snapshot's, then those added step by step
    std::vector<Step> steps;

private:
    using Identity = std::pair<const void*, const void*>;  // object, user pointer
    struct Track {
        const btCollisionShape* shape = nullptr;  // the engine's
        btVector3 box[2];                         // its bounds: a hull may be scaled in place
        btTransform pose;
        btVector3 linear{0, 0, 0}, angular{0, 0, 0};
        Settings settings;
        int group = 0, mask = 0;
        bool awake = false;
        bool gone = false;
    };
    static Identity Key(const btCollisionObject& o) { return {&o, o.getUserPointer()}; }
    static bool Movable(const btCollisionObject& o) {
        const btRigidBody* r = btRigidBody::upcast(&o);
        return r && !o.isKinematicObject() && r->getInvMass() > 0;
    }
    static bool Awake(const btCollisionObject& o) { return o.isActive(); }

    // All of them; a parked body's mass and inertia as it keeps them aside.
    static Settings SettingsOf(const btDiscreteDynamicsWorld& engine, const btCollisionObject& o) {
        Settings s;
        s.collisionFlags = o.getCollisionFlags();
        s.friction = o.getFriction();
        s.restitution = o.getRestitution();
        s.rolling = o.getRollingFriction();
        s.spinning = o.getSpinningFriction();
        s.ccdThreshold = o.getCcdMotionThreshold();
        s.ccdRadius = o.getCcdSweptSphereRadius();
        const btRigidBody* r = btRigidBody::upcast(&o);
        if (!r) return s;
        s.gravity = r->getGravity();
        s.linearFactor = r->getLinearFactor();
        s.angularFactor = r->getAngularFactor();
        s.linearDamping = r->getLinearDamping();
        s.angularDamping = r->getAngularDamping();
        s.bodyFlags = r->getFlags();
        s.linearSleep = r->getLinearSleepingThreshold();
        s.angularSleep = r->getAngularSleepingThreshold();
        const auto& world = static_cast<const Engine::DynamicsWorld&>(engine);
        if (world.ParkedMass(o, s.mass, s.inertia)) {
            s.collisionFlags &= ~btCollisionObject::CF_STATIC_OBJECT;
            return s;
        }
        s.mass = r->getInvMass() > 0 ? 1 / r->getInvMass() : 0;
        const btVector3& inv = r->getInvInertiaDiagLocal();
        s.inertia = {inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                     inv.z() > 0 ? 1 / inv.z() : 0};
        return s;
    }
    static void Observe(const btCollisionObject& o, Track& t) {
        t.pose = o.getWorldTransform();
        t.awake = Awake(o);
        if (const btRigidBody* r = btRigidBody::upcast(&o)) {
            t.linear = r->getLinearVelocity();
            t.angular = r->getAngularVelocity();
        }
        if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
            t.group = p->m_collisionFilterGroup;
            t.mask = p->m_collisionFilterMask;
        }
    }

    void Compare(const btDiscreteDynamicsWorld& engine, const btCollisionObject& o, int id, Step& step) {
        Track& t = _tracks[static_cast<size_t>(id)];
        if (o.getCollisionShape() != t.shape || Bounds(*o.getCollisionShape(), t.box)) {
            t.shape = o.getCollisionShape();
            Bounds(*t.shape, t.box);
            step.shapes.emplace_back(id, Clone(*t.shape));
        }
        const Settings settings = SettingsOf(engine, o);
        const bool changed = !(settings == t.settings);
        if (changed) step.settings.emplace_back(id, t.settings = settings);
        const btTransform& x = o.getWorldTransform();
        if (!(x == t.pose)) step.poses.push_back({id, t.pose = x, o.getInterpolationWorldTransform()});
        // A body that turns dynamic keeps the speed the game gave it, not what Bullet made of its last
        // moves as a kinematic one.
        if (const btRigidBody* r = btRigidBody::upcast(&o); r && Movable(o)) {
            if (changed || r->getLinearVelocity() != t.linear || r->getAngularVelocity() != t.angular) {
                t.linear = r->getLinearVelocity();
                t.angular = r->getAngularVelocity();
                step.velocities.push_back({id, t.linear, t.angular});
            }
        }
        // Kinematic bodies too: one asleep is not moved on by Bullet, and its box is left as it was.
        if (btRigidBody::upcast(&o) && Awake(o) != t.awake) step.wakes.emplace_back(id, t.awake = Awake(o));
        const btBroadphaseProxy* p = o.getBroadphaseHandle();
        if (p && (p->m_collisionFilterGroup != t.group || p->m_collisionFilterMask != t.mask)) {
            t.group = p->m_collisionFilterGroup;
            t.mask = p->m_collisionFilterMask;
            step.filters.emplace_back(id, t.group, t.mask);
        }
    }

    int Take(const btDiscreteDynamicsWorld& engine, const btCollisionObject& o) {
        Object out;
        out.ghost = o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
        out.shape = Clone(*o.getCollisionShape());
        out.pose = o.getWorldTransform();
        out.interpolation = o.getInterpolationWorldTransform();
        out.settings = SettingsOf(engine, o);
        out.activation = o.getActivationState();
        out.deactivationTime = o.getDeactivationTime();
        if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
            out.group = p->m_collisionFilterGroup;
            out.mask = p->m_collisionFilterMask;
        }
        if (const btRigidBody* r = btRigidBody::upcast(&o)) {
            out.linear = r->getLinearVelocity();
            out.angular = r->getAngularVelocity();
        }
        const int id = static_cast<int>(objects.size());
        _index[Key(o)] = id;
        Track t;
        t.shape = o.getCollisionShape();
        Bounds(*t.shape, t.box);
        t.settings = out.settings;
        Observe(o, t);
        _tracks.push_back(t);
        objects.push_back(out);
        return id;
    }

    // Whether the shape's bounds moved from `box`, which takes them.
    static bool Bounds(const btCollisionShape& shape, btVector3 (&box)[2]) {
        btVector3 min, max;
        shape.getAabb(btTransform::getIdentity(), min, max);
        const bool moved = min != box[0] || max != box[1];
        box[0] = min, box[1] = max;
        return moved;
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
    std::vector<Track> _tracks;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    size_t _snapshot = 0;
};

class BareReplica {
public:
    explicit BareReplica(const Recording& r) : _recording(r) {
        _broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&_ghostPairs);
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        _world.setForceUpdateAllAabbs(false);
        _world.setGravity(r.gravity);
        _poses.resize(r.objects.size());
        _objects.resize(r.objects.size());
        _motions.resize(r.objects.size());
        for (size_t i = 0; i < r.snapshotSize(); ++i) Add(static_cast<int>(i));
    }
    ~BareReplica() {
        for (size_t id = 0; id < _objects.size(); ++id) Remove(static_cast<int>(id));
    }
    BareReplica(const BareReplica&) = delete;
    BareReplica& operator=(const BareReplica&) = delete;

    size_t stepCount() const { return _recording.steps.size(); }
    // Plays back step `i`: the game's hand-made changes, one Bullet step of `seconds`, the moved bodies
    // read back, the trigger contacts compared with the last step's.
    void Step(size_t i, float seconds) {
        const Recording::Step& s = _recording.steps[i];
        for (int id : s.removed) Remove(id);
        for (int id : s.added) Add(id);
        for (auto& [id, shape] : s.shapes)
            if (btCollisionObject* o = Object(id)) {
                o->setCollisionShape(shape);
                _world.updateSingleAabb(o);
            }
        for (auto& [id, settings] : s.settings)
            if (btRigidBody* r = Rigid(id)) Apply(*r, settings);
        for (const Recording::Placement& p : s.poses)
            if (btCollisionObject* o = Object(p.id)) {
                o->setWorldTransform(p.pose);
                o->setInterpolationWorldTransform(p.interpolation);
            }
        for (const Recording::Velocity& v : s.velocities)
            if (btRigidBody* r = Rigid(v.id)) {
                r->setLinearVelocity(v.linear);
                r->setAngularVelocity(v.angular);
            }
        for (auto& [id, group, mask] : s.filters) {
            btCollisionObject* o = Object(id);
            if (!o || !o->getBroadphaseHandle()) continue;
            o->getBroadphaseHandle()->m_collisionFilterGroup = group;
            o->getBroadphaseHandle()->m_collisionFilterMask = mask;
            _world.refreshBroadphaseProxy(o);
        }
        for (auto& [id, awake] : s.wakes)
            if (btRigidBody* r = Rigid(id)) Wake(*r, awake);
        _world.stepSimulation(seconds, 0, seconds);
        for (Motion* m : _moved) {
            const btTransform& x = m->body->getWorldTransform();
            _poses[static_cast<size_t>(m->id)] = {x.getOrigin(), x.getRotation()};
        }
        _moved.clear();
        Triggers();
    }
    int events() const { return _events; }
    int awakeMoving() const { return Recording::AwakeMoving(_world); }
    const btDiscreteDynamicsWorld& world() const { return _world; }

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
            // A parked body is a moving one at rest.
            auto fixed = [](const btCollisionObject* o) {
                return o->isStaticOrKinematicObject() && !Engine::DynamicsWorld::IsParked(*o);
            };
            if (ta || tb) {
                const btCollisionObject* other = ta ? b : a;
                return !(ta && tb) && btRigidBody::upcast(other) &&
                       (!fixed(other) || other->isKinematicObject());
            }
            return !fixed(a) || !fixed(b);
        }
    };

    btCollisionObject* Object(int id) { return _objects[static_cast<size_t>(id)].get(); }
    btRigidBody* Rigid(int id) {
        btCollisionObject* o = Object(id);
        return o ? btRigidBody::upcast(o) : nullptr;
    }

    void Add(int id) {
        const Recording::Object& o = _recording.objects[static_cast<size_t>(id)];
        if (o.ghost) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(o.shape);
            ghost->setWorldTransform(o.pose);
            ghost->setCollisionFlags(o.settings.collisionFlags);
            ghost->forceActivationState(o.activation);
            _world.addCollisionObject(ghost.get(), o.group, o.mask);
            _ghosts.push_back(ghost.get());
            _objects[static_cast<size_t>(id)] = std::move(ghost);
            return;
        }
        auto motion = std::make_unique<Motion>();
        motion->id = id;
        motion->moved = &_moved;
        btRigidBody::btRigidBodyConstructionInfo info(o.settings.mass, nullptr, o.shape, o.settings.inertia);
        info.m_startWorldTransform = o.pose;
        auto body = std::make_unique<btRigidBody>(info);
        motion->body = body.get();
        body->setMotionState(motion.get());  // reads the placement back from the body itself
        body->setCollisionFlags(o.settings.collisionFlags);
        body->setInterpolationWorldTransform(o.interpolation);
        body->setLinearVelocity(o.linear);
        body->setAngularVelocity(o.angular);
        Tune(*body, o.settings);
        _world.addRigidBody(body.get(), o.group, o.mask);
        body->setGravity(o.settings.gravity);  // adding gives it the world's
        body->forceActivationState(o.activation);
        body->setDeactivationTime(o.deactivationTime);
        _objects[static_cast<size_t>(id)] = std::move(body);
        _motions[static_cast<size_t>(id)] = std::move(motion);
    }
    // All but mass, kind and gravity.
    static void Tune(btRigidBody& body, const Recording::Settings& s) {
        body.setDamping(s.linearDamping, s.angularDamping);
        body.setSleepingThresholds(s.linearSleep, s.angularSleep);
        body.setFriction(s.friction);
        body.setRestitution(s.restitution);
        body.setRollingFriction(s.rolling);
        body.setSpinningFriction(s.spinning);
        body.setLinearFactor(s.linearFactor);
        body.setAngularFactor(s.angularFactor);
        body.setCcdMotionThreshold(s.ccdThreshold);
        body.setCcdSweptSphereRadius(s.ccdRadius);
        body.setFlags(s.bodyFlags);
    }
    // New settings; a body that turns static, kinematic or moving is added anew, as Bullet sorts its
    // moving bodies when they are added.
    void Apply(btRigidBody& r, const Recording::Settings& s) {
        constexpr int kFixed = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
        Tune(r, s);
        r.setGravity(s.gravity);
        if (Engine::DynamicsWorld::IsParked(r)) {
            if (!(s.collisionFlags & kFixed) && s.mass > 0) return _world.SetParkedMass(r, s.mass, s.inertia);
            _world.Unpark(r);
        }
        const bool readd = (r.getCollisionFlags() & kFixed) != (s.collisionFlags & kFixed);
        const btBroadphaseProxy* p = r.getBroadphaseHandle();
        const int group = p ? p->m_collisionFilterGroup : 0, mask = p ? p->m_collisionFilterMask : 0;
        if (readd) _world.removeRigidBody(&r);
        r.setMassProps(s.mass, s.inertia);
        r.setCollisionFlags(s.collisionFlags);
        r.updateInertiaTensor();
        if (readd) {
            _world.addRigidBody(&r, group, mask);
            r.setGravity(s.gravity);
        }
    }
    void Wake(btRigidBody& r, bool awake) {
        if (awake) {
            if (Engine::DynamicsWorld::IsParked(r))
                _world.Unpark(r);
            else
                r.activate(true);
        } else if (r.isActive()) {
            r.forceActivationState(ISLAND_SLEEPING);
        }
    }
    void Remove(int id) {
        auto& o = _objects[static_cast<size_t>(id)];
        if (!o) return;
        if (btRigidBody* r = btRigidBody::upcast(o.get()))
            _world.removeRigidBody(r);
        else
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
