/*
 * Turns the renderers one camera can see into a FramePlan of instanced batches. Build empties the
 * plan, takes over camera and light, then files one instance per renderer and material under the
 * pending group of its BatchKey; Flatten finally lays the groups out in drawing order. Groups,
 * their slots and the texture ids outlive the frame and only the groups' contents are cleared, so
 * a key met before lands in the same slot with its buffers already grown.
 */
#include "platform/render/FramePlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/GroundOpening.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/render/Renderer.h"

namespace Render {

namespace {

// ===================================================================================================
// [SECTION] helpers
// ===================================================================================================

using Planes = std::array<glm::vec4, 6>;

// The six planes of the view volume, normals pointing inwards, from a clip-space matrix.
Planes FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so m[c][r] picks row r of the matrix. A point is inside when -w <= x <=
    // w in clip space, which gives the planes r3 + r0 and r3 - r0; y and z follow in the same way.
    // The normals are not of unit length, so the plane values are not distances.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Visible(const Planes& planes, const Engine::Bounds& b) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The farthest the box extends from its centre along n: extents (1, 2, 3) and n (0, -1, 0)
        // give 2. The box is rejected only when its centre lies more than that behind a plane.
        // Both sides of the comparison grow with the length of n, so unnormalized planes work. A
        // box near a corner of the volume may pass while outside, which costs a draw but loses no
        // object.
        const float reach = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w < -reach) return false;
    }
    return true;
}

glm::vec4 ToVec(const Engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The light the scene has, or a sun high behind the camera's left shoulder.
void UseLight(const Engine::RenderRegistry& registry, FramePlan& out) {
    // Only the first light in the registry's list counts. Its intensity scales the light colour
    // but not the ambient colour.
    const Engine::Light* light = registry.lights().empty() ? nullptr : registry.lights().front();
    if (light) {
        out.lightDirection = light->transform().forward();
        const float k = light->intensity;
        out.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
        out.ambient = light->ambientColor;
        out.shadowStrength = light->shadowStrength;
        out.shadowColor = light->shadowColor;
        return;
    }
    using Engine::Light;
    out.lightDirection = Engine::Rotation::Euler({50, -30, 0}) * glm::vec3(0, 0, 1);
    out.lightColor = Light::kDefaultColor;
    out.ambient = Light::kDefaultAmbient;
    out.shadowStrength = Light::kDefaultShadowStrength;
    out.shadowColor = Light::kDefaultShadowColor;
}

// A soft round shadow on the ground plane under an object that is at least partly above it, fading
// as the object rises.
bool ShadowOf(const Engine::Bounds& b, float strength, BlobShadow& out) {
    if (b.max().y < 0.02f) return false;  // sunk into an opening or under the ground
    const float height = std::max(0.f, b.min().y);
    // Falls evenly from 1 on the ground to 0 at height 4. A box with its bottom at y = 1 and a
    // largest horizontal half-size of 1 gets fade 0.75 and radius 1.25; with strength 0.4 its
    // alpha is 0.3.
    const float fade = std::clamp(1.f - height / 4.f, 0.f, 1.f);
    if (fade <= 0) return false;
    out.center = {b.center.x, 0.f, b.center.z};
    out.radius = std::max(b.extents.x, b.extents.z) * (1.15f + 0.1f * height);
    out.alpha = strength * fade;
    return out.radius > 0;
}

}  // namespace

// ===================================================================================================
// [SECTION] batching
// ===================================================================================================

size_t FramePlanner::KeyHash::operator()(const BatchKey& k) const {
    // Covers the same fields as BatchKey's equality. A field compared there but missing here would
    // only cause collisions, while hashing something equality ignores would give equal keys
    // different hashes and break the lookup.
    size_t h = std::hash<const void*>()(k.mesh);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.pass));
    mix(static_cast<size_t>(k.overlay));
    mix(static_cast<size_t>(k.submesh));
    mix(static_cast<size_t>(k.texture + 1));
    mix(static_cast<size_t>(k.unlit));
    mix(std::hash<float>()(k.specular));
    return h;
}

// Finds the group of a key or appends an empty one. Groups are not removed, so a slot stays valid
// from frame to frame.
uint32_t FramePlanner::Slot(const BatchKey& key) {
    auto it = _index.find(key);
    if (it != _index.end()) return it->second;
    const uint32_t slot = static_cast<uint32_t>(_pending.size());
    _pending.push_back({key, {}, {}});
    _index.emplace(key, slot);
    return slot;
}

// Looks first by material, then by path, so materials with the same path share an id and can share
// a batch. A new id is the current length of out.textures, which fits only because Build has made
// that list as long as _textureIds beforehand.
int FramePlanner::TextureId(const Engine::Material& m, FramePlan& out) {
    if (m.texture.empty()) return -1;
    auto it = _textureOf.find(&m);
    if (it != _textureOf.end() && it->second.path == m.texture) return it->second.id;
    if (_textureOf.size() > 4096) _textureOf.clear();  // materials come and go; the ids stay
    auto [idIt, added] = _textureIds.try_emplace(m.texture, static_cast<int>(out.textures.size()));
    if (added) out.textures.push_back(m.texture);
    _textureOf[&m] = {m.texture, idIt->second};
    return idIt->second;
}

