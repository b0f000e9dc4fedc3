#include "gameplay/GameMeshes.h"

#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/MeshLibrary.h"

namespace KivGF {

namespace {

using Engine::Mesh;
using Engine::MeshBuilder;

constexpr float kPi = 3.14159265f;

// A hexagonal crystal shard standing on its local origin, pointed at the top.
void Shard(MeshBuilder& b, float radius, float height, float tip) {
    const glm::vec3 inside(0, height * 0.5f, 0);
    const glm::vec3 apex(0, height + tip, 0);
    for (int k = 0; k < 6; ++k) {
        const float a0 = kPi / 3 * k, a1 = kPi / 3 * (k + 1);
        const glm::vec3 lo0(radius * std::cos(a0), 0, radius * std::sin(a0));
        const glm::vec3 lo1(radius * std::cos(a1), 0, radius * std::sin(a1));
        const glm::vec3 hi0 = lo0 + glm::vec3(0, height, 0), hi1 = lo1 + glm::vec3(0, height, 0);
        b.FlatQuad(lo0, lo1, hi1, hi0, inside);
        b.FlatTriangle(hi0, hi1, apex, inside);
        b.FlatTriangle(lo0, lo1, glm::vec3(0), inside);
    }
}

// A coin of diameter 1 and thickness 0.1 placed by `m`: a raised rim around a slightly sunken face of
// tone `face` (the vertex colour, which darkens the material's).
void AddCoin(MeshBuilder& b, const glm::mat4& m, float face = 0.9f) {
    b.SetTransform(m);
    const int seg = 24;
    b.Lathe({{0.5f, -0.05f, {1, 0}}, {0.5f, 0.05f, {1, 0}}}, seg);
    for (float side : {1.f, -1.f}) {
        const glm::vec2 bevel = glm::normalize(glm::vec2(-0.02f, 0.03f));
        b.Lathe({{0.5f, 0.05f * side, {0, side}}, {0.43f, 0.05f * side, {0, side}}}, seg);
        b.Lathe({{0.43f, 0.05f * side, {bevel.x, bevel.y * side}},
                 {0.40f, 0.03f * side, {bevel.x, bevel.y * side}}},
                seg);
        b.SetColor(glm::vec4(face, face, face, 1));
        b.Cap(0.40f, 0.03f * side, side, seg);
        b.SetColor(glm::vec4(1));
    }
    b.SetTransform(glm::mat4(1.f));
}

Mesh Coin() {
    MeshBuilder b("Coin");
    AddCoin(b, glm::mat4(1.f));
    return b.Build();
}

Mesh Ingot() {
    MeshBuilder b("Ingot");
    auto bottom = MeshBuilder::BoxCorners({-0.5f, -0.15f, -0.25f}, {0.5f, 0.15f, 0.25f});
    auto top = MeshBuilder::BoxCorners({-0.38f, -0.15f, -0.16f}, {0.38f, 0.15f, 0.16f});
    for (int i = 4; i < 8; ++i) bottom[i] = top[i];  // the top face is the smaller rectangle
    b.Solid(bottom, glm::vec3(0));
    return b.Build();
}

Mesh Gem() {
    // A round cut with eight sides: table, star facets of the crown, girdle and pavilion.
    MeshBuilder b("Gem");
    const glm::vec3 inside(0);
    const float girdle = 0.5f, girdleY = 0.03f, table = 0.28f, tableY = 0.28f, apexY = -0.45f;
    auto at = [](float r, float angle, float y) {
        return glm::vec3(r * std::cos(angle), y, r * std::sin(angle));
    };
    for (int k = 0; k < 8; ++k) {
        const float a0 = kPi / 4 * k, a1 = kPi / 4 * (k + 1), mid = a0 + kPi / 8, next = mid + kPi / 4;
        const glm::vec3 gt0 = at(girdle, a0, girdleY), gt1 = at(girdle, a1, girdleY);
        const glm::vec3 gb0 = at(girdle, a0, -girdleY), gb1 = at(girdle, a1, -girdleY);
        const glm::vec3 t0 = at(table, mid, tableY), t1 = at(table, next, tableY);
        b.FlatTriangle(gt0, gt1, t0, inside);
        b.FlatTriangle(t0, t1, gt1, inside);
        b.FlatTriangle({0, tableY, 0}, t0, t1, {0, 0, 0});
        b.FlatQuad(gb0, gb1, gt1, gt0, inside);
        b.FlatTriangle(gb0, gb1, {0, apexY, 0}, inside);
    }
    return b.Build();
}

Mesh Crystal() {
    MeshBuilder b("Crystal");
    auto place = [&](const glm::vec3& base, float tiltZ, float tiltX) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), base);
        m = glm::rotate(m, glm::radians(tiltZ), glm::vec3(0, 0, 1));
        b.SetTransform(glm::rotate(m, glm::radians(tiltX), glm::vec3(1, 0, 0)));
    };
    place({0, -0.5f, 0}, 0, 0);
    Shard(b, 0.2f, 0.65f, 0.35f);
    place({0.16f, -0.5f, 0.04f}, -28, 0);
    Shard(b, 0.13f, 0.35f, 0.2f);
    place({-0.14f, -0.5f, -0.07f}, 24, -14);
    Shard(b, 0.12f, 0.3f, 0.18f);
    return b.Build();
}

