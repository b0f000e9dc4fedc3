#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/DynamicsWorld.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/time/Time.h"

namespace Engine {

// ===================================================================================================
// [SECTION] types
// ===================================================================================================

namespace {

using Kind = PhysicsBody::Kind;

PhysicsBody* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}
PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
    return BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// The rigid body a Bullet object moves with, if any.
const PhysicsBody* RideOf(const PhysicsBody& b) {
    return b.kind == Kind::Rigid ? &b : b.owner;
}

// A dynamic body, asleep and parked as a static one in Bullet or not.
bool Moves(const PhysicsBody& b) {
    return b.kind == Kind::Rigid && b.object && b.rigidbody && !b.rigidbody->isKinematic();
}

// Pairs that can never matter are not made: parts of one body never meet; two things that never move
// against each other (static colliders, kinematic bodies) touch without any response; and a trigger
// reports only what has a rigid body on one side or the other.
bool MayMeet(const PhysicsBody& a, const PhysicsBody& b) {
    const PhysicsBody* ra = RideOf(a);
    const PhysicsBody* rb = RideOf(b);
    if (ra && ra == rb) return false;
    if (a.kind == Kind::Trigger || b.kind == Kind::Trigger) return ra || rb;
    return Moves(a) || Moves(b);
}

// A static collider or a sleeping body (trigger volumes never sleep): Bullet runs nothing between two
// such objects.
bool AtRest(const btCollisionObject& o) {
    return !o.isKinematicObject() && !o.isActive();  // a kinematic body may be moved by hand at any time
}

// Pairs are made when bounding boxes begin to overlap, and Bullet walks every pair every step. Two
// objects at rest make none: a level's resting collections would otherwise pair with the ground and
// with one another and cost every step. Whatever wakes a body moves it, and a moving body's box is
// tested afresh against everything, so the pairs it needs are made then.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (AtRest(*o0) && AtRest(*o1)) return false;
        const PhysicsBody* a = BodyOf(p0);
        const PhysicsBody* b = BodyOf(p1);
        return !a || !b || MayMeet(*a, *b);
    }
};

// Rays see what is on a layer of the mask, triggers only when asked, and name the compound child hit.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, uint32_t layers, bool triggers)
        : ClosestRayResultCallback(from, to), _layers(layers), _triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* b = BodyOf(proxy);
        if (!b || b->dead) return false;
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & _layers) == 0) return false;
        return _triggers || b->kind != Kind::Trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int childIndex = -1;

private:
    uint32_t _layers;
    bool _triggers;
};

struct TriggerPair {
    uint64_t key;  // the two serials, lower first: the order events go out in
    Collider* a;   // the lower serial
    Collider* b;
};

TriggerPair MakePair(Collider* x, Collider* y, uint32_t sx, uint32_t sy) {
    if (sx > sy) std::swap(x, y), std::swap(sx, sy);
    return {(static_cast<uint64_t>(sx) << 32) | sy, x, y};
}

// The inertia of a body per kilogram about its principal axes; a body without colliders counts as a
// solid ball of radius 0.5 m.
btVector3 UnitInertia(const btRigidBody& r, const btEmptyShape& empty) {
    const btCollisionShape* shape = r.getCollisionShape();
    if (shape == &empty) {
        const float i = 0.4f * 0.25f;
        return {i, i, i};
    }
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(1, inertia);
    return inertia;
}

// Bullet damps v by (1 - damping)^dt; drag takes d·dt of the velocity away every step.
float DragToDamping(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    const float keep = 1 - drag * step;
    if (keep <= 0) return 1;
    return 1 - std::pow(keep, 1 / step);
}

// Reading the matrix clears the transform's dirty state, so the stamp read after it grows with every
// later change of the transform or of an ancestor.
uint64_t CleanStamp(const Transform& t) {
    t.localToWorldMatrix();
    return t.changeStamp();
}

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

bool Near(const glm::vec3& a, const glm::vec3& b, float eps) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)));
}
bool Near(const glm::vec4& a, const glm::vec4& b, float eps) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec4(eps)));
}
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

// A body's only shape placed here stands alone, without a compound around it.
bool AtCentre(const glm::vec3& at, const glm::quat& rotation) {
    return glm::dot(at, at) < 1e-12f && Near(rotation, glm::quat(1, 0, 0, 0));
}

// Whether a body already stands at the pose, to within what single precision keeps of a round trip
// through the transforms (a few units in the last place, so more far from the origin).
bool Unmoved(const btRigidBody& r, const btTransform& pose) {
    const btTransform& x = r.getWorldTransform();
    const glm::vec3 p = ToGlm(pose.getOrigin());
    const float reach = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    if (!Near(ToGlm(x.getOrigin()), p, 1e-5f + 1e-6f * reach)) return false;
    const glm::quat a = ToGlm(x.getRotation()), b = ToGlm(pose.getRotation());
    constexpr float kTurn = 1e-6f;  // per component: about 2e-6 rad
    return Near(glm::vec4(a.x, a.y, a.z, a.w), glm::vec4(b.x, b.y, b.z, b.w), kTurn) ||
           Near(glm::vec4(a.x, a.y, a.z, a.w), -glm::vec4(b.x, b.y, b.z, b.w), kTurn);
}

// The corners of convex hulls by the points they were made from. Finding the corners is the costly part
// of making a hull, and a level's collections of one kind, or a body whose scale is being tweened,
// ask for the same points again and again; scaling a hull's corners gives the corners of the scaled
// points.
class HullCorners {
public:
    const std::vector<btVector3>& Of(const std::vector<glm::vec3>& points) {
        auto it = _corners.find(points);
        if (it != _corners.end()) return it->second;
        btConvexHullShape hull;
        for (const glm::vec3& p : points) hull.addPoint(ToBt(p), false);
        hull.optimizeConvexHull();
        std::vector<btVector3> corners(hull.getUnscaledPoints(),
                                       hull.getUnscaledPoints() + hull.getNumPoints());
        return _corners.emplace(points, std::move(corners)).first->second;
    }

private:
    struct Less {
        bool operator()(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) const {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](const glm::vec3& x, const glm::vec3& y) {
                                                    return std::tie(x.x, x.y, x.z) < std::tie(y.x, y.y, y.z);
                                                });
        }
    };
    std::map<std::vector<glm::vec3>, std::vector<btVector3>, Less> _corners;
};

// A hull of the corners scaled; `scratch` keeps the scaled points.
std::shared_ptr<btConvexHullShape> ScaledHull(const std::vector<btVector3>& corners, const glm::vec3& scale,
                                              std::vector<btVector3>& scratch) {
    scratch.clear();
    for (const btVector3& p : corners) scratch.push_back(p * ToBt(scale));
    // Made from all its points at once: adding them one by one grows the array each time.
    auto hull = std::make_shared<btConvexHullShape>(scratch.empty() ? nullptr : scratch[0].m_floats,
                                                    static_cast<int>(scratch.size()),
                                                    static_cast<int>(sizeof(btVector3)));
    // The margin of a hull lies outside its points: keep it small so objects rest on the mesh.
    hull->setMargin(0.01f);
    return hull;
}

