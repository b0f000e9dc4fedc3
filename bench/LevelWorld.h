/*
 * Turns one plain layout into two running physics worlds that can be stepped side by side.
 * MakeLevel returns only positions and sizes, and EngineLevel and BareLevel each build their
 * objects from it in their constructors. Every Step advances a private counter, puts the hole
 * where HoleAt says for that count, and then simulates 0.02 s, so both worlds see the same path
 * after the same number of steps. BareLevel also copies out the balls' poses and works out the
 * trigger events itself, which needs the contacts of the step just run.
 */
#pragma once
// A level-like physics world built twice: through the engine's components, and on bare Bullet by hand
// with the same shapes, layers, filters and trigger bookkeeping. Ground and walls; sleeping kinematic
// collections not yet in play (on "Default"); awake dynamic objects in play (on "OutHole", kept awake);
// and three triggers: the hole (on "LayerChanger", moving over the level), the sell point and the
// upgrade zone.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace Bench {

// ===================================================================================================
// [SECTION] the level
// ===================================================================================================

struct BoxSpec {
    // The position is the centre and the size is full edge lengths; BareLevel halves it for
    // Bullet.
    glm::vec3 position, size;
};

struct LevelLayout {
    std::vector<BoxSpec> statics;     // ground and walls
    std::vector<glm::vec3> sleeping;  // 0.5 m boxes, kinematic, asleep
    std::vector<glm::vec3> awake;     // 0.3 m balls, dynamic, never sleeping
    BoxSpec sellPoint{{12, 1, 12}, {4, 2, 4}};
    BoxSpec upgradeZone{{-12, 1, -12}, {4, 2, 4}};
    glm::vec3 holeSize{3, 3, 3};
};

// An 80 m square level; the sleeping collections fill its back half in rows 1.2 m apart.
inline LevelLayout MakeLevel(int sleeping, int awake) {
    // The ground is 1 m thick and centred at y -0.5, so its top is at y 0. Collections at y 0.25
    // and balls at y 0.3 therefore start exactly resting on it.
    LevelLayout s;
    s.statics.push_back({{0, -0.5f, 0}, {80, 1, 80}});
    s.statics.push_back({{0, 1.5f, 40}, {80, 3, 1}});
    s.statics.push_back({{0, 1.5f, -40}, {80, 3, 1}});
    s.statics.push_back({{40, 1.5f, 0}, {1, 3, 80}});
    s.statics.push_back({{-40, 1.5f, 0}, {1, 3, 80}});
    const int perRow = 60;
    // Index 61 is column 1 of row 1: x = -35.4 + 1.2 = -34.2 and z = -1.2 - 1.2 = -2.4. The back
    // wall's inner face is at z -39.5, so 32 rows (1,920 boxes) fit before they reach into it.
    for (int i = 0; i < sleeping; ++i)
        s.sleeping.emplace_back(-35.4f + 1.2f * (i % perRow), 0.25f, -1.2f - 1.2f * (i / perRow));
    // Twenty to a row, 1.5 m apart, starting at z 5: index 25 lands at x = -14.25 + 7.5 = -6.75
    // and z = 6.5. With the front wall's inner face at z 39.5, 23 rows (460 balls) fit.
    for (int i = 0; i < awake; ++i)
        s.awake.emplace_back(-14.25f + 1.5f * (i % 20), 0.3f, 5 + 1.5f * (i / 20));
    return s;
}

// Where the hole is at a step: sweeping across both halves of the level.
inline glm::vec3 HoleAt(int step) {
    // x swings between -15 and 15 and z between -8 and 12, at different rates, so the path does
    // not simply retrace one line. It depends on the step number alone, which keeps the two worlds
    // comparable.
    return {15 * std::sin(0.02f * step), 0, 2 + 10 * std::sin(0.013f * step)};
}

// ===================================================================================================
// [SECTION] through the engine
// ===================================================================================================

class EngineLevel {
public:
    // Static boxes and triggers get a collider but no Rigidbody; only collections and balls have
    // one.
    explicit EngineLevel(const LevelLayout& layout) : _world(Options()) {
        using namespace Engine;
        for (auto& b : layout.statics) Box("Static", b, "Default", false);
        for (auto& p : layout.sleeping) {
            GameObject* go = Box("Collection", {p, {0.5f, 0.5f, 0.5f}}, "Default", false);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(50);
            rb->SetIsKinematic(true);
            rb->Sleep();
        }
        for (auto& p : layout.awake) {
            GameObject* go = GameObject::Create("Ball");
            go->transform().SetPosition(p);
            go->SetLayer(LayerMask::NameToLayer("OutHole"));
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
            auto* rb = go->AddComponent<Rigidbody>();
            // A zero threshold keeps the balls simulated even at rest, so the load does not fall
            // as they settle; BareLevel does the same with its sleeping thresholds.
            rb->SetSleepThreshold(0);
        }
        Box("SellPoint", layout.sellPoint, "Default", true);
        Box("UpgradeZone", layout.upgradeZone, "Default", true);
        _hole = Box("Hole", {HoleAt(0), layout.holeSize}, "LayerChanger", true);
    }
    void Step() {
        // The constructor has used HoleAt(0), so the first call moves the hole to step 1.
        _hole->transform().SetPosition(HoleAt(++_step));
        _world.Frame(0.02);
    }

private:
    // Runs in the constructor's initializer list, so the log level is already lowered when the
    // world is constructed.
    static Engine::WorldOptions Options() {
        Engine::Log::SetLevel(Engine::LogLevel::Error);
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }
    static Engine::GameObject* Box(const char* name, const BoxSpec& b, const char* layer, bool trigger) {
        auto* go = Engine::GameObject::Create(name);
        go->transform().SetPosition(b.position);
        go->SetLayer(Engine::LayerMask::NameToLayer(layer));
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(b.size);
        box->SetIsTrigger(trigger);
        return go;
    }