Mesh BanknoteBundle() {
    // Submesh 0: the stack of notes; submesh 1: the paper band round its middle.
    MeshBuilder b("BanknoteBundle");
    b.Solid(MeshBuilder::BoxCorners({-0.45f, -0.09f, -0.21f}, {0.45f, 0.09f, 0.21f}), glm::vec3(0));
    b.BeginSubmesh();
    const auto c = MeshBuilder::BoxCorners({-0.08f, -0.095f, -0.215f}, {0.08f, 0.095f, 0.215f});
    const glm::vec3 inside(0);
    b.FlatQuad(c[0], c[1], c[2], c[3], inside);  // bottom
    b.FlatQuad(c[4], c[5], c[6], c[7], inside);  // top
    b.FlatQuad(c[0], c[1], c[5], c[4], inside);  // -z side
    b.FlatQuad(c[3], c[2], c[6], c[7], inside);  // +z side
    return b.Build();
}

Mesh Arrow() {
    MeshBuilder b("Arrow");
    const float h = 0.1f;
    // Outline on x and z, counter-clockwise seen from above: the shaft, then the head.
    const std::vector<glm::vec2> outline = {{-0.14f, -0.5f}, {0.14f, -0.5f}, {0.14f, 0.05f}, {0.4f, 0.05f},
                                            {0, 0.5f},       {-0.4f, 0.05f}, {-0.14f, 0.05f}};
    for (float y : {0.f, h}) {
        const float inY = h * 0.5f;
        b.FlatQuad({-0.14f, y, -0.5f}, {0.14f, y, -0.5f}, {0.14f, y, 0.05f}, {-0.14f, y, 0.05f},
                   {0, inY, -0.2f});
        b.FlatTriangle({-0.4f, y, 0.05f}, {0.4f, y, 0.05f}, {0, y, 0.5f}, {0, inY, 0.2f});
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const glm::vec2 out = glm::normalize(glm::vec2(q.y - p.y, -(q.x - p.x)));
        const glm::vec2 in = (p + q) * 0.5f - out * 0.01f;
        b.FlatQuad({p.x, 0, p.y}, {q.x, 0, q.y}, {q.x, h, q.y}, {p.x, h, p.y}, {in.x, h * 0.5f, in.y});
    }
    return b.Build();
}