// The points of a body's own hull scaled anew, in place; false when they do not fit it.
bool ScaleHull(btConvexHullShape& hull, const std::vector<btVector3>& corners, const glm::vec3& scale) {
    if (hull.getNumPoints() != static_cast<int>(corners.size())) return false;
    btVector3* points = hull.getUnscaledPoints();
    for (size_t i = 0; i < corners.size(); ++i) points[i] = corners[i] * ToBt(scale);
    // The box Bullet keeps, as a new hull's: made before the small margin was set, with Bullet's own.
    // (Made tighter for every hull, it left more of a level's heaps awake.)
    const btScalar margin = hull.getMargin();
    hull.setMargin(CONVEX_DISTANCE_MARGIN);
    hull.recalcLocalAabb();
    hull.setMargin(margin);
    return true;
}

// Hulls by their corners and scale, shared by every body that asks for the same ones: a level's
// collections of one kind are made of one hull. Bullet only reads shapes, so one serves many bodies.
// A hull goes with the last body that uses it; the entries of gone ones are swept out now and then
// (a body whose scale is tweened asks for a new hull every step).
class SharedHulls {
public:
    std::shared_ptr<btCollisionShape> Of(const std::vector<btVector3>& corners, const glm::vec3& scale) {
        const Key key{&corners, std::bit_cast<uint32_t>(scale.x), std::bit_cast<uint32_t>(scale.y),
                      std::bit_cast<uint32_t>(scale.z)};
        auto it = _hulls.find(key);
        if (it != _hulls.end())
            if (auto alive = it->second.lock()) return alive;
        auto hull = ScaledHull(corners, scale, _scaled);
        _hulls[key] = hull;
        if (_hulls.size() > _sweepAt) {
            std::erase_if(_hulls, [](const auto& entry) { return entry.second.expired(); });
            _sweepAt = std::max<size_t>(1024, 2 * _hulls.size());
        }
        return hull;
    }

    // One for a single body, which may scale it in place from then on.
    std::shared_ptr<btConvexHullShape> Unshared(const std::vector<btVector3>& corners,
                                                const glm::vec3& scale) {
        return ScaledHull(corners, scale, _scaled);
    }

private:
    // The corners live in HullCorners, which never lets them go, so their address names them; the
    // scale goes by its bits (a NaN would break the order of the map).
    using Key = std::tuple<const std::vector<btVector3>*, uint32_t, uint32_t, uint32_t>;
    std::map<Key, std::weak_ptr<btCollisionShape>> _hulls;
    size_t _sweepAt = 1024;
    std::vector<btVector3> _scaled;
};

// A Bullet shape for a collider at the given scale; `offset` is the collider's centre in its object's
// axes, scaled. Null for a shape that cannot be made (a hull without points). `known`, when given, keeps
// the corners of the collider's hull for the next call: finding them by the points compares every point,
// and a body whose scale is tweened asks every step.
std::shared_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale, glm::vec3& offset,
                                            HullCorners& corners, SharedHulls& hulls,
                                            const std::vector<btVector3>** known = nullptr) {
    const glm::vec3 a = glm::abs(scale);
    constexpr float kTiny = 1e-4f;  // metres; Bullet misbehaves with degenerate shapes
    offset = s.center * scale;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(s.size * a * 0.5f, glm::vec3(kTiny));
            auto box = std::make_shared<btBoxShape>(ToBt(half));
            // The margin sits inside a box; a thin box needs a thinner one.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_shared<btSphereShape>(std::max(kTiny, s.radius * std::max({a.x, a.y, a.z})));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = std::max(kTiny, s.radius * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]));
            const float between = s.height * a[axis] - 2 * r;  // distance of the two cap centres
            if (between <= 0) return std::make_shared<btSphereShape>(r);
            if (axis == 0) return std::make_shared<btCapsuleShapeX>(r, between);
            if (axis == 2) return std::make_shared<btCapsuleShapeZ>(r, between);
            return std::make_shared<btCapsuleShape>(r, between);
        }
        case ColliderShape::Kind::ConvexHull:
            if (!s.points || s.points->empty()) return nullptr;
            if (!known) return hulls.Of(corners.Of(*s.points), scale);
            if (!*known) *known = &corners.Of(*s.points);
            return hulls.Of(**known, scale);
    }
    return nullptr;
}

// Receivers of a trigger event about `self`: its own object's components, then those of the object
// of its rigid body when that is another object; of them, those whose class handles the event.
void CollectReceivers(Collider& self, Component::Callback callback, std::vector<Ref<Component>>& out) {
    out.clear();
    auto add = [&](const GameObject& go) {
        for (auto& c : go.components())
            if (c->Overrides(callback)) out.emplace_back(c.get());
    };
    add(self.gameObject());
    Rigidbody* rb = self.attachedRigidbody();
    if (rb && &rb->gameObject() != &self.gameObject()) add(rb->gameObject());
}

}  // namespace

struct PhysicsWorld::TriggerEvent {
    enum Type : uint8_t { Enter, Stay, Exit };
    Type type;
    uint64_t key;
    Ref<Collider> a, b;
    bool aHears = true, bHears = true;
};

namespace {
constexpr size_t kSlotSize =
    (std::max(sizeof(btRigidBody), sizeof(btPairCachingGhostObject)) + 63) & ~size_t{63};
constexpr size_t kSlotsPerChunk = 256;

template <class T, class... A>
PooledObject MakePooled(BulletObjectPool& pool, A&&... args) {
    static_assert(sizeof(T) <= kSlotSize && alignof(T) <= 64);
    return PooledObject(new (pool.Allocate()) T(std::forward<A>(args)...), PooledDelete{&pool});
}
}  // namespace

BulletObjectPool::~BulletObjectPool() {
    for (void* c : _chunks) std::free(c);
}

void* BulletObjectPool::Allocate() {
    if (_free.empty()) {
        auto* chunk = static_cast<std::byte*>(std::aligned_alloc(64, kSlotSize * kSlotsPerChunk));
        if (!chunk) throw std::bad_alloc();
        _chunks.push_back(chunk);
        for (size_t i = kSlotsPerChunk; i-- > 0;) _free.push_back(chunk + i * kSlotSize);
    }
    void* slot = _free.back();
    _free.pop_back();
    return slot;
}

void PooledDelete::operator()(btCollisionObject* o) const {
    o->~btCollisionObject();
    pool->Release(o);
}

void PhysicsBody::Motion::getWorldTransform(btTransform& t) const {
    // Kinematic bodies are placed on the Bullet body itself (teleports and MovePosition), so Bullet
    // reading the placement back finds it unchanged.
    t = _body.object ? _body.object->getWorldTransform() : btTransform::getIdentity();
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (kind != Kind::Rigid) return collider;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex].collider;
    return parts.size() == 1 ? parts[0].collider : nullptr;  // null for a collider that left
}

// ===================================================================================================
// [SECTION] state
// ===================================================================================================