    Engine::World _world;
    Engine::GameObject* _hole = nullptr;
    int _step = 0;
};

// ===================================================================================================
// [SECTION] on bare Bullet
// ===================================================================================================

class BareLevel {
public:
    explicit BareLevel(const LevelLayout& layout) {
        // Without this callback the ghost objects would never be told of their overlapping pairs
        // and Triggers would find nothing. It and the filter must be in place before the first
        // object is added, because adding an object can already create pairs.
        _broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&_ghostPairs);
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        // Only active objects get their bounding boxes refreshed, so sleeping collections and
        // static boxes cost nothing here. Anything moved by hand must therefore stay active, as
        // AddTrigger ensures.
        _world.setForceUpdateAllAabbs(false);
        _world.setGravity(btVector3(0, -9.81f, 0));
        for (auto& b : layout.statics) AddStatic(b);
        for (auto& p : layout.sleeping) AddSleeping(p);
        // Sized once up front, since Step writes each pose by the ball's index.
        _poses.resize(layout.awake.size());
        for (size_t i = 0; i < layout.awake.size(); ++i) AddAwake(layout.awake[i], i);
        AddTrigger(layout.sellPoint, kDefault);
        AddTrigger(layout.upgradeZone, kDefault);
        _hole = AddTrigger({HoleAt(0), layout.holeSize}, kLayerChanger);
    }
    // The objects are declared after the world and so are destroyed before it, while the world's
    // destructor still walks the objects it holds. Taking them out first prevents access to freed
    // memory; going backwards keeps the remaining indices valid.
    ~BareLevel() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i)
            _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
    }
    void Step() {
        _hole->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(HoleAt(++_step))));
        // Zero substeps selects Bullet's variable step: exactly one step of 0.02 s, with no
        // accumulated time and no interpolation over several substeps.
        _world.stepSimulation(0.02f, 0, 0.02f);
        for (Motion* m : _moved) {
            const btTransform& x = m->body->getWorldTransform();
            _poses[m->index] = {x.getOrigin(), x.getRotation()};
        }
        // Motion states append to this list during the step, so it must be emptied or old entries
        // would be copied again.
        _moved.clear();
        Triggers();
    }
    int events() const { return _events; }

