#pragma once
// Position, rotation and scale of a game object, local to its parent, and the hierarchy of objects.
// Coordinates are left-handed: x right, y up, z forward; angles in degrees, applied z, then x, then y.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // --- local ---
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world ---
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    // --- hierarchy ---
    Transform* parent() const;
    // Moves under `parent` (null: a root of the object's scene). With `worldPositionStays` the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by path of child names ("Bridge/BridgeStart"); inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // "Level/Walls/Wall (2)", from the root.
    std::string Path() const;

    // Grows whenever the world placement of this transform changes (its own or an ancestor's), so
    // other systems can tell a transform moved by hand.
    uint64_t changeStamp() const;
    // Grows whenever any transform of the process takes another parent: what hangs under what is as it
    // was as long as this stays the same.
    static uint64_t parentChanges();
    bool hasChanged = false;  // set on every change; whoever reads it clears it

    // --- watching ---
    // A system that mirrors transforms (the physics world) watches them instead of visiting them all:
    // once a watched transform's world placement changes (its own or an ancestor's), or its object's
    // layer does, it is listed until the next TakeWatchedChanges. Taking the list settles every
    // transform on it, so each later change lists it again.
    void SetWatched(bool watched);
    bool watched() const { return _watched; }
    static void TakeWatchedChanges(std::vector<Ref<Transform>>& out);

private:
    friend class GameObject;
    friend class SceneBuild;
    friend class SceneSystem;
    Transform() = default;
    void Invalidate();
    void ListIfWatched();
    void Recompute() const;

    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    mutable glm::mat4 _world{1.f};
    mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable glm::mat4 _worldInverse{1.f};
    mutable bool _dirty = true;
    mutable bool _inverseStale = true;  // _worldInverse is not the inverse of _world
    bool _watched = false;
    bool _listed = false;  // on the list of watched changes
    uint64_t _stamp = 0;
};

// --- rotation helpers ---
namespace Rotation {
// Degrees about z, then x, then y.
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)
// The rotation that turns +z to `forward` with its up as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// The normalized linear blend, the short way round: cheaper than Slerp, not at an even angular speed.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
float Angle(const glm::quat& a, const glm::quat& b);  // degrees
}  // namespace Rotation

}  // namespace Engine