struct PhysicsWorld::Impl {
    // Declaration order is destruction order reversed: the world goes before what it points to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostPairs;
    PairFilter filter;
    btEmptyShape empty;  // the shape of a rigid body without colliders
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BulletObjectPool pool;  // before the bodies, which give their objects back to it
    HullCorners corners;
    SharedHulls hulls;  // after the corners they name

    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in order of creation
    std::vector<PhysicsBody*> queue;                   // to build, rebuild or remove before the next step
    std::vector<PhysicsBody*> moved;                   // dynamic bodies Bullet moved in the last step
    double bulletSeconds = 0;                          // real time inside Bullet's steps
    std::function<void(bool)> stepWatcher;
    uint64_t bodyChanges = 0;  // rigid bodies that came or went: colliders may have other owners
    int64_t steps = 0;
    std::vector<PhysicsBody*> kinematicMoves;               // kinematic bodies sent on by MovePosition
    std::vector<PhysicsBody*> awakeKinematic;               // kinematic bodies Bullet is not putting to sleep
    std::vector<PhysicsBody*> triggers;                     // in order of creation
    std::vector<TriggerPair> pairs;                         // trigger contacts of the last step, by key
    std::vector<TriggerPair> nowPairs;                      // scratch: the contacts of the step being taken
    std::vector<TriggerEvent> events;                       // scratch: the events of the step being taken
    btAlignedObjectArray<btPersistentManifold*> manifolds;  // scratch
    // Which bodies follow which transforms; only bodies whose transforms changed are visited.
    std::unordered_map<const Transform*, std::vector<PhysicsBody*>> watchers;
    std::vector<Ref<Transform>> changed;  // scratch
    std::vector<PhysicsBody*> touched;    // to bring up to date before the next step or query
    size_t deadCount = 0;                 // dead bodies still in `bodies`

    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float dampingStep = 0;  // the fixed step the damping factors were made for
    uint32_t nextSerial = 1;
    bool stepping = false;
    bool aabbsStale = false;  // bodies moved since Bullet last updated its bounding boxes

    Impl() {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Sleeping bodies keep their boxes; only awake ones are updated each step.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& b : bodies)
            if (b->inWorld) world.removeCollisionObject(b->object.get());
    }

    bool HasPair(uint64_t key) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const TriggerPair& p, uint64_t k) { return p.key < k; });
        return it != pairs.end() && it->key == key;
    }
};

// ===================================================================================================
// [SECTION] life and settings
// ===================================================================================================

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    LoadSettings();
    _impl->world.setGravity(ToBt(_impl->gravity));
    _hook = world.AddHook(FramePhase::FixedStep, [this] { Step(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() = default;

namespace {
constexpr const char* kPhysicsSettings = "ProjectSettings/Physics.json";

// A number that a float holds, for settings: gravity and thresholds are small.
bool SettingNumber(const nlohmann::ordered_json& j, float& out) {
    if (!j.is_number() || !(std::fabs(j.get<double>()) <= 1e30)) return false;
    out = static_cast<float>(j.get<double>());
    return true;
}

struct PhysicsSettings {
    std::optional<glm::vec3> gravity;
    std::optional<float> sleepThreshold;
    std::optional<bool> queriesHitTriggers;
};

// The physics settings file into `out` and `matrix`; every problem into `errors`, with the file named.
void ReadPhysicsSettings(PhysicsSettings& out, CollisionMatrix& matrix, std::vector<std::string>& errors) {
    if (!Assets::Exists(kPhysicsSettings)) return;  // Bullet's defaults with every layer meeting every layer
    std::string error;
    auto json = Assets::ReadJson(kPhysicsSettings, error);
    if (!json) return errors.push_back(error);
    auto fail = [&](const std::string& what) {
        errors.push_back(std::string(kPhysicsSettings) + ": " + what);
    };
    if (!json->is_object()) return fail("expected an object of settings.");
    if (auto it = json->find("gravity"); it != json->end()) {
        glm::vec3 g;
        if (it->is_array() && it->size() == 3 && SettingNumber((*it)[0], g.x) &&
            SettingNumber((*it)[1], g.y) && SettingNumber((*it)[2], g.z))
            out.gravity = g;
        else
            fail("gravity must be [x, y, z].");
    }
    if (auto it = json->find("sleepThreshold"); it != json->end()) {
        float t = 0;
        if (SettingNumber(*it, t) && t >= 0)
            out.sleepThreshold = t;
        else
            fail("sleepThreshold must be a number of at least 0.");
    }
    if (auto it = json->find("queriesHitTriggers"); it != json->end()) {
        if (it->is_boolean())
            out.queriesHitTriggers = it->get<bool>();
        else
            fail("queriesHitTriggers must be true or false.");
    }
    if (auto it = json->find("collisionMatrix"); it != json->end()) {
        std::vector<std::string> matrixErrors;
        matrix.Read(*it, matrixErrors);
        for (auto& e : matrixErrors) fail(e + ".");
    }
}
}  // namespace

void PhysicsWorld::LoadSettings() {
    PhysicsSettings settings;
    std::vector<std::string> errors;
    ReadPhysicsSettings(settings, _matrix, errors);
    for (auto& e : errors) Log::Error("{0}", e);
    if (settings.gravity) _impl->gravity = *settings.gravity;
    if (settings.sleepThreshold) _defaultSleepThreshold = *settings.sleepThreshold;
    if (settings.queriesHitTriggers) _queriesHitTriggers = *settings.queriesHitTriggers;
}

std::vector<std::string> PhysicsWorld::SettingsProblems() {
    PhysicsSettings settings;
    CollisionMatrix matrix;
    std::vector<std::string> errors;
    ReadPhysicsSettings(settings, matrix, errors);
    return errors;
}

const glm::vec3& PhysicsWorld::gravity() const {
    return _impl->gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    _impl->gravity = g;
    _impl->world.setGravity(ToBt(g));
    // Bullet hands the new gravity to awake bodies only; sleeping ones must get it too.
    for (auto& b : _impl->bodies)
        if (b->kind == Kind::Rigid && b->object && !b->dead && b->rigidbody->useGravity() &&
            !b->rigidbody->isKinematic())
            b->rigid()->setGravity(ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (_matrix.Collides(a, b) == collide) return;
    _matrix.Set(a, b, collide);
    for (auto& body : _impl->bodies) {
        body->needsFilter = true;
        Touch(*body);
    }
}

int PhysicsWorld::objectCount() const {
    return _impl->world.getNumCollisionObjects();
}

int PhysicsWorld::triggerContactCount() const {
    return static_cast<int>(_impl->pairs.size());
}

const btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const {
    return _impl->world;
}

void PhysicsWorld::SetStepWatcher(std::function<void(bool before)> watcher) {
    _impl->stepWatcher = std::move(watcher);
}

uint64_t PhysicsWorld::Owners() const {
    return Transform::parentChanges() + _impl->bodyChanges;
}

int64_t PhysicsWorld::stepCount() const {
    return _impl->steps;
}

double PhysicsWorld::bulletSeconds() const {
    return _impl->bulletSeconds;
}

PhysicsWorld::Census PhysicsWorld::TakeCensus() const {
    Census c;
    auto& objects = _impl->world.getCollisionObjectArray();
    c.objects = objects.size();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* r = btRigidBody::upcast(objects[i]);
        if (!r || (r->isStaticObject() && !r->isKinematicObject() && !DynamicsWorld::IsParked(*r))) continue;
        ++(r->isActive() ? c.awakeBodies : c.sleepingBodies);
    }
    c.pairs = _impl->world.getPairCache()->getNumOverlappingPairs();
    c.manifolds = _impl->dispatcher.getNumManifolds();
    for (int i = 0; i < c.manifolds; ++i)
        c.contacts += _impl->dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    return c;
}

// ===================================================================================================
// [SECTION] registration: components come and go, bodies are queued
// ===================================================================================================

// The nearest Rigidbody on the collider's object or above it that has a body: enabled, and told so.
Rigidbody* PhysicsWorld::ResolveOwner(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject().components())
            if (auto* rb = detail::CastComponent<Rigidbody>(comp.get()); rb && rb->_body) return rb;
    }
    return nullptr;
}

namespace {

// Inactive ones too: while an object is being switched off its colliders are still registered until
// their own OnDisable.
void RegisteredCollidersBelow(GameObject& go, std::vector<Collider*>& out) {
    out.clear();
    go.GetComponentsInChildren<Collider>(out, true);
}

}  // namespace

namespace {
PhysicsBody* Queue(std::vector<PhysicsBody*>& queue, PhysicsBody* b) {
    if (!b->queued) {
        b->queued = true;
        queue.push_back(b);
    }
    return b;
}
}  // namespace

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    if (rb._body) return;
    ++_impl->bodyChanges;
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody* body = owned.get();
    body->kind = Kind::Rigid;
    body->rigidbody = &rb;
    body->gameObject = &rb.gameObject();
    _impl->bodies.push_back(std::move(owned));
    rb._body = Queue(_impl->queue, body);
    // Colliders below that were static, or belonged to a body further up, now belong to this one.
    std::vector<Collider*> below;
    RegisteredCollidersBelow(rb.gameObject(), below);
    for (Collider* c : below)
        if (c->_registered && ResolveOwner(*c) != c->_attached) Rehome(*c);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    PhysicsBody* body = rb._body;
    if (!body) return;
    ++_impl->bodyChanges;
    if (body->object) {  // what the component reports while it has no body
        btRigidBody* r = body->rigid();
        rb._velocity = ToGlm(r->getLinearVelocity());
        rb._angularVelocity = ToGlm(r->getAngularVelocity());
        rb._asleep = r->getActivationState() == ISLAND_SLEEPING;
    }
    rb._body = nullptr;
    Kill(*body);
    // Its colliders fall to a body further up, or become static; their trigger contacts are
    // settled by the next step.
    std::vector<Collider*> below;
    RegisteredCollidersBelow(rb.gameObject(), below);
    for (Collider* c : below)
        if (c->_registered && c->_attached == &rb) Rehome(*c);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._registered) return;
    c._registered = true;
    if (c._serial == 0) c._serial = _impl->nextSerial++;
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c._registered) return;
    // The side that goes hears nothing; whoever it was touching hears the exit at once, while the
    // collider still exists.
    std::vector<TriggerEvent> exits;
    auto& pairs = _impl->pairs;
    for (auto& p : pairs) {
        if (p.a != &c && p.b != &c) continue;
        TriggerEvent e{TriggerEvent::Exit, p.key, p.a, p.b};
        e.aHears = p.a != &c;
        e.bHears = p.b != &c;
        exits.push_back(std::move(e));
    }
    std::erase_if(pairs, [&](const TriggerPair& p) { return p.a == &c || p.b == &c; });
    c._registered = false;
    Detach(c);
    Deliver(exits);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c._registered) return;
    PhysicsBody* body = c._body;
    const bool partOfBody = c._attached && !c._isTrigger;
    if (body && ResolveOwner(c) == c._attached && (body->kind == Kind::Rigid) == partOfBody &&
        (body->kind == Kind::Trigger) == c._isTrigger) {
        body->needsBuild = true;  // same body, new shape
        Queue(_impl->queue, body);
        return;
    }
    Detach(c);
    Attach(c);
}