private:
    // Layer bits as the project's Layers.json names them, and their masks from its matrix.
    static constexpr int kDefault = 1 << 0, kLayerChanger = 1 << 8, kInHole = 1 << 9, kOutHole = 1 << 10;
    // Default and InHole exclude each other; other groups accept everything. A ball (OutHole) and
    // the ground (Default) pass both ways, because neither mask lacks the other's bit.
    static int MaskOf(int group) { return group == kDefault ? ~kInHole : group == kInHole ? ~kDefault : ~0; }
    static btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };
    struct Motion : btMotionState {
        btRigidBody* body = nullptr;
        size_t index = 0;
        btTransform start;
        std::vector<Motion*>* moved = nullptr;
        void getWorldTransform(btTransform& t) const override {
            // Bullet's body constructor asks for the start pose while `body` is still null, so
            // `start` must be set before the body is made.
            t = body ? body->getWorldTransform() : start;
        }
        // The pose passed in is ignored: this only notes that the ball moved, and Step reads the
        // transform from the body afterwards.
        void setWorldTransform(const btTransform&) override { moved->push_back(const_cast<Motion*>(this)); }
    };
    // The same pairs are left out as in the engine: static and kinematic things among themselves.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // An installed callback replaces Bullet's own group and mask test, so that test has to
            // be repeated here, in both directions.
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
            const bool ta = a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            const bool tb = b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
            if (ta || tb) return !(ta && tb) && !(ta ? b : a)->isStaticObject();  // needs a rigid body
            return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
        }
    };

    // Bullet does not own shapes, so `_shapes` keeps them alive for as long as the bodies use
    // them.
    btBoxShape* BoxShape(const glm::vec3& size) {
        _shapes.push_back(std::make_unique<btBoxShape>(ToBt(size * 0.5f)));
        return static_cast<btBoxShape*>(_shapes.back().get());
    }
    void AddStatic(const BoxSpec& b) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, BoxShape(b.size));
        info.m_startWorldTransform.setOrigin(ToBt(b.position));
        _objects.push_back(std::make_unique<btRigidBody>(info));
        _world.addRigidBody(static_cast<btRigidBody*>(_objects.back().get()), kDefault, MaskOf(kDefault));
    }
    void AddSleeping(const glm::vec3& p) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, BoxShape({0.5f, 0.5f, 0.5f}));
        info.m_startWorldTransform.setOrigin(ToBt(p));
        auto body = std::make_unique<btRigidBody>(info);
        // Mass 0 and the kinematic flag: Bullet adds it asleep and outside its moving bodies.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _world.addRigidBody(body.get(), kDefault, MaskOf(kDefault));
        _objects.push_back(std::move(body));
    }
    void AddAwake(const glm::vec3& p, size_t index) {
        _shapes.push_back(std::make_unique<btSphereShape>(0.3f));
        btVector3 inertia;
        _shapes.back()->calculateLocalInertia(1, inertia);
        auto motion = std::make_unique<Motion>();
        motion->start = btTransform(btQuaternion::getIdentity(), ToBt(p));
        motion->index = index;
        motion->moved = &_moved;
        btRigidBody::btRigidBodyConstructionInfo info(1, motion.get(), _shapes.back().get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        motion->body = body.get();
        // Bullet scales angular velocity by (1 - damping)^dt. The value here is about 0.0488,
        // chosen so that one 0.02 s step multiplies it by 0.999, that is 1 - 0.05 * 0.02.
        body->setDamping(0, 1 - std::pow(1 - 0.05f * 0.02f, 1 / 0.02f));
        // Bullet counts a body as resting only when its speed is strictly below the threshold,
        // which zero makes impossible.
        body->setSleepingThresholds(0, 0);
        _world.addRigidBody(body.get(), kOutHole, MaskOf(kOutHole));
        _motions.push_back(std::move(motion));
        _objects.push_back(std::move(body));
    }
    btPairCachingGhostObject* AddTrigger(const BoxSpec& b, int group) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(BoxShape(b.size));
        ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(b.position)));
        // Contacts are still computed, which Triggers relies on, but they push nothing.
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost->forceActivationState(DISABLE_DEACTIVATION);
        _world.addCollisionObject(ghost.get(), group, MaskOf(group));
        _ghosts.push_back(ghost.get());
        _objects.push_back(std::move(ghost));
        return _ghosts.back();
    }

    // The overlaps of this step from the trigger pairs' contacts, compared with the last step's.
    void Triggers() {
        _now.clear();
        for (btPairCachingGhostObject* ghost : _ghosts) {
            auto& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                // The ghost's own cache lists only the overlapping proxies; the collision
                // algorithm with its contacts hangs on the world's pair, so it is looked up there.
                // Bounding boxes may overlap without real contact, hence the checks below.
                btBroadphasePair* wp =
                    _world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
                if (!wp || !wp->m_algorithm) continue;
                // getAllContactManifolds appends, so the previous pair's manifolds must go first.
                _manifolds.resize(0);
                wp->m_algorithm->getAllContactManifolds(_manifolds);
                for (int m = 0; m < _manifolds.size(); ++m) {
                    btPersistentManifold* manifold = _manifolds[m];
                    for (int k = 0; k < manifold->getNumContacts(); ++k) {
                        // Manifolds also keep points that are close but still apart; only a
                        // negative distance is penetration. One such point is enough, hence the
                        // break.
                        if (manifold->getContactPoint(k).getDistance() >= 0) continue;
                        // The algorithm may hold the two objects in either order, so the one that
                        // is not the ghost is taken.
                        _now.emplace_back(ghost, manifold->getBody0() == ghost ? manifold->getBody1()
                                                                               : manifold->getBody0());
                        break;
                    }
                    manifold->clearManifold();
                }
            }
        }
        std::sort(_now.begin(), _now.end());
        // One pair can yield several manifolds; sorting puts its duplicates side by side, and the
        // merge below needs both lists sorted and unique.
        _now.erase(std::unique(_now.begin(), _now.end()), _now.end());
        // Enter, stay and exit, as a game would hand them on.
        size_t i = 0, j = 0;
        // Walks both sorted lists together: a pair only in `_last` is an exit, only in `_now` an
        // enter, in both a stay. With last {A, B} and now {B, C} that gives exit A, stay B and
        // enter C, so three events.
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
        // This step's pairs become the next comparison's baseline; the old buffer is reused and
        // cleared on the next call.
        _last.swap(_now);
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btGhostPairCallback _ghostPairs;
    Filter _filter;
    // Holds pointers to the four members passed in, so they must be declared before it and outlive
    // it.
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<std::unique_ptr<Motion>> _motions;
    std::vector<btPairCachingGhostObject*> _ghosts;
    btPairCachingGhostObject* _hole = nullptr;
    std::vector<Motion*> _moved;
    std::vector<Pose> _poses;
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> _now, _last;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
    int _step = 0;
    int _events = 0;
};

}  // namespace Bench
