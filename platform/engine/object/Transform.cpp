/*
 * Keeps each object's placement as local values and works out the world matrix and rotation when
 * someone reads them. Local setters store a value and call Invalidate, which dirties the transform
 * and what hangs below it; world setters first turn their input into the parent's space. Readers
 * go through Recompute, which settles the ancestors first, so settling one transform leaves no
 * dirty one above it. Watched transforms also go on one shared list, which TakeWatchedChanges
 * hands over and settles. SetParent moves the owning pointer of a game object from one list to
 * another and then invalidates.
 */
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneSystem.h"

namespace Engine {

namespace {
uint64_t g_stamp = 0;  // grows with every change of any transform
// Holds Refs, so a transform destroyed while listed reads null when the list is taken. A new World
// starts with an empty list.
ProcessWide<std::vector<Ref<Transform>>> g_watchedChanges;
// Degrees in a radian: dividing by it gives radians, multiplying gives degrees, so 90 / kDeg is
// about 1.5708.
constexpr float kDeg = 57.29577951308232f;
}  // namespace

// ===================================================================================================
// [SECTION] caching of the world placement
// ===================================================================================================

void Transform::Invalidate() {
    // Descendants already dirty were invalidated since anyone last read them; their stamps are newer
    // than what any reader saw, so the walk can stop there.
    _stamp = ++g_stamp;
    hasChanged = true;
    _dirty = true;
    ListIfWatched();
    // A dirty child was listed when it became dirty, if watched: taking the list settles it.
    for (auto& child : gameObject()._children) {
        Transform& t = child->transform();
        // A settled child needs the full walk. A dirty one just takes the newest stamp, which may
        // have grown while its siblings were walked.
        if (!t._dirty)
            t.Invalidate();
        else
            t._stamp = g_stamp, t.hasChanged = true;
    }
}

uint64_t Transform::changeStamp() const {
    return _stamp;
}

void Transform::ListIfWatched() {
    // _listed keeps a transform that changes many times between two takes from being listed more
    // than once.
    if (!_watched || _listed) return;
    _listed = true;
    g_watchedChanges->emplace_back(this);
}

void Transform::SetWatched(bool watched) {
    _watched = watched;
    if (watched) Recompute();  // settled, so the next change reaches it and lists it
}

void Transform::TakeWatchedChanges(std::vector<Ref<Transform>>& out) {
    out.clear();
    // Swapping leaves the caller's emptied storage behind for the next round of changes. Without
    // the clear above, the caller's old entries would land on the shared list.
    out.swap(*g_watchedChanges);
    for (auto& ref : out) {
        if (Transform* t = ref.Get()) {
            t->_listed = false;
            // Invalidate does not descend into a dirty child, so a transform left dirty here would
            // miss an ancestor's next change and not be listed for it.
            t->Recompute();
        }
    }
}

// Const because it fills just the mutable cache. Asking the parent for its matrix recurses up to
// the nearest settled ancestor, so a second read anywhere along that chain costs nothing.
void Transform::Recompute() const {
    if (!_dirty) return;
    // Translation × rotation × scale, made at once: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.f);
    if (Transform* p = parent()) {
        _world = p->localToWorldMatrix() * local;
        // Kept apart from the matrix, since scale is mixed into the matrix columns and a turned
        // child of an unevenly scaled parent is sheared.
        _worldRotation = p->rotation() * _localRotation;
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
    // The inverse is just marked here and computed by worldToLocalMatrix when asked for, so
    // transforms nobody inverts don't pay for it.
    _inverseStale = true;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Recompute();
    return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Kept until the placement changes: every child placed in world terms asks for its parent's.
    Recompute();
    if (_inverseStale) {
        _worldInverse = glm::inverse(_world);
        _inverseStale = false;
    }
    return _worldInverse;
}

// ===================================================================================================
// [SECTION] local and world values
// ===================================================================================================

// A value set to what it already is changes nothing: the transform and what hangs below it stay
// settled, so nothing that watches them (the physics, the renderer) does work for it.
void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == _localPosition) return;
    _localPosition = p;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized before the comparison, so a longer copy of the current rotation counts as no
    // change. The negated quaternion is the same turn but compares unequal, so it does count as
    // one.
    const glm::quat n = glm::normalize(q);
    if (n == _localRotation) return;
    _localRotation = n;
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    Invalidate();
}