Mesh HalfDisc() {
    // A door of the hole: the half of a flat disc of diameter 1 with x <= 0, 0.06 thick, its underside
    // on y = 0; the straight edge lies along z.
    MeshBuilder b("HalfDisc");
    const int seg = 24;
    const float h = 0.06f;
    auto at = [](float angle, float y) {
        return glm::vec3(-0.5f * std::sin(angle), y, 0.5f * std::cos(angle));
    };
    const glm::vec3 inside(-0.2f, h * 0.5f, 0);
    for (int k = 0; k < seg; ++k) {
        const float a0 = kPi * k / seg, a1 = kPi * (k + 1) / seg;
        b.FlatTriangle({0, h, 0}, at(a0, h), at(a1, h), {0, 0, 0});
        b.FlatTriangle({0, 0, 0}, at(a0, 0), at(a1, 0), {0, h, 0});
        b.FlatQuad(at(a0, 0), at(a1, 0), at(a1, h), at(a0, h), inside);
    }
    b.FlatQuad({0, 0, -0.5f}, {0, 0, 0.5f}, {0, h, 0.5f}, {0, h, -0.5f}, inside);
    return b.Build();
}

Mesh Pearl() {
    MeshBuilder b("Pearl");
    b.Sphere(20, 14);  // kept light: levels show hundreds, a few dozen pixels wide
    return b.Build();
}

// --- the collection kinds' own shapes ---

using Ring = std::vector<glm::vec3>;

// The rings scaled about (cx, cz) by `scale` and lifted to `y`: the steps of a cut stone.
Ring Scaled(const Ring& ring, float scale, float y, float cx = 0, float cz = 0) {
    Ring out;
    for (const glm::vec3& p : ring) out.emplace_back(cx + (p.x - cx) * scale, y, cz + (p.z - cz) * scale);
    return out;
}

// A flat-faced solid through rings of the same number of points, bottom to top, each a scaled copy of
// the first (so every side face is planar); the first and last rings are closed by fans. Every face
// must see `inside` behind it, which holds when the outline is star-shaped around it.
void RingsSolid(MeshBuilder& b, const std::vector<Ring>& rings, const glm::vec3& inside) {
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring &lo = rings[r], &hi = rings[r + 1];
        for (size_t i = 0; i < lo.size(); ++i) {
            const size_t j = (i + 1) % lo.size();
            b.FlatQuad(lo[i], lo[j], hi[j], hi[i], inside);
        }
    }
    for (const Ring* cap : {&rings.front(), &rings.back()}) {
        glm::vec3 centre(0.f);
        for (const glm::vec3& p : *cap) centre += p;
        centre /= static_cast<float>(cap->size());
        for (size_t i = 0; i < cap->size(); ++i)
            b.FlatTriangle(centre, (*cap)[i], (*cap)[(i + 1) % cap->size()], inside);
    }
}

// A rectangle of half sizes hx, hz with its corners cut by `cut`, at height y, counter-clockwise.
Ring Octagon(float hx, float hz, float cut, float y) {
    return {{hx - cut, y, -hz}, {hx, y, -hz + cut}, {hx, y, hz - cut},   {hx - cut, y, hz},
            {-hx + cut, y, hz}, {-hx, y, hz - cut}, {-hx, y, -hz + cut}, {-hx + cut, y, -hz}};
}

Mesh CoinStack() {
    // Four coins, each a little off the one below; 0.4 high, about 1.08 across.
    MeshBuilder b("CoinStack");
    const glm::vec2 offsets[4] = {{0, 0}, {0.04f, -0.03f}, {-0.03f, 0.04f}, {0.02f, 0.02f}};
    for (int i = 0; i < 4; ++i)
        AddCoin(b, glm::translate(glm::mat4(1.f), {offsets[i].x, -0.15f + 0.1f * i, offsets[i].y}), 0.85f);
    return b.Build();
}

