/*
 * Generates the geometry of the built-in meshes in code and looks them up by enum value or by
 * name. Each shape function fills a MeshBuilder, either with flat faces or with profiles turned
 * around the y axis, and returns the finished mesh. BuildAll collects them in enum order, and Get
 * runs it once, on the first request. The names are entered in the enum's name list earlier,
 * during static initialisation. The enum, kNames and BuildAll must keep the same order, since one
 * index serves them all.
 */
#include "platform/engine/PrimitiveMesh.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshBuilder.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265f;
using P = MeshBuilder::ProfilePoint;

// Indexed by the enum value. The array is sized by Count, so a new type without a name here would
// leave a null entry at the end.
constexpr std::array<const char*, static_cast<size_t>(PrimitiveType::Count)> kNames = {
    "Cube",  "Sphere", "Cylinder", "Cone", "Capsule", "Disc",    "Ring",           "Quad",
    "Plane", "Coin",   "Ingot",    "Gem",  "Pearl",   "Crystal", "BanknoteBundle", "Arrow"};

// ===================================================================================================
// [SECTION] helpers
// ===================================================================================================

// Corners of an axis-aligned box, the four at -y first, each four in order around y.
std::array<glm::vec3, 8> BoxCorners(const glm::vec3& lo, const glm::vec3& hi) {
    return {glm::vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
            glm::vec3{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
}

// A solid between two rectangles (bottom corners 0..3, top 4..7, as BoxCorners gives them).
void Frustum(MeshBuilder& b, const std::array<glm::vec3, 8>& c, const glm::vec3& inside) {
    // Bottom and top list their corners in the same turning order, so the winding does not tell
    // which way a face looks; the inside point does, and faces look away from it.
    b.FlatQuad(c[0], c[1], c[2], c[3], inside);
    b.FlatQuad(c[4], c[5], c[6], c[7], inside);
    for (int i = 0; i < 4; ++i) {
        // Wraps round at the last side: i = 3 joins corners 3 and 0 with 4 and 7 above them.
        const int j = (i + 1) % 4;
        b.FlatQuad(c[i], c[j], c[4 + j], c[4 + i], inside);
    }
}

void AddSphere(MeshBuilder& b, int segments, int rings) {
    std::vector<P> profile;
    // Runs from the lower pole to the upper one, which takes rings + 1 points: 16 rings give 17
    // points, 11.25 degrees apart.
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(k) / rings;
        // The radius at the poles is set to exactly 0, because the cosine of a rounded pi / 2 is
        // not quite 0 and would leave a pinhole.
        const float r = (k == 0 || k == rings) ? 0.f : 0.5f * std::cos(phi);
        profile.push_back({r, 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    b.Lathe(profile, segments);
}

// A flat disc, as a profile from the axis out to the rim. Both normals point straight along y:
// facing is 1 for a disc seen from above, -1 for one seen from below.
void Cap(MeshBuilder& b, float radius, float y, float facing, int segments) {
    b.Lathe({{0, y, {0, facing}}, {radius, y, {0, facing}}}, segments);
}

// A hexagonal crystal shard standing on its local origin, pointed at the top.
void Shard(MeshBuilder& b, float radius, float height, float tip) {
    const glm::vec3 inside(0, height * 0.5f, 0);
    const glm::vec3 apex(0, height + tip, 0);
    // Each turn adds one 60 degree sector: a side wall, a facet of the tip and a wedge of the
    // base.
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

// ===================================================================================================
// [SECTION] plain shapes
// ===================================================================================================

Mesh Cube() {
    MeshBuilder b("Cube");
    Frustum(b, BoxCorners(glm::vec3(-0.5f), glm::vec3(0.5f)), glm::vec3(0));
    return b.Build();
}

Mesh Sphere(const char* name, int segments, int rings) {
    MeshBuilder b(name);
    AddSphere(b, segments, rings);
    return b.Build();
}

Mesh Cylinder() {
    MeshBuilder b("Cylinder");
    // The wall has horizontal normals and the caps bring vertical ones of their own, so the
    // shading breaks sharply at the edge instead of rounding it.
    b.Lathe({{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, 32);
    Cap(b, 0.5f, 1, 1, 32);
    Cap(b, 0.5f, -1, -1, 32);
    return b.Build();
}

Mesh Cone() {
    MeshBuilder b("Cone");
    // The side runs along (-0.5, 1) in radius and y, and (1, 0.5) is perpendicular to that: -0.5 +
    // 0.5 = 0.
    const glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));  // height 1 over radius 0.5
    b.Lathe({{0.5f, -0.5f, n}, {0, 0.5f, n}}, 32);
    Cap(b, 0.5f, -0.5f, -1, 32);
    return b.Build();
}

Mesh Capsule() {
    MeshBuilder b("Capsule");
    std::vector<P> profile;
    const int quarter = 8;
    for (int k = 0; k <= quarter; ++k) {  // lower half sphere, pole to equator
        const float phi = -kPi / 2 + kPi / 2 * static_cast<float>(k) / quarter;
        profile.push_back({k == 0 ? 0.f : 0.5f * std::cos(phi),
                           -0.5f + 0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)}});
    }
    // The equator comes twice, at y = -0.5 and y = 0.5, both times with radius 0.5 and a level
    // normal. The stretch between these two points is the straight wall.
    for (int k = 0; k <= quarter; ++k) {  // upper half sphere, equator to pole
        const float phi = kPi / 2 * static_cast<float>(k) / quarter;
        profile.push_back({k == quarter ? 0.f : 0.5f * std::cos(phi),
                           0.5f + 0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)}});
    }
    b.Lathe(profile, 24);
    return b.Build();
}

Mesh Disc() {
    MeshBuilder b("Disc");
    Cap(b, 0.5f, 0, 1, 48);
    return b.Build();
}

Mesh Ring() {
    // A half-round rim: a tube of radius 0.03 around a circle of radius 0.47, cut at the ground.
    MeshBuilder b("Ring");
    std::vector<P> profile;
    // Goes from the inner foot over the crest to the outer foot: radius 0.44 at y = 0, 0.47 at y =
    // 0.03, then 0.50 at y = 0. The normals point away from the tube's centre.
    for (int k = 0; k <= 8; ++k) {
        const float t = kPi * static_cast<float>(k) / 8;
        profile.push_back({0.47f - 0.03f * std::cos(t), 0.03f * std::sin(t), {-std::cos(t), std::sin(t)}});
    }
    b.Lathe(profile, 64);
    return b.Build();
}

Mesh Quad() {
    MeshBuilder b("Quad");
    // The inside point lies at z = 1, behind the quad, which makes it face -z.
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
    return b.Build();
}

Mesh Plane() {
    MeshBuilder b("Plane");
    // The inside point lies below, which makes the plane face up.
    b.FlatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
    return b.Build();
}

// ===================================================================================================
// [SECTION] the game's shapes
// ===================================================================================================

Mesh Coin() {
    // A raised rim around a slightly sunken, slightly darker face on both sides.
    MeshBuilder b("Coin");
    const int seg = 24;
    b.Lathe({{0.5f, -0.05f, {1, 0}}, {0.5f, 0.05f, {1, 0}}}, seg);
    for (float side : {1.f, -1.f}) {
        // Perpendicular to the slope from the rim (0.43, 0.05) down to the face (0.40, 0.03), and
        // leaning towards the axis. The y part is mirrored by side below.
        const glm::vec2 bevel = glm::normalize(glm::vec2(-0.02f, 0.03f));
        b.Lathe({{0.5f, 0.05f * side, {0, side}}, {0.43f, 0.05f * side, {0, side}}}, seg);
        b.Lathe({{0.43f, 0.05f * side, {bevel.x, bevel.y * side}},
                 {0.40f, 0.03f * side, {bevel.x, bevel.y * side}}},
                seg);
        b.SetColor(glm::vec4(0.9f, 0.9f, 0.9f, 1));
        Cap(b, 0.40f, 0.03f * side, side, seg);
        // Back to white, or the rim on the other side would be darkened as well.
        b.SetColor(glm::vec4(1));
    }
    return b.Build();
}

Mesh Ingot() {
    MeshBuilder b("Ingot");
    // Starts as a full box. Both boxes have the same heights, so swapping in the four upper
    // corners only slopes the sides.
    auto bottom = BoxCorners({-0.5f, -0.15f, -0.25f}, {0.5f, 0.15f, 0.25f});
    auto top = BoxCorners({-0.38f, -0.15f, -0.16f}, {0.38f, 0.15f, 0.16f});
    for (int i = 4; i < 8; ++i) bottom[i] = top[i];  // the top face is the smaller rectangle
    Frustum(b, bottom, glm::vec3(0));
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
    // One 45 degree sector a turn. The table's corners sit half a step from the girdle's: for k =
    // 0 the girdle corners are at 0 and 45 degrees, the table corners at 22.5 and 67.5.
    for (int k = 0; k < 8; ++k) {
        const float a0 = kPi / 4 * k, a1 = kPi / 4 * (k + 1), mid = a0 + kPi / 8, next = mid + kPi / 4;
        const glm::vec3 gt0 = at(girdle, a0, girdleY), gt1 = at(girdle, a1, girdleY);
        const glm::vec3 gb0 = at(girdle, a0, -girdleY), gb1 = at(girdle, a1, -girdleY);
        const glm::vec3 t0 = at(table, mid, tableY), t1 = at(table, next, tableY);
        b.FlatTriangle(gt0, gt1, t0, inside);
        // Fills the gap between this crown facet and the next, which meet at girdle corner gt1.
        b.FlatTriangle(t0, t1, gt1, inside);
        b.FlatTriangle({0, tableY, 0}, t0, t1, {0, 0, 0});
        b.FlatQuad(gb0, gb1, gt1, gt0, inside);
        b.FlatTriangle(gb0, gb1, {0, apexY, 0}, inside);
    }
    return b.Build();
}

Mesh Crystal() {
    MeshBuilder b("Crystal");
    // The rotations are multiplied on after the translation, so a shard tilts about its own foot,
    // x first and then z, and is moved to its base last. The tilts used below lean the side shards
    // away from the middle one.
    auto place = [&](const glm::vec3& base, float tiltZ, float tiltX) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), base);
        m = glm::rotate(m, glm::radians(tiltZ), glm::vec3(0, 0, 1));
        b.SetTransform(glm::rotate(m, glm::radians(tiltX), glm::vec3(1, 0, 0)));
    };
    place({0, -0.5f, 0}, 0, 0);
    // 0.65 + 0.35 = 1, so the tip reaches y = 0.5 from a foot at -0.5.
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
    Frustum(b, BoxCorners({-0.45f, -0.09f, -0.21f}, {0.45f, 0.09f, 0.21f}), glm::vec3(0));
    b.BeginSubmesh();
    // Stands 0.005 proud of the notes in y and z, so that the two surfaces do not coincide and
    // flicker. The x ends are left out, as they lie within the stack but for that thin edge.
    const auto c = BoxCorners({-0.08f, -0.095f, -0.215f}, {0.08f, 0.095f, 0.215f});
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
    // The outline is concave where the head meets the shaft, so the lower and upper faces are each
    // put together from a rectangle and a triangle.
    for (float y : {0.f, h}) {
        const float inY = h * 0.5f;
        b.FlatQuad({-0.14f, y, -0.5f}, {0.14f, y, -0.5f}, {0.14f, y, 0.05f}, {-0.14f, y, 0.05f},
                   {0, inY, -0.2f});
        b.FlatTriangle({-0.4f, y, 0.05f}, {0.4f, y, 0.05f}, {0, y, 0.5f}, {0, inY, 0.2f});
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const glm::vec2 out = glm::normalize(glm::vec2(q.y - p.y, -(q.x - p.x)));
        // Each wall gets an inside point just behind its own middle. One shared centre would not
        // do: the head's back edges at z = 0.05 face -z, and a centre at z = 0 would lie on their
        // outer side.
        const glm::vec2 in = (p + q) * 0.5f - out * 0.01f;
        b.FlatQuad({p.x, 0, p.y}, {q.x, 0, q.y}, {q.x, h, q.y}, {p.x, h, p.y}, {in.x, h * 0.5f, in.y});
    }
    return b.Build();
}