void PhysicsWorld::Attach(Collider& c) {
    c._attached = ResolveOwner(c);
    if (c._attached && !c._isTrigger) {
        PhysicsBody* body = c._attached->_body;
        body->needsBuild = true;
        c._body = Queue(_impl->queue, body);
        return;
    }
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody* body = owned.get();
    body->kind = c._isTrigger ? Kind::Trigger : Kind::Static;
    body->collider = &c;
    body->gameObject = &c.gameObject();
    _impl->bodies.push_back(std::move(owned));
    if (body->kind == Kind::Trigger) _impl->triggers.push_back(body);
    c._body = Queue(_impl->queue, body);
}

void PhysicsWorld::Detach(Collider& c) {
    PhysicsBody* body = c._body;
    c._body = nullptr;
    c._attached = nullptr;
    if (!body) return;
    if (body->kind == Kind::Rigid) {
        // The collider may be gone before the body is rebuilt: nothing reaches it through the body.
        for (auto& part : body->parts)
            if (part.collider == &c) part.collider = nullptr;
        body->needsBuild = true;
        Queue(_impl->queue, body);
    } else {
        Kill(*body);
    }
}

void PhysicsWorld::Rehome(Collider& c) {
    Detach(c);
    Attach(c);
}

void PhysicsWorld::Kill(PhysicsBody& body) {
    Unwatch(body);
    body.dead = true;
    body.rigidbody = nullptr;
    body.collider = nullptr;
    body.gameObject = nullptr;
    body.owner = nullptr;
    body.parts.clear();
    Queue(_impl->queue, &body);
}

void PhysicsWorld::RigidbodySettingsChanged(Rigidbody& rb, bool kindChanged) {
    PhysicsBody* body = rb._body;
    if (!body || !body->object || body->dead) return;
    if (kindChanged) _impl->world.Unpark(*body->rigid());  // a parked body is a moving one
    ApplySettings(*body);
    if (!kindChanged) return;
    btRigidBody* r = body->rigid();
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setInterpolationWorldTransform(r->getWorldTransform());
    Wake(*body);
    // Bullet keeps kinematic bodies apart from moving ones, and a dynamic body meets what a kinematic
    // one does not: the body goes back into the world anew before the next step.
    body->needsReAdd = true;
    Touch(*body);
}

void PhysicsWorld::Wake(PhysicsBody& b) {
    assert(!_impl->stepping && "bodies are woken between steps");
    btRigidBody* r = b.rigid();
    _impl->world.Unpark(*r);
    r->activate(true);
    if (!r->isKinematicObject()) return;
    // Bullet never puts kinematic bodies outside its list of moving ones to sleep; this world does,
    // once they have kept still for as long as Bullet waits with moving ones.
    b.still = 0;
    if (!b.inAwakeList) {
        b.inAwakeList = true;
        _impl->awakeKinematic.push_back(&b);
    }
}

void PhysicsWorld::PushTransform(Rigidbody& rb) {
    PhysicsBody* body = rb._body;
    if (!body || !body->object || body->dead) return;
    Teleport(*body);
}

void PhysicsWorld::QueueKinematicMove(Rigidbody& rb) {
    PhysicsBody* body = rb._body;
    if (!body || !body->object || body->dead) return;
    if (std::find(_impl->kinematicMoves.begin(), _impl->kinematicMoves.end(), body) ==
        _impl->kinematicMoves.end())
        _impl->kinematicMoves.push_back(body);
    Wake(*body);
}

// ===================================================================================================
// [SECTION] building Bullet objects
// ===================================================================================================

void PhysicsWorld::Flush() {
    assert(!_impl->stepping && "the Bullet world is not changed while it steps");
    // Building can queue more: a collider found under another body than it was told moves there.
    bool anyDead = false;
    while (!_impl->queue.empty()) {
        std::vector<PhysicsBody*> work;
        work.swap(_impl->queue);
        for (PhysicsBody* b : work) {
            b->queued = false;
            if (!b->dead) continue;
            anyDead = true;
            ++_impl->deadCount;
            if (b->inWorld) _impl->world.removeCollisionObject(b->object.get());
            b->inWorld = false;
            b->object.reset();
            b->motion.reset();
            b->shapes.clear();
        }
        for (PhysicsBody* b : work)
            if (!b->dead && b->needsBuild) Build(*b);
    }
    // Nothing walks all bodies each step, so the dead ones (skipped wherever they are met) are swept
    // out now and then.
    if (anyDead && _impl->deadCount > 64 && _impl->deadCount * 4 > _impl->bodies.size()) {
        auto dead = [](PhysicsBody* b) { return b->dead; };
        std::erase_if(_impl->kinematicMoves, dead);
        std::erase_if(_impl->awakeKinematic, dead);
        std::erase_if(_impl->triggers, dead);
        std::erase_if(_impl->touched, dead);
        std::erase_if(_impl->bodies, [](const std::unique_ptr<PhysicsBody>& b) { return b->dead; });
        _impl->deadCount = 0;
    }
}