Mesh StarCoin() {
    // A coin with a five-pointed star standing proud of each face.
    MeshBuilder b("StarCoin");
    AddCoin(b, glm::mat4(1.f), 0.8f);
    for (float side : {1.f, -1.f}) {
        Ring base;
        for (int k = 0; k < 10; ++k) {
            const float a = kPi / 2 + kPi / 5 * k, r = k % 2 ? 0.13f : 0.31f;
            base.emplace_back(r * std::cos(a), 0.03f * side, r * std::sin(a));
        }
        RingsSolid(b, {base, Scaled(base, 1, 0.058f * side)}, {0, 0.04f * side, 0});
    }
    return b.Build();
}

// One valve of a scallop: a ribbed dish of radius 0.5, concave up (`up` 1) or down (-1), placed by
// `m`. Smooth surfaces, so the winding follows the normals whatever the placement.
void Valve(MeshBuilder& b, const glm::mat4& m, float up) {
    b.SetTransform(m);
    const int seg = 40, rings = 6;
    const float depth = 0.12f, thick = 0.035f;
    auto at = [&](int s, int r, float lift) {
        const float a = 2 * kPi * static_cast<float>(s) / seg, t = static_cast<float>(r) / rings;
        const float rib = 0.018f * std::cos(12 * a) * t;
        return glm::vec3(0.5f * t * std::cos(a), up * (-depth * (1 - t * t) + rib + lift),
                         0.5f * t * std::sin(a));
    };
    auto normal = [&](int s, int r, float facing) {
        const glm::vec3 p = at(s, r, 0);
        const glm::vec3 da = at(s + 1, r, 0) - at(s - 1, r, 0);
        const glm::vec3 dr = r < rings ? at(s, r + 1, 0) - p : p - at(s, r - 1, 0);
        glm::vec3 n = glm::cross(da, dr);
        if (r == 0) n = glm::vec3(0, 1, 0);
        return n.y * facing < 0 ? -n : n;
    };
    for (float face : {1.f, -1.f}) {
        // The inside of the dish is the light one; the outside a shade darker.
        const float tone = face * up > 0 ? 1.f : 0.78f;
        b.SetColor(glm::vec4(tone, tone, tone, 1));
        const float lift = face * up > 0 ? 0 : -thick;
        const uint32_t first = b.Vertex(at(0, 0, lift), glm::vec3(0, face, 0), {0.5f, 0.5f});
        for (int r = 1; r <= rings; ++r)
            for (int s = 0; s < seg; ++s) b.Vertex(at(s, r, lift), normal(s, r, face), {0, 0});
        auto v = [&](int s, int r) { return r == 0 ? first : first + 1 + (r - 1) * seg + (s % seg); };
        for (int s = 0; s < seg; ++s) {
            b.Triangle(v(s, 0), v(s, 1), v(s + 1, 1));
            for (int r = 1; r < rings; ++r) {
                b.Triangle(v(s, r), v(s, r + 1), v(s + 1, r + 1));
                b.Triangle(v(s, r), v(s + 1, r + 1), v(s + 1, r));
            }
        }
    }
    b.SetColor(glm::vec4(0.9f, 0.9f, 0.9f, 1));
    for (int s = 0; s < seg; ++s) {  // the lip between the two faces
        const glm::vec3 p0 = at(s, rings, 0), p1 = at(s + 1, rings, 0);
        const glm::vec3 out0(p0.x, 0, p0.z), out1(p1.x, 0, p1.z);
        const uint32_t a = b.Vertex(p0, out0, {0, 0}), c = b.Vertex(p1, out1, {1, 0});
        const uint32_t d = b.Vertex(p0 - glm::vec3(0, up * thick, 0), out0, {0, 1});
        const uint32_t e = b.Vertex(p1 - glm::vec3(0, up * thick, 0), out1, {1, 1});
        b.Triangle(a, c, e);
        b.Triangle(a, e, d);
    }
    b.SetColor(glm::vec4(1));
    b.SetTransform(glm::mat4(1.f));
}