glm::vec3 Transform::localEulerAngles() const {
    return Rotation::ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(Rotation::Euler(d));
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    if (Transform* par = parent()) {
        // With a parent at (10, 0, 0), unturned and scaled by 2, a world point (14, 0, 0) becomes
        // local (2, 0, 0).
        SetLocalPosition(glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.f)));
    } else {
        SetLocalPosition(p);
    }
}

glm::quat Transform::rotation() const {
    Recompute();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    if (Transform* par = parent()) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(glm::inverse(par->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

// One change, not two: whatever hangs below and whoever watches is told once.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    glm::vec3 local = p;
    glm::quat turn = q;
    if (Transform* par = parent()) {
        turn = glm::inverse(par->rotation()) * q;
        local = glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.f));
    }
    // The fields are written directly below, past SetLocalRotation, so its normalizing and its
    // no-change test are repeated here.
    turn = glm::normalize(turn);
    if (local == _localPosition && turn == _localRotation) return;
    _localPosition = local;
    _localRotation = turn;
    Invalidate();
}

glm::vec3 Transform::eulerAngles() const {
    return Rotation::ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(Rotation::Euler(d));
}

// Multiplies the scales axis by axis and ignores rotations between them. Under a parent scaled (2,
// 1, 1), a child turned 90 degrees about z reports (2, 1, 1), though its own y axis is the
// stretched one.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = _localScale;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->_localScale;
    return s;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // The 0 in w drops the translation; TransformPoint passes 1 to keep it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // In Self space the step is turned but not scaled: a step of (0, 0, 1) on an object with a yaw
    // of 90 degrees moves it one world unit along +x.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = Rotation::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - position();
    // A point closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(dir, worldUp));
}

// ===================================================================================================
// [SECTION] hierarchy
// ===================================================================================================

Transform* Transform::parent() const {
    GameObject* p = gameObject()._parent;
    return p ? &p->transform() : nullptr;
}

namespace {
// Raised by SetParent once the same-parent and cycle tests have passed.
uint64_t g_parentChanges = 0;
}  // namespace