void PhysicsWorld::Build(PhysicsBody& b) {
    if (b.kind == Kind::Rigid) {
        BuildRigid(b);
    } else {
        BuildCollider(b);
    }
    b.needsBuild = false;
    b.rescaled = false;
}

void PhysicsWorld::BuildCollider(PhysicsBody& b) {
    Collider& c = *b.collider;
    if (ResolveOwner(c) != c._attached) {  // moved under a body since it was told
        Rehome(c);
        return;
    }
    const Transform& t = c.transform();
    const glm::vec3 scale = t.lossyScale();
    glm::vec3 offset;
    auto shape = MakeShape(c.shape(), scale, offset, _impl->corners, _impl->hulls);
    if (shape && b.owner == OwnerOf(b)) {
        std::vector<std::shared_ptr<btCollisionShape>> one;
        btCollisionShape* root = shape.get();
        one.push_back(std::move(shape));
        if (SwapShape(b, root, one)) {
            b.scale = scale;
            Unwatch(b);
            Watch(b, t);
            b.stamp = CleanStamp(t);
            PlaceCollider(b);
            return;
        }
        shape = std::move(one.front());
    }
    if (b.inWorld) _impl->world.removeCollisionObject(b.object.get());
    b.inWorld = false;
    b.scale = scale;
    b.layer = c.gameObject().layer();
    Unwatch(b);
    Watch(b, t);
    b.stamp = CleanStamp(t);
    b.owner = OwnerOf(b);
    if (!shape) {
        b.shapes.clear();
        b.object.reset();
        return;
    }
    if (!b.object) {
        if (b.kind == Kind::Trigger) {
            b.object = MakePooled<btPairCachingGhostObject>(_impl->pool);
            b.object->setCollisionFlags(b.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            b.object->forceActivationState(DISABLE_DEACTIVATION);  // a trigger is always looking
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
            b.object = MakePooled<btRigidBody>(_impl->pool, info);
        }
        b.object->setUserPointer(&b);
    }
    b.object->setCollisionShape(shape.get());
    b.shapes.clear();
    b.shapes.push_back(std::move(shape));
    PlaceCollider(b);
    AddToBullet(b);
}

PhysicsBody* PhysicsWorld::OwnerOf(const PhysicsBody& b) {
    Rigidbody* rb = b.collider->attachedRigidbody();
    return b.kind == Kind::Trigger && rb ? rb->_body : nullptr;
}

// Whether a body in Bullet may take another shape of the same kind, or its own shape changed in place,
// without going back into Bullet anew.
bool PhysicsWorld::CanSwapShape(const PhysicsBody& b) const {
    if (!b.object || !b.inWorld || b.needsReAdd) return false;
    const btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
    const int layer = b.gameObject->layer();
    return proxy && proxy->m_collisionFilterGroup == static_cast<int>(1u << layer) &&
           proxy->m_collisionFilterMask ==
               static_cast<int>(_matrix.MaskOf(layer));  // else its filter changes
}

bool PhysicsWorld::SwapShape(PhysicsBody& b, btCollisionShape* root,
                             std::vector<std::shared_ptr<btCollisionShape>>& shapes) {
    // A new shape of the same simple kind (a scale that changed) replaces the old one in place: taking
    // a body out of Bullet and putting it back walks every pair of the world. Bullet's pairs keep
    // working with a shape of the same kind; a compound keeps per-child state, so it is rebuilt.
    if (!CanSwapShape(b)) return false;
    const btCollisionShape* old = b.object->getCollisionShape();
    if (old == &_impl->empty || root == &_impl->empty || old->getShapeType() != root->getShapeType() ||
        old->isCompound())
        return false;
    b.object->setCollisionShape(root);
    b.shapes = std::move(shapes);  // the old shape goes only now that nothing points to it
    b.ownHull = false;
    return true;
}

void PhysicsWorld::PlaceCollider(PhysicsBody& b) {
    const Transform& t = b.collider->transform();
    const glm::vec3 offset = b.collider->shape().center * b.scale;
    const glm::quat rot = t.rotation();
    b.object->setWorldTransform(btTransform(ToBt(rot), ToBt(t.position() + rot * offset)));
    if (b.inWorld) _impl->world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::BuildRigid(PhysicsBody& b) {
    Rigidbody& rb = *b.rigidbody;
    const Transform& bt = rb.transform();
    const bool movedByHand = b.object && bt.changeStamp() != b.stamp;
    Unwatch(b);
    Watch(b, bt);
    b.stamp = CleanStamp(bt);
    b.layer = rb.gameObject().layer();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat bodyInv = glm::inverse(bt.rotation());

    // The solid colliders that belong to this body, in hierarchy order; those moved under it since
    // they were told come over first.
    std::vector<Collider*> below;
    RegisteredCollidersBelow(rb.gameObject(), below);
    for (Collider* c : below)
        if (c->_registered && ResolveOwner(*c) != c->_attached) Rehome(*c);
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> placements;
    b.parts.clear();
    for (Collider* c : below) {
        if (!c->_registered || c->_isTrigger || c->_attached != &rb) continue;
        const Transform& ct = c->transform();
        PhysicsBody::Part part{c,
                               CleanStamp(ct),
                               bodyInv * (ct.position() - bodyPos),
                               glm::normalize(bodyInv * ct.rotation()),
                               ct.lossyScale(),
                               Owners()};
        glm::vec3 offset;
        auto shape = MakeShape(c->shape(), part.scale, offset, _impl->corners, _impl->hulls, &part.corners);
        if (!shape) continue;
        placements.emplace_back(ToBt(part.rotation), ToBt(part.position + part.rotation * offset));
        shapes.push_back(std::move(shape));
        b.parts.push_back(part);
        if (&ct != &bt) Watch(b, ct);
    }

    btCollisionShape* root = &_impl->empty;
    const bool alone =
        shapes.size() == 1 && AtCentre(ToGlm(placements[0].getOrigin()), ToGlm(placements[0].getRotation()));
    if (alone) {
        root = shapes[0].get();
    } else if (!shapes.empty()) {
        auto compound = std::make_shared<btCompoundShape>(shapes.size() > 8);
        for (size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(placements[i], shapes[i].get());
        root = compound.get();
        shapes.push_back(std::move(compound));
    }

    if (SwapShape(b, root, shapes)) {
        if (movedByHand) {
            b.object->setWorldTransform(PoseOf(bt));
            b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
        }
        ApplySettings(b);  // the inertia follows the shape
        _impl->world.updateSingleAabb(b.object.get());
        return;
    }
    if (b.inWorld) _impl->world.removeRigidBody(b.rigid());
    b.inWorld = false;
    if (!b.object) {
        btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, root);
        info.m_startWorldTransform = PoseOf(bt);
        b.object = MakePooled<btRigidBody>(_impl->pool, info);
        btRigidBody* body = b.rigid();
        body->setUserPointer(&b);
        // Bullet reads the placement back through the motion state, which asks the body itself.
        b.motion = std::make_unique<PhysicsBody::Motion>(b, _impl->moved);
        body->setMotionState(b.motion.get());
        body->setLinearVelocity(ToBt(rb._velocity));
        body->setAngularVelocity(ToBt(rb._angularVelocity));
    } else {
        b.object->setCollisionShape(root);
        if (movedByHand) {
            b.object->setWorldTransform(PoseOf(bt));
            b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
        }
    }
    b.shapes = std::move(shapes);  // the old shapes go only now that nothing points to them
    b.ownHull = false;
    ApplySettings(b);
    AddToBullet(b);
    if (rb._asleep) {
        b.rigid()->setActivationState(ISLAND_SLEEPING);
    } else if (rb._isKinematic) {
        Wake(b);
    }
    rb._asleep = false;  // from now on Bullet knows
}

void PhysicsWorld::AddToBullet(PhysicsBody& b) {
    const bool empty = b.object->getCollisionShape() == &_impl->empty;
    const int group = empty ? 0 : static_cast<int>(1u << b.layer);
    const int mask = empty ? 0 : static_cast<int>(_matrix.MaskOf(b.layer));
    if (b.kind == Kind::Rigid) {
        btRigidBody* r = b.rigid();
        const int state = r->getActivationState();
        b.addedMoving = !r->isStaticObject();
        _impl->world.addRigidBody(r, group, mask);
        ApplyGravity(b);                 // adding resets a body's own gravity
        r->forceActivationState(state);  // and puts kinematic bodies to sleep
    } else {
        _impl->world.addCollisionObject(b.object.get(), group, mask);
        // A static collider never moves by itself: Bullet leaves its box alone until it is moved.
        if (b.kind == Kind::Static) b.object->setActivationState(ISLAND_SLEEPING);
    }
    b.inWorld = true;
    b.needsFilter = false;
    b.needsReAdd = false;
}

void PhysicsWorld::ApplySettings(PhysicsBody& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody* r = b.rigid();
    const float step = Time::fixedDeltaTime();
    _impl->dampingStep = step;
    r->setDamping(DragToDamping(rb._drag, step), DragToDamping(rb._angularDrag, step));
    const auto c = rb._constraints;
    using RC = RigidbodyConstraints;
    r->setLinearFactor(btVector3(HasAny(c, RC::FreezePositionX) ? 0 : 1,
                                 HasAny(c, RC::FreezePositionY) ? 0 : 1,
                                 HasAny(c, RC::FreezePositionZ) ? 0 : 1));
    r->setAngularFactor(btVector3(HasAny(c, RC::FreezeRotationX) ? 0 : 1,
                                  HasAny(c, RC::FreezeRotationY) ? 0 : 1,
                                  HasAny(c, RC::FreezeRotationZ) ? 0 : 1));
    ApplyMass(b);
    ApplySleep(b);
    ApplyContinuous(b);
    if (b.inWorld) ApplyGravity(b);
}

void PhysicsWorld::ApplySleep(PhysicsBody& b) {
    // The threshold is kinetic energy per kilogram, e: e = v²/2 at the threshold speed, and
    // e = ω²·(I/m)/2 at the threshold turn about the body's hardest axis. A small body turns fast for
    // little energy: a coin rocking under a strong gravity must not count as moving.
    const float e = std::max(0.f, b.rigidbody->_sleepThreshold);
    const btVector3 unit = UnitInertia(*b.rigid(), _impl->empty);
    const float perMass = std::max({unit.x(), unit.y(), unit.z(), 1e-4f});
    b.rigid()->setSleepingThresholds(std::sqrt(2 * e), std::sqrt(2 * e / perMass));
}

void PhysicsWorld::ApplyMass(PhysicsBody& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody* r = b.rigid();
    if (rb._isKinematic) {
        // Mass 0 marks it static as well: Bullet leaves it out of the walks over moving bodies, so a
        // sleeping kinematic body costs next to nothing.
        r->setMassProps(0, btVector3(0, 0, 0));
        r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else if (DynamicsWorld::IsParked(*r)) {
        _impl->world.SetParkedMass(*r, rb._mass, UnitInertia(*r, _impl->empty) * rb._mass);
        return;  // static in Bullet until it wakes
    } else {
        r->setMassProps(rb._mass, UnitInertia(*r, _impl->empty) * rb._mass);
        r->setCollisionFlags(r->getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    r->updateInertiaTensor();
}

void PhysicsWorld::ApplyGravity(PhysicsBody& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody* r = b.rigid();
    if (rb._useGravity && !rb._isKinematic) {
        r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r->setGravity(ToBt(_impl->gravity));
    } else {
        r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::ApplyContinuous(PhysicsBody& b) {
    btRigidBody* r = b.rigid();
    if (b.rigidbody->_collisionDetection == CollisionDetectionMode::Discrete) {
        r->setCcdMotionThreshold(0);
        r->setCcdSweptSphereRadius(0);
        return;
    }
    // Sweep a ball that fits inside the body whenever a step moves it by more than half that ball.
    btVector3 mn, mx;
    r->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    const float inner = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    r->setCcdMotionThreshold(0.5f * inner);
    r->setCcdSweptSphereRadius(0.8f * inner);
}

// ===================================================================================================
// [SECTION] the step
// ===================================================================================================

void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0) return;
    if (seconds != _impl->dampingStep)
        for (auto& b : _impl->bodies)
            if (b->kind == Kind::Rigid && b->object && !b->dead) ApplySettings(*b);
    Flush();
    SyncInputs();
    if (_impl->stepWatcher) _impl->stepWatcher(true);
    _impl->stepping = true;
    const auto start = std::chrono::steady_clock::now();
    _impl->world.stepSimulation(seconds, 0, seconds);
    ++_impl->steps;
    _impl->bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    _impl->stepping = false;
    if (_impl->stepWatcher) _impl->stepWatcher(false);
    _impl->aabbsStale = true;
    WriteBack();
    SettleKinematic(seconds);
    UpdateTriggers();
}

void PhysicsWorld::SyncInputs() {
    Transform::TakeWatchedChanges(_impl->changed);
    for (auto& ref : _impl->changed) {
        const Transform* t = ref.Get();
        if (!t) continue;
        auto it = _impl->watchers.find(t);
        if (it == _impl->watchers.end()) continue;
        for (PhysicsBody* b : it->second) Touch(*b);
    }
    // In the order the changes came; bringing one body up to date can touch others (rehoming).
    while (!_impl->touched.empty()) {
        std::vector<PhysicsBody*> work;
        work.swap(_impl->touched);
        for (PhysicsBody* b : work) {
            b->touched = false;
            if (!b->dead && b->object) Sync(*b);
        }
    }
    Flush();  // bodies that rehoming queued
}

void PhysicsWorld::Sync(PhysicsBody& b) {
    const Transform& t = b.gameObject->transform();
    if (b.kind == Kind::Rigid) {
        CheckParts(b);
    } else if (t.changeStamp() != b.stamp) {
        if (!Near(t.lossyScale(), b.scale, 1e-6f)) b.needsBuild = true;
        // As with a body's parts: only a new parent or a body coming or going gives it another owner.
        if (b.owners != Owners()) {
            if (ResolveOwner(*b.collider) != b.collider->attachedRigidbody()) {
                Rehome(*b.collider);  // moved under another body; this one is gone now
                return;
            }
            b.owners = Owners();
        }
    }
    if (b.dead) return;
    if (b.rescaled && !b.needsBuild && !Rescale(b)) b.needsBuild = true;
    if (b.needsBuild) {
        Build(b);
        return;
    }
    if (b.gameObject->layer() != b.layer) b.needsFilter = true;
    if (b.needsFilter || b.needsReAdd) RefreshFilter(b);
    if (t.changeStamp() != b.stamp) Teleport(b);
}

void PhysicsWorld::Touch(PhysicsBody& b) {
    if (b.touched) return;
    b.touched = true;
    _impl->touched.push_back(&b);
}

void PhysicsWorld::Watch(PhysicsBody& b, const Transform& t) {
    auto& list = _impl->watchers[&t];
    if (std::find(list.begin(), list.end(), &b) != list.end()) return;
    list.push_back(&b);
    b.watching.push_back({&t, Ref<Transform>(const_cast<Transform*>(&t))});
    const_cast<Transform&>(t).SetWatched(true);
}

void PhysicsWorld::Unwatch(PhysicsBody& b) {
    for (auto& [key, ref] : b.watching) {
        auto it = _impl->watchers.find(key);
        if (it == _impl->watchers.end()) continue;
        std::erase(it->second, &b);
        if (!it->second.empty()) continue;
        _impl->watchers.erase(it);
        // The transform may be gone, and another one born at its address: only a live one is told.
        if (Transform* t = ref.Get(); t == key) t->SetWatched(false);
    }
    b.watching.clear();
}

void PhysicsWorld::CheckParts(PhysicsBody& b) {
    const Transform& bt = b.gameObject->transform();
    bool read = false;
    glm::vec3 bodyPos{0.f};
    glm::quat bodyInv{1, 0, 0, 0};
    const uint64_t owners = Owners();
    for (auto& part : b.parts) {
        if (!part.collider) continue;  // its collider left; the body is rebuilt
        const Transform& ct = part.collider->transform();
        if (ct.changeStamp() == part.stamp) continue;
        // Only a new parent or a body coming or going can give a collider another owner; a body that
        // merely moves (its 32 rim boxes with it) needs no search up the hierarchy.
        if (part.owners != owners) {
            if (ResolveOwner(*part.collider) != b.rigidbody) {
                Rehome(*part.collider);  // moved out from under the body; it is rebuilt without it
                continue;
            }
            part.owners = owners;
        }
        if (&ct == &bt) {  // on the body's own object: at its centre wherever it goes
            part.stamp = CleanStamp(ct);
            if (!Near(ct.lossyScale(), part.scale, 1e-6f)) b.rescaled = true;
            continue;
        }
        if (!read) {
            bodyPos = bt.position();
            bodyInv = glm::inverse(bt.rotation());
            read = true;
        }
        part.stamp = CleanStamp(ct);
        const glm::vec3 pos = bodyInv * (ct.position() - bodyPos);
        const glm::quat rot = glm::normalize(bodyInv * ct.rotation());
        if (!Near(pos, part.position, 1e-5f) || !Near(rot, part.rotation))
            b.needsBuild = true;
        else if (!Near(ct.lossyScale(), part.scale, 1e-6f))
            b.rescaled = true;
    }
}

// A body of one collider at its centre whose scale alone changed (a collection tweened smaller as it
// flies): the shape is remade and swapped in, without the walk over the colliders and the watch lists
// that a rebuild does. A hull is the body's own from its first rescale on, and later ones scale its
// points in place: a tweened body would make a new hull every step. False when it takes a rebuild.
bool PhysicsWorld::Rescale(PhysicsBody& b) {
    b.rescaled = false;
    if (b.parts.size() != 1 || !b.parts[0].collider || !b.object) return false;
    PhysicsBody::Part& part = b.parts[0];
    const ColliderShape& s = part.collider->shape();
    const glm::vec3 scale = part.collider->transform().lossyScale();
    if (!AtCentre(part.position + part.rotation * (s.center * scale), part.rotation))
        return false;  // off the centre: a compound
    if (b.ownHull) {
        if (!CanSwapShape(b) ||
            !ScaleHull(*static_cast<btConvexHullShape*>(b.object->getCollisionShape()), *part.corners, scale))
            return false;
    } else if (!SwapScaled(b, scale)) {
        return false;
    }
    part.scale = scale;
    ApplySettings(b);  // the inertia follows the shape
    _impl->world.updateSingleAabb(b.object.get());
    return true;
}

// The body's one shape made anew at the scale and swapped in; a hull is made for this body alone.
bool PhysicsWorld::SwapScaled(PhysicsBody& b, const glm::vec3& scale) {
    PhysicsBody::Part& part = b.parts[0];
    const ColliderShape& s = part.collider->shape();
    const bool hull = s.kind == ColliderShape::Kind::ConvexHull && s.points && !s.points->empty();
    std::shared_ptr<btCollisionShape> shape;
    if (hull) {
        if (!part.corners) part.corners = &_impl->corners.Of(*s.points);
        shape = _impl->hulls.Unshared(*part.corners, scale);
    } else {
        glm::vec3 offset;
        shape = MakeShape(s, scale, offset, _impl->corners, _impl->hulls, &part.corners);
    }
    if (!shape) return false;
    btCollisionShape* root = shape.get();
    std::vector<std::shared_ptr<btCollisionShape>> one{std::move(shape)};
    if (!SwapShape(b, root, one)) return false;
    b.ownHull = hull;
    return true;
}

void PhysicsWorld::RefreshFilter(PhysicsBody& b) {
    b.layer = b.gameObject->layer();
    b.needsFilter = false;
    if (b.needsReAdd && b.inWorld) {
        btRigidBody* r = b.rigid();
        if (b.addedMoving || r->isStaticObject() || r->isKinematicObject() || DynamicsWorld::IsParked(*r)) {
            _impl->world.removeRigidBody(r);
            AddToBullet(b);
            return;
        }
        // Kinematic (static to Bullet) turned dynamic, as every collection of a level does when play
        // starts; the new proxy below makes the pairs a moving body may have.
        _impl->world.StartMoving(*r);
        b.addedMoving = true;
        ApplyGravity(b);
    }
    b.needsReAdd = false;
    btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
    if (!b.inWorld || !proxy) return;
    if (b.object->getCollisionShape() != &_impl->empty) {
        proxy->m_collisionFilterGroup = static_cast<int>(1u << b.layer);
        proxy->m_collisionFilterMask = static_cast<int>(_matrix.MaskOf(b.layer));
    }
    // A new proxy drops the pairs the old filter let through; editing the proxy alone keeps them.
    _impl->world.refreshBroadphaseProxy(b.object.get());
}

void PhysicsWorld::Teleport(PhysicsBody& b) {
    const Transform& t = b.gameObject->transform();
    if (b.kind == Kind::Rigid) {
        btRigidBody* r = b.rigid();
        const btTransform pose = PoseOf(t);
        if (Unmoved(*r, pose) &&
            !std::count(_impl->kinematicMoves.begin(), _impl->kinematicMoves.end(), &b)) {
            // Its transform changed and came back, or an ancestor's did without moving it: a sleeping
            // body sleeps on.
            b.stamp = CleanStamp(t);
            for (auto& part : b.parts)
                if (part.collider) part.stamp = CleanStamp(part.collider->transform());
            return;
        }
        r->setWorldTransform(pose);
        r->setInterpolationWorldTransform(pose);  // a teleport, not a motion: no velocity from it
        Wake(b);
        b.movedThisStep = true;
        std::erase(_impl->kinematicMoves, &b);
    } else {
        PlaceCollider(b);
    }
    if (b.inWorld) _impl->world.updateSingleAabb(b.object.get());
    b.stamp = CleanStamp(t);
    for (auto& part : b.parts)
        if (part.collider) part.stamp = CleanStamp(part.collider->transform());
}

void PhysicsWorld::WriteBack() {
    auto write = [](PhysicsBody& b) {
        const btTransform& x = b.object->getWorldTransform();
        Transform& t = b.gameObject->transform();
        // The body's own move is no news to it; what rides on it (triggers, children) still hears.
        t.SetWatched(false);
        t.SetPositionAndRotation(ToGlm(x.getOrigin()), ToGlm(x.getRotation()));
        t.SetWatched(true);
        b.stamp = CleanStamp(t);
        for (auto& part : b.parts)
            if (part.collider) part.stamp = CleanStamp(part.collider->transform());
    };
    for (PhysicsBody* b : _impl->moved)
        if (!b->dead) write(*b);
    _impl->moved.clear();
    for (PhysicsBody* b : _impl->kinematicMoves)
        if (!b->dead) write(*b);
    _impl->kinematicMoves.clear();
}

void PhysicsWorld::SettleKinematic(float seconds) {
    // Bullet's own wait before a still body sleeps, in seconds.
    constexpr float kStillBeforeSleep = 2;
    std::erase_if(_impl->awakeKinematic, [&](PhysicsBody* b) {
        btRigidBody* r = b->object ? b->rigid() : nullptr;
        const bool moved = b->movedThisStep;
        b->movedThisStep = false;
        if (b->dead || !r || !r->isKinematicObject() || r->getActivationState() == ISLAND_SLEEPING) {
            b->inAwakeList = false;
            return true;
        }
        b->still = moved ? 0 : b->still + seconds;
        if (b->still < kStillBeforeSleep) return false;
        r->setActivationState(ISLAND_SLEEPING);
        b->inAwakeList = false;
        return true;
    });
}

// ===================================================================================================
// [SECTION] trigger events
// ===================================================================================================

void PhysicsWorld::UpdateTriggers() {
    std::vector<TriggerPair>& now = _impl->nowPairs;  // the last step's storage, reused
    now.clear();
    auto* worldPairs = _impl->world.getPairCache();
    for (PhysicsBody* t : _impl->triggers) {
        PhysicsBody& trigger = *t;
        if (trigger.dead || !trigger.inWorld) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(trigger.object.get());
        auto& overlaps = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < overlaps.size(); ++i) {
            const btBroadphasePair& gp = overlaps[i];
            btBroadphaseProxy* otherProxy =
                gp.m_pProxy0->m_clientObject == ghost ? gp.m_pProxy1 : gp.m_pProxy0;
            const PhysicsBody* other = BodyOf(otherProxy);
            // The exact test is the contact Bullet made for the pair in this step.
            btBroadphasePair* wp = worldPairs->findPair(gp.m_pProxy0, gp.m_pProxy1);
            if (!wp || !wp->m_algorithm) continue;
            _impl->manifolds.resize(0);
            wp->m_algorithm->getAllContactManifolds(_impl->manifolds);
            const bool counts = other && !other->dead && MayMeet(trigger, *other);
            const bool single = !other || other->kind != Kind::Rigid || other->parts.size() <= 1;
            for (int m = 0; m < _impl->manifolds.size(); ++m) {
                btPersistentManifold* manifold = _impl->manifolds[m];
                const bool ghostFirst = manifold->getBody0() == ghost;
                for (int k = 0; counts && k < manifold->getNumContacts(); ++k) {
                    const btManifoldPoint& pt = manifold->getContactPoint(k);
                    if (pt.getDistance() >= 0) continue;
                    Collider* oc = other->ColliderAt(ghostFirst ? pt.m_index1 : pt.m_index0);
                    if (!oc) continue;
                    now.push_back(MakePair(trigger.collider, oc, trigger.collider->_serial, oc->_serial));
                    if (single) break;
                }
                // Bullet keeps contact points across steps and refreshes them from where they were
                // first found; a point found deep inside a trigger can outlive the overlap. Nothing
                // responds to a trigger's contacts, so each step starts them afresh.
                manifold->clearManifold();
            }
        }
    }
    std::sort(now.begin(), now.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    now.erase(std::unique(now.begin(), now.end(),
                          [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
              now.end());

    // Merge the old and the new contacts in key order: old only exits, new only enters, both stay.
    std::vector<TriggerEvent>& events = _impl->events;
    events.clear();
    const auto& old = _impl->pairs;
    size_t i = 0, j = 0;
    while (i < old.size() || j < now.size()) {
        if (j == now.size() || (i < old.size() && old[i].key < now[j].key)) {
            events.push_back({TriggerEvent::Exit, old[i].key, old[i].a, old[i].b});
            ++i;
        } else if (i == old.size() || now[j].key < old[i].key) {
            events.push_back({TriggerEvent::Enter, now[j].key, now[j].a, now[j].b});
            ++j;
        } else {
            events.push_back({TriggerEvent::Stay, now[j].key, now[j].a, now[j].b});
            ++i, ++j;
        }
    }
    // Handlers run on this snapshot; what they disable leaves the new contacts at once.
    _impl->pairs.swap(now);
    Deliver(events);
    events.clear();  // no handles kept past the step
}

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
    if (_world.isQuitting()) return;
    std::vector<Ref<Component>> receivers;
    for (const TriggerEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            if (!(side == 0 ? e.aHears : e.bHears)) continue;
            // A handler may have ended the contact (disabling one side) or destroyed a collider.
            if (e.type != TriggerEvent::Exit && !_impl->HasPair(e.key)) break;
            Collider* self = side == 0 ? e.a.Get() : e.b.Get();
            Collider* other = side == 0 ? e.b.Get() : e.a.Get();
            if (!self || !other) break;
            static constexpr Component::Callback kHeard[] = {
                Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit};
            CollectReceivers(*self, kHeard[e.type], receivers);
            const Ref<Collider>& otherRef = side == 0 ? e.b : e.a;
            for (auto& ref : receivers) {
                Component* c = ref.Get();
                Collider* o = otherRef.Get();
                if (!o) break;
                if (!c || !c->isActiveAndEnabled()) continue;
                try {
                    switch (e.type) {
                        case TriggerEvent::Enter:
                            c->OnTriggerEnter(*o);
                            break;
                        case TriggerEvent::Stay:
                            c->OnTriggerStay(*o);
                            break;
                        case TriggerEvent::Exit:
                            c->OnTriggerExit(*o);
                            break;
                    }
                } catch (const std::exception& ex) {
                    static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay",
                                                             "OnTriggerExit"};
                    Log::Error("{0} of '{1}' failed: {2}", kNames[e.type], c->name(), ex.what());
                }
            }
        }
    }
}

// ===================================================================================================
// [SECTION] queries
// ===================================================================================================

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    Flush();
    SyncInputs();
    if (_impl->aabbsStale) {
        _impl->world.updateAabbs();  // boxes still stand where the bodies were before the last step
        _impl->aabbsStale = false;
    }
    // Far enough for any level, near enough for single-precision boxes.
    const float reach = std::min(maxDistance, 1e5f);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    RayCallback cb(from, to, layerMask, hitTriggers);
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const PhysicsBody* body = BodyOf(cb.m_collisionObject);
    Collider* collider = body ? body->ColliderAt(cb.childIndex) : nullptr;
    if (!collider) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = collider;
    return true;
}

}  // namespace Engine