Mesh Clam() {
    // Submesh 0: an open scallop, its upper valve lifted 50 degrees about the hinge at +z; submesh 1:
    // the pearl in it, 0.42 across. About 1 across and 0.85 high.
    MeshBuilder b("Clam");
    Valve(b, glm::mat4(1.f), 1);
    glm::mat4 lid = glm::translate(glm::mat4(1.f), {0, 0.02f, 0.5f});
    lid = glm::rotate(lid, glm::radians(50.f), glm::vec3(1, 0, 0));
    Valve(b, glm::translate(lid, {0, 0, -0.5f}), -1);
    b.BeginSubmesh();
    b.SetTransform(glm::scale(glm::translate(glm::mat4(1.f), {0, 0.09f, -0.04f}), glm::vec3(0.42f)));
    b.Sphere(18, 12);
    return b.Build();
}

Mesh EmeraldCut() {
    // A step-cut stone, 1 long (x) and 0.7 wide (z), table up: two steps of the crown, the girdle and a
    // pavilion narrowing to a short keel.
    MeshBuilder b("EmeraldCut");
    RingsSolid(b,
               {Octagon(0.2f, 0.05f, 0.03f, -0.3f), Octagon(0.42f, 0.27f, 0.09f, -0.14f),
                Octagon(0.5f, 0.35f, 0.12f, -0.03f), Octagon(0.5f, 0.35f, 0.12f, 0.03f),
                Octagon(0.44f, 0.29f, 0.1f, 0.12f), Octagon(0.35f, 0.2f, 0.075f, 0.2f)},
               glm::vec3(0));
    return b.Build();
}

Mesh Heart() {
    // A heart-shaped stone lying flat, 1 wide, its point towards -z; bevelled on both sides, 0.36 thick.
    MeshBuilder b("Heart");
    Ring outline;
    for (int k = 0; k < 48; ++k) {
        const float t = 2 * kPi * static_cast<float>(k) / 48;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        outline.emplace_back(x / 32, 0, y / 32 + 0.08f);
    }
    const float cz = -0.02f;  // the outline is star-shaped around this point
    RingsSolid(b,
               {Scaled(outline, 0.68f, -0.18f, 0, cz), Scaled(outline, 1, -0.06f, 0, cz),
                Scaled(outline, 1, 0.06f, 0, cz), Scaled(outline, 0.68f, 0.18f, 0, cz)},
               {0, 0, cz});
    return b.Build();
}

Mesh Token() {
    // Submesh 0: a thick coin 1 across standing on its edge, facing -z, with a cut diamond on each face;
    // submesh 1: the stand it rests in. Stands on y = 0, 1.08 high.
    MeshBuilder b("Token");
    glm::mat4 m = glm::translate(glm::mat4(1.f), {0, 0.58f, 0});
    m = glm::rotate(m, glm::radians(90.f), glm::vec3(1, 0, 0));
    m = glm::scale(m, {1, 1.6f, 1});
    AddCoin(b, m, 0.82f);
    b.SetTransform(m);
    for (float side : {1.f, -1.f}) {
        const Ring rhombus = {{0, 0.03f * side, -0.32f},
                              {0.2f, 0.03f * side, 0},
                              {0, 0.03f * side, 0.32f},
                              {-0.2f, 0.03f * side, 0}};
        RingsSolid(b, {rhombus, Scaled(rhombus, 0.45f, 0.075f * side)}, {0, 0, 0});
    }
    b.SetTransform(glm::mat4(1.f));
    b.BeginSubmesh();
    auto stand = MeshBuilder::BoxCorners({-0.32f, 0, -0.17f}, {0.32f, 0.13f, 0.17f});
    const auto top = MeshBuilder::BoxCorners({-0.24f, 0, -0.12f}, {0.24f, 0.13f, 0.12f});
    for (int i = 4; i < 8; ++i) stand[i] = top[i];
    b.Solid(stand, {0, 0.06f, 0});
    return b.Build();
}

