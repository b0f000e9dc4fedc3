/*
 * Turns a camera's fields and its object's transform into projection and view matrices, and uses
 * them to carry points between world, viewport and screen. The screen functions convert between
 * pixels and the 0..1 viewport and leave the rest to the viewport functions. The way back to the
 * world goes through a cached inverse of projection times view. An enabled camera is listed in the
 * world's RenderRegistry, which is where main and allCameras look.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const bool kClearFlags = RegisterEnum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}});
const auto kCamera = RegisterComponent<Camera>("Camera")
                         .Field("fieldOfView", &Camera::fieldOfView)
                         .Field("nearClipPlane", &Camera::nearClipPlane)
                         .Field("farClipPlane", &Camera::farClipPlane)
                         .Field("orthographic", &Camera::orthographic)
                         .Field("orthographicSize", &Camera::orthographicSize)
                         .Field("depth", &Camera::depth)
                         .Field("clearFlags", &Camera::clearFlags)
                         .Field("backgroundColor", &Camera::backgroundColor)
                         .Field("cullingMask", &Camera::cullingMask)
                         .Field("rect", &Camera::rect);
}  // namespace

void Camera::OnEnable() {
    World::Current().Service<RenderRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // Without a world there is no registry to leave, so nothing is done.
    if (World::Exists()) World::Current().Service<RenderRegistry>().Remove(*this);
}

Camera* Camera::main() {
    if (!World::Exists()) return nullptr;
    // Registered cameras are enabled on active objects; the tag is read now, as it may change.
    for (Camera* c : World::Current().Service<RenderRegistry>().cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!World::Exists()) return {};
    std::vector<Camera*> out = World::Current().Service<RenderRegistry>().cameras();
    // This sorts a copy, so the registry keeps its own order. The sort is stable, which leaves
    // cameras of equal depth as the registry lists them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    // The cast drops the fraction, and the minimum of 1 keeps aspect and the screen conversions
    // from dividing by zero: a screen 1080 wide gives 540 with rect.z 0.5, and 1 with rect.z 0.
    return std::max(1, static_cast<int>(Screen::width() * rect.z));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(Screen::height() * rect.w));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height, so 5 at an aspect of 2 shows 10 units up and 20 across.
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's placement without scale, with z flipped: the game looks down +z,
    // OpenGL's camera down -z.
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In a perspective projection w is the distance in front of the camera, so a point level with
    // the eye can't be divided by it and is given the viewport's centre.
    if (clip.w == 0) return {0.5f, 0.5f, -view.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // x and y go from -1..1 to 0..1, so 0.5 becomes 0.75. The view looks down -z, so -view.z is
    // the distance in front, negative for a point behind the camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // The rect's corner is the offset: on a screen 1000 wide with rect.x and rect.z 0.5, a
    // viewport x of 0.5 gives 500 + 250 = 750.
    return {Screen::width() * rect.x + v.x * pixelWidth(), Screen::height() * rect.y + v.y * pixelHeight(),
            v.z};
}

// Whatever the two matrices depend on has to be compared here, with the transform represented by
// its change stamp; an input left out would let a stale inverse through. The reference leads into
// the camera's own cache, so a later call after a change overwrites the matrix it refers to.
const glm::mat4& Camera::InverseViewProjection() const {
    Unprojection now;
    now.stamp = transform().changeStamp();
    now.fieldOfView = fieldOfView, now.nearClipPlane = nearClipPlane, now.farClipPlane = farClipPlane;
    now.orthographicSize = orthographicSize, now.orthographic = orthographic;
    now.pixelWidth = pixelWidth(), now.pixelHeight = pixelHeight();
    Unprojection& u = _unprojection;
    // Fields compared as they are: a NaN never matches, and is made anew each time, as before.
    if (u.made && u.stamp == now.stamp && u.fieldOfView == now.fieldOfView &&
        u.nearClipPlane == now.nearClipPlane && u.farClipPlane == now.farClipPlane &&
        u.orthographicSize == now.orthographicSize && u.orthographic == now.orthographic &&
        u.pixelWidth == now.pixelWidth && u.pixelHeight == now.pixelHeight)
        return u.inverse;
    now.inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    now.made = true;
    u = now;
    return u.inverse;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    // A point at distance vp.z in front of the camera.
    const glm::mat4& inv = InverseViewProjection();
    // Finds the world point at this viewport position and clip depth, where -1 is the near plane
    // and 1 the far plane. Dividing by w undoes the perspective.
    auto unproject = [&](float ndcZ) {
        glm::vec4 p = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, ndcZ, 1.f);
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 nearP = unproject(-1), farP = unproject(1);
    const glm::vec3 dir = glm::normalize(farP - nearP);
    const glm::vec3 fwd = transform().forward();
    // Orthographic rays run parallel and start on the near plane, which is already nearClipPlane
    // away: a z of 10 with a near plane of 0.3 moves 9.7 further.
    if (orthographic) return nearP + dir * (vp.z - nearClipPlane);
    const float along = glm::dot(dir, fwd);
    const glm::vec3 eye = transform().position();
    // vp.z is measured along the forward axis, so the slanted ray has to be longer by one over the
    // cosine between them: at a cosine of 0.5, a z of 10 takes 20 units along the ray. The lower
    // limit avoids a division by zero.
    return eye + glm::normalize(nearP - eye) * (vp.z / std::max(along, 1e-6f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint({(s.x - Screen::width() * rect.x) / pixelWidth(),
                                 (s.y - Screen::height() * rect.y) / pixelHeight(), s.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    // Two points at the same viewport position, one unit apart in depth, give the direction. The
    // ray starts on the near plane, not at the camera's position.
    const glm::vec3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    const glm::vec3 b = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    return ViewportPointToRay(
        {(s.x - Screen::width() * rect.x) / pixelWidth(), (s.y - Screen::height() * rect.y) / pixelHeight()});
}

}  // namespace Engine
