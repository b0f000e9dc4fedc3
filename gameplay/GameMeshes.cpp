#include "gameplay/GameMeshes.h"

#include <cmath>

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

Mesh Coin() {
    // A raised rim around a slightly sunken, slightly darker face on both sides.
    MeshBuilder b("Coin");
    const int seg = 24;
    b.Lathe({{0.5f, -0.05f, {1, 0}}, {0.5f, 0.05f, {1, 0}}}, seg);
    for (float side : {1.f, -1.f}) {
        const glm::vec2 bevel = glm::normalize(glm::vec2(-0.02f, 0.03f));
        b.Lathe({{0.5f, 0.05f * side, {0, side}}, {0.43f, 0.05f * side, {0, side}}}, seg);
        b.Lathe({{0.43f, 0.05f * side, {bevel.x, bevel.y * side}},
                 {0.40f, 0.03f * side, {bevel.x, bevel.y * side}}},
                seg);
        b.SetColor(glm::vec4(0.9f, 0.9f, 0.9f, 1));
        b.Cap(0.40f, 0.03f * side, side, seg);
        b.SetColor(glm::vec4(1));
    }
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
                               {"HalfDisc", &HalfDisc}})
        ok = Engine::MeshLibrary::Register(name, build) && ok;
    return ok;
}();

}  // namespace KivGF