// An ingot as the Ingot mesh has it (1 x 0.3 x 0.5, smaller top face), placed at `at`.
void AddIngot(MeshBuilder& b, const glm::vec3& at) {
    auto bottom =
        MeshBuilder::BoxCorners(at + glm::vec3(-0.5f, -0.15f, -0.25f), at + glm::vec3(0.5f, 0.15f, 0.25f));
    const auto top =
        MeshBuilder::BoxCorners(at + glm::vec3(-0.38f, -0.15f, -0.16f), at + glm::vec3(0.38f, 0.15f, 0.16f));
    for (int i = 4; i < 8; ++i) bottom[i] = top[i];  // the top face is the smaller rectangle
    b.Solid(bottom, at);
}

Mesh IngotStack() {
    // Two ingots side by side and a third across their tops: 1 x 0.6 x 1.02.
    MeshBuilder b("IngotStack");
    AddIngot(b, {0, -0.15f, -0.26f});
    AddIngot(b, {0, -0.15f, 0.26f});
    AddIngot(b, {0, 0.15f, 0});
    return b.Build();
}

Mesh CrystalCluster() {
    // Submesh 0: seven shards of different reach and lean; submesh 1: the rock they grow from. About 1
    // across and 1 high, centred.
    MeshBuilder b("CrystalCluster");
    struct ShardAt {
        float x, z, tiltZ, tiltX, radius, height, tip;
    };
    const ShardAt shards[] = {{0, 0, 0, 0, 0.16f, 0.55f, 0.26f},
                              {0.2f, 0.1f, -25, 5, 0.11f, 0.36f, 0.18f},
                              {-0.22f, 0.05f, 28, -8, 0.12f, 0.38f, 0.18f},
                              {0.05f, -0.22f, 6, 30, 0.1f, 0.3f, 0.15f},
                              {-0.05f, 0.24f, -4, -28, 0.1f, 0.32f, 0.16f},
                              {0.28f, -0.15f, -35, 20, 0.08f, 0.22f, 0.12f},
                              {-0.27f, -0.18f, 32, 22, 0.08f, 0.25f, 0.12f}};
    for (const ShardAt& s : shards) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), {s.x, -0.34f, s.z});
        m = glm::rotate(m, glm::radians(s.tiltZ), glm::vec3(0, 0, 1));
        b.SetTransform(glm::rotate(m, glm::radians(s.tiltX), glm::vec3(1, 0, 0)));
        Shard(b, s.radius, s.height, s.tip);
    }
    b.SetTransform(glm::mat4(1.f));
    b.BeginSubmesh();
    RingsSolid(b,
               {Octagon(0.36f, 0.3f, 0.12f, -0.5f), Octagon(0.46f, 0.4f, 0.16f, -0.42f),
                Octagon(0.38f, 0.33f, 0.13f, -0.3f)},
               {0, -0.4f, 0});
    return b.Build();
}

