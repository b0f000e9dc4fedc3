#pragma once
// A camera: what the renderer draws from, and conversions between world, viewport and screen points.
// Screen points are pixels with the origin at the bottom left; a screen point's z is the distance in
// front of the camera.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec4 rect{0, 0, 1, 1};  // normalised viewport: x, y, width, height

    // The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, by depth, then in the order enabled

    float aspect() const;
    glm::mat4 projectionMatrix() const;     // OpenGL clip space
    glm::mat4 worldToCameraMatrix() const;  // camera space looks down -z, as OpenGL's does

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    int pixelWidth() const;
    int pixelHeight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The inverse of projection × view: turning screen points into rays takes it twice a point, and
    // a finger asks every frame. Kept while the camera's placement, its view fields and its pixels
    // stay as they were.
    struct Unprojection {
        uint64_t stamp = 0;
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, orthographicSize = 0;
        bool orthographic = false;
        int pixelWidth = 0, pixelHeight = 0;
        bool made = false;
        glm::mat4 inverse{1.f};
    };
    const glm::mat4& InverseViewProjection() const;
    mutable Unprojection _unprojection;
};

}  // namespace Engine