std::array<Mesh, static_cast<size_t>(PrimitiveType::Count)> BuildAll() {
    // In the order of PrimitiveType, because Get indexes the result by the enum value.
    return {Cube(),
            Sphere("Sphere", 24, 16),
            Cylinder(),
            Cone(),
            Capsule(),
            Disc(),
            Ring(),
            Quad(),
            Plane(),
            Coin(),
            Ingot(),
            Gem(),
            Sphere("Pearl", 20, 14),  // kept light: levels show hundreds, a few dozen pixels wide
            Crystal(),
            BanknoteBundle(),
            Arrow()};
}

// The bool exists to run this while statics are initialised, so the names are listed for whatever
// reads a PrimitiveType by name. kNames is constexpr and therefore ready by then.
const bool kTypeNames = [] {
    for (size_t i = 0; i < kNames.size(); ++i)
        EnumNames<PrimitiveType>::List().emplace_back(kNames[i], static_cast<PrimitiveType>(i));
    return true;
}();

}  // namespace

const Mesh& PrimitiveMesh::Get(PrimitiveType type) {
    static const auto all = BuildAll();
    const size_t i = static_cast<size_t>(type);
    // A value out of range, Count included, gives the cube.
    return all[i < all.size() ? i : 0];
}

// A value out of range gives an empty name here, not the cube's.
std::string_view PrimitiveMesh::Name(PrimitiveType type) {
    const size_t i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "";
}

// The match is exact and case-sensitive: "Coin" is found, while "coin" and "Count" give nullopt.
std::optional<PrimitiveType> PrimitiveMesh::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

}  // namespace Engine