Mesh Chest() {
    // Submesh 0: the wooden box and its rounded lid, 1 wide (x), 0.64 deep, 0.76 high, centred;
    // submesh 1: the metal bands and the lock on its front (-z).
    MeshBuilder b("Chest");
    const float lo = -0.38f, seam = 0.12f, depth = 0.32f, rise = 0.8f;
    b.Solid(MeshBuilder::BoxCorners({-0.5f, lo, -depth}, {0.5f, seam, depth}), {0, -0.1f, 0});
    // The lid: half a cylinder along x, flattened to `rise` of its radius.
    auto lidAt = [&](float x, float theta, float grow) {
        return glm::vec3(x, seam + (depth + grow) * rise * std::sin(theta), (depth + grow) * std::cos(theta));
    };
    auto lid = [&](float x0, float x1, float grow) {
        const int seg = 12;
        for (int k = 0; k < seg; ++k) {
            const float t0 = kPi * k / seg, t1 = kPi * (k + 1) / seg;
            const glm::vec3 n0(0, std::sin(t0) / rise, std::cos(t0)),
                n1(0, std::sin(t1) / rise, std::cos(t1));
            const uint32_t a = b.Vertex(lidAt(x0, t0, grow), n0, {0, 0}),
                           c = b.Vertex(lidAt(x1, t0, grow), n0, {1, 0});
            const uint32_t d = b.Vertex(lidAt(x0, t1, grow), n1, {0, 1}),
                           e = b.Vertex(lidAt(x1, t1, grow), n1, {1, 1});
            b.Triangle(a, c, e);
            b.Triangle(a, e, d);
            for (float x : {x0, x1})
                b.FlatTriangle({x, seam, 0}, lidAt(x, t0, grow), lidAt(x, t1, grow),
                               {(x0 + x1) / 2, seam + 0.05f, 0});
        }
    };
    lid(-0.5f, 0.5f, 0);
    b.BeginSubmesh();
    for (float x : {-0.32f, 0.32f}) {
        b.Solid(MeshBuilder::BoxCorners({x - 0.05f, lo - 0.005f, -depth - 0.015f},
                                        {x + 0.05f, seam, depth + 0.015f}),
                {x, -0.1f, 0});
        lid(x - 0.05f, x + 0.05f, 0.015f);
    }
    b.Solid(MeshBuilder::BoxCorners({-0.5f - 0.01f, seam - 0.03f, -depth - 0.01f},
                                    {0.5f + 0.01f, seam + 0.01f, depth + 0.01f}),
            {0, seam, 0});
    b.Solid(MeshBuilder::BoxCorners({-0.07f, seam - 0.14f, -depth - 0.04f},
                                    {0.07f, seam + 0.04f, -depth + 0.01f}),
            {0, seam - 0.05f, -depth});
    return b.Build();
}

Mesh Hopper() {
    // An open funnel, 1 across at the top (y = 0.5) and 0.3 at the bottom (y = -0.5), dark inside.
    MeshBuilder b("Hopper");
    const int seg = 28;
    b.Lathe({{0.15f, -0.5f, {1, -0.35f}}, {0.5f, 0.5f, {1, -0.35f}}}, seg);
    b.Lathe({{0.46f, 0.5f, {0, 1}}, {0.5f, 0.5f, {0, 1}}}, seg);
    b.SetColor(glm::vec4(0.45f, 0.45f, 0.5f, 1));
    b.Lathe({{0.46f, 0.5f, {-1, 0.35f}}, {0.12f, -0.46f, {-1, 0.35f}}}, seg);
    b.SetColor(glm::vec4(0.12f, 0.12f, 0.16f, 1));
    b.Cap(0.13f, -0.44f, 1, seg);
    b.SetColor(glm::vec4(1));
    return b.Build();
}

}  // namespace

const bool GameMeshes::Registered = [] {
    bool ok = true;
    for (auto [name, build] : {std::pair{"Coin", &Coin},
                               {"Ingot", &Ingot},
                               {"Gem", &Gem},
                               {"Pearl", &Pearl},
                               {"Crystal", &Crystal},
                               {"BanknoteBundle", &BanknoteBundle},
                               {"Arrow", &Arrow},
                               {"CoinStack", &CoinStack},
                               {"StarCoin", &StarCoin},
                               {"Clam", &Clam},
                               {"EmeraldCut", &EmeraldCut},
                               {"Heart", &Heart},
                               {"Token", &Token},
                               {"IngotStack", &IngotStack},
                               {"CrystalCluster", &CrystalCluster},
                               {"Chest", &Chest},
                               {"Hopper", &Hopper},
                               {"HalfDisc", &HalfDisc}})
        ok = Engine::MeshLibrary::Register(name, build) && ok;
    return ok;
}();

}  // namespace KivGF