void FramePlanner::Flatten(FramePlan& out) {
    std::vector<uint32_t> order(_pending.size());
    std::iota(order.begin(), order.end(), 0u);
    // DrawPass is declared in drawing order, so its values compare directly. The stable sort
    // leaves groups of equal pass and overlay in the order their keys first appeared, which keeps
    // the result steady between frames.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        const BatchKey &ka = _pending[a].key, &kb = _pending[b].key;
        if (ka.pass != kb.pass) return ka.pass < kb.pass;
        return ka.overlay < kb.overlay;
    });
    for (uint32_t slot : order) {
        Pending& p = _pending[slot];
        if (p.instances.empty()) continue;
        // The start index is taken before this group's instances are appended; afterwards it would
        // point past them.
        Batch batch{p.key, static_cast<uint32_t>(out.instances.size()),
                    static_cast<uint32_t>(p.instances.size())};
        // Instances within a transparent group go farthest first: depths 2, 7, 4 are written in
        // the order 1, 2, 0.
        if (p.key.pass == DrawPass::Transparent) {
            std::vector<uint32_t> byDepth(p.instances.size());
            std::iota(byDepth.begin(), byDepth.end(), 0u);
            std::stable_sort(byDepth.begin(), byDepth.end(),
                             [&p](uint32_t a, uint32_t b) { return p.depths[a] > p.depths[b]; });
            for (uint32_t i : byDepth) out.instances.push_back(p.instances[i]);
        } else {
            out.instances.insert(out.instances.end(), p.instances.begin(), p.instances.end());
        }
        out.batches.push_back(batch);
    }
}

// ===================================================================================================
// [SECTION] building
// ===================================================================================================

void FramePlanner::Build(const Engine::Camera& camera, const Engine::RenderRegistry& registry,
                         const glm::ivec4& viewport, FramePlan& out) {
    out.instances.clear();
    out.batches.clear();
    out.openings.clear();
    out.shadows.clear();
    out.culled = 0;
    // Texture ids live as long as the planner; the plan lists all of them.
    if (out.textures.size() != _textureIds.size()) {
        // Reached by a plan that this planner has not filled before, such as a new one. Paths are
        // placed by id because the map's own order is arbitrary.
        out.textures.assign(_textureIds.size(), {});
        for (auto& [path, id] : _textureIds) out.textures[id] = path;
    }
    for (auto& p : _pending) {
        p.instances.clear();
        p.depths.clear();
    }

    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.cameraPosition = camera.transform().position();
    out.viewport = viewport;
    out.clearFlags = camera.clearFlags;
    out.background = camera.backgroundColor;
    UseLight(registry, out);

    const Planes planes = FrustumPlanes(out.projection * out.view);
    const glm::vec3 forward = camera.transform().forward();
    for (Engine::Renderer* r : registry.renderers()) {
        // Layer 5 tests bit 32 of the mask. The & 31 keeps the shift within the width of the
        // integer.
        if (!(camera.cullingMask & (1u << (r->gameObject().layer() & 31)))) continue;
        const Engine::Mesh* mesh = r->mesh();
        if (!mesh || r->materials.empty() || mesh->submeshes.empty()) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        const Engine::Bounds wb = mesh->bounds.Transformed(model);
        if (!Visible(planes, wb)) {
            ++out.culled;
            continue;
        }
        // Measured along the view direction from the centre of the bounds, so all materials of one
        // renderer share the same depth.
        const float depth = glm::dot(wb.center - out.cameraPosition, forward);
        const int submeshes = mesh->subMeshCount();
        for (int i = 0; i < static_cast<int>(r->materials.size()); ++i) {
            const Engine::Material* m = r->materials[i].get();
            if (!m) continue;
            BatchKey key;
            // Ground is decided first, so a transparent material on a ground renderer still goes
            // into a ground pass.
            key.pass = r->ground        ? (r->cutByOpenings ? DrawPass::Ground : DrawPass::UncutGround)
                       : m->transparent ? DrawPass::Transparent
                                        : DrawPass::Opaque;
            // With 2 submeshes and 3 materials, the third material has i = 2: overlay is true and
            // submesh is 1, so the last submesh is drawn again over itself.
            key.overlay = i >= submeshes;
            key.mesh = mesh;
            key.submesh = std::min(i, submeshes - 1);
            key.texture = TextureId(*m, out);
            key.unlit = m->unlit;
            key.specular = m->specular;
            InstanceData d{model, ToVec(m->color), m->mainTextureST};
            // Overrides change the instance and not the key, so objects with different colours
            // still share one draw call.
            if (const Engine::MaterialPropertyBlock* block = r->FindPropertyBlock(i)) {
                if (const glm::vec4* c = block->FindVector("_Color")) d.color = *c;
                if (const glm::vec4* st = block->FindVector("_MainTex_ST")) d.textureST = *st;
            }
            Pending& p = _pending[Slot(key)];
            p.instances.push_back(d);
            p.depths.push_back(depth);
        }
        BlobShadow shadow;
        if (r->castShadows && !r->ground && out.shadowStrength > 0 &&
            ShadowOf(wb, out.shadowStrength, shadow))
            out.shadows.push_back(shadow);
    }
    for (Engine::GroundOpening* h : registry.groundOpenings()) {
        if (!(camera.cullingMask & (1u << (h->gameObject().layer() & 31)))) continue;
        const float radius = h->worldRadius();
        if (radius > 0)
            out.openings.push_back({h->transform().position(), radius, h->depth, h->interiorColor});
    }
    Flatten(out);
}

}  // namespace Render