uint64_t Transform::parentChanges() {
    return g_parentChanges;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (newParent == parent()) return;
    // Walking up from the new parent also catches an object being put under itself. A cycle would
    // make every walk towards the root endless.
    for (Transform* p = newParent; p; p = p->parent()) {
        if (p == this) {
            Log::Error("Cannot parent '{0}' under its own descendant.", go.name());
            return;
        }
    }
    ++g_parentChanges;
    // Taken while the old parent is still in place; after the move the same calls would answer for
    // the new one.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    for (auto& c : go._components) c->OnBeforeTransformParentChanged();

    // Take the object out of its current owner.
    auto& scenes = World::Current().scenes();
    // One list owns the object at a time: its parent's children or its scene's roots. This holds
    // it between the two.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &go; });
        if (it != list.end()) {
            // Moved out before the erase, which would otherwise destroy the object with its list
            // entry.
            owned = std::move(*it);
            list.erase(it);
        }
    };
    // Asked for before the object is detached. A child's own _sceneId is 0, so that field cannot
    // tell which scene it should become a root of.
    int sceneId = go.scene().handle();
    if (go._parent) {
        take(go._parent->_children);
    } else if (SceneData* s = scenes.Get(go._sceneId)) {
        take(s->roots);
    }
    if (!owned) {
        Log::Error("'{0}' is owned by nothing and cannot be reparented.", go.name());
        return;
    }
    if (newParent) {
        go._parent = &newParent->gameObject();
        go._sceneId = 0;
        go._parent->_children.push_back(std::move(owned));
    } else {
        go._parent = nullptr;
        SceneData* s = scenes.Get(sceneId);
        // When that scene is no longer found, the object goes to the active one.
        if (!s) s = scenes.Get(scenes.activeId());
        go._sceneId = s->id;
        s->roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        _dirty = true;
        if (Transform* p = parent()) {
            // Written straight to the fields, so the single Invalidate below reports one change
            // instead of three.
            _localRotation = glm::normalize(glm::inverse(p->rotation()) * worldRot);
            _localPosition = glm::vec3(p->worldToLocalMatrix() * glm::vec4(worldPos, 1.f));
            const glm::vec3 ps = p->lossyScale();
            // A world scale of 2 under a parent scaled by 4 becomes 0.5. An axis on which the
            // parent's scale is 0 gets 0 instead of a division by zero.
            _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            _localRotation = worldRot;
            _localPosition = worldPos;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, because the same values under another parent
    // give another world placement.
    Invalidate();
    for (auto& c : go._components) c->OnTransformParentChanged(!worldPositionStays);
    go.RefreshActivation();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()._children.size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()._children;
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[index]->transform();
}

// An empty path gives this transform itself. The first child with a matching name is taken and
// never reconsidered: with two children "A" of which the second alone has "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        // For "Bridge/BridgeStart" the first pass looks for "Bridge" and leaves "BridgeStart"; the
        // second finds no slash and empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping these makes "A//B", "/A/B" and "./A/B" all mean "A/B".
        if (seg.empty() || seg == ".") continue;
        const Transform* next = nullptr;
        for (auto& child : t->gameObject()._children) {
            if (child->name() == seg) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    GameObject& go = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go._parent) {
        list = &go._parent->_children;
    } else if (SceneData* s = World::Current().scenes().Get(go._sceneId)) {
        list = &s->roots;
    }
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &go) return static_cast<int>(i);
    // An object found in no list also reads 0, the same as a first sibling.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go._parent) {
        list = &go._parent->_children;
    } else if (SceneData* s = World::Current().scenes().Get(go._sceneId)) {
        list = &s->roots;
    }
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    // Out-of-range indices go to the nearest end, which SetAsLastSibling relies on with its huge
    // index.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final place, counted after the removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D. World placement does not depend on this order, so nothing is
    // invalidated.
    list->insert(list->begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, since the walk starts at this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

std::string Transform::Path() const {
    std::string path = gameObject().name();
    for (Transform* p = parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

// ===================================================================================================
// [SECTION] rotation helpers
// ===================================================================================================

namespace Rotation {

glm::quat Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x / kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y / kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z / kDeg, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 ToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]. Row 1, column 2 holds -sin(x).
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    // Rounding can push the sine slightly past 1, where asin gives NaN; hence the clamp above.
    float x = std::asin(sx), y, z;
    // Past a pitch of about 89.2 degrees, y and z turn about nearly the same axis and can't be
    // told apart reliably.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold z into y
        // With z taken as 0, column 0 of the matrix is (cos y, 0, -sin y), which gives y back.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float deg = rad * kDeg;
        deg = std::fmod(deg, 360.f);
        if (deg < 0) deg += 360.f;
        // A tiny negative angle such as -0.00001 rounds to 360 when 360 is added, so it is
        // returned as 0. A pitch of -30 reads 330.
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    // A forward of almost no length gives the identity rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // forward parallel to up: any right-angle axis serves
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    // Rebuilt from the other two axes, so the three are at right angles even when the given up is
    // not square to forward.
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees / kDeg, glm::normalize(axis));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.f, 1.f));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // A quaternion and its negative are the same rotation; flipping one end when the dot product
    // is negative blends along the shorter arc.
    const glm::quat to = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1.f - t) + to * t);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90. The
    // absolute value treats q and -q as equal, and the cap keeps acos from NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kDeg;
}

}  // namespace Rotation

}  // namespace Engine
