/*
 * Turns one group of a level recipe into the coordinates of its items. Spots looks for the layout
 * keys in a fixed order and hands the object under the first one found to its helper, which reads
 * the numbers through RecipeFields and computes the places. The string w is the dotted path to
 * that object and goes along so that errors can say where they arose. Only Scatter asks the free
 * callback; the others place items purely by formula. Only Pile sets y, and nothing is kept
 * between calls.
 */
#include "tools/levelauthor/GroupLayout.h"

#include <cmath>
#include <random>

#include "tools/levelauthor/RecipeFields.h"

namespace Tools {

namespace {

using Json = nlohmann::ordered_json;
using F = RecipeFields;

constexpr double kPi = 3.14159265358979;
// Metres kept free between two neighbours that a layout packs. Resting bodies closer than their
// collision margins (0.04 m each) touch, and touching ones keep each other awake.
constexpr double kGap = 0.3;

// "at" is the first corner, not the centre: at (1, 2), step (2, 3), 3 cols and 2 rows give x 1, 3,
// 5 on z 2, then the same on z 5.
std::vector<Spot> Grid(const Json& g, const std::string& w) {
    const auto [x0, z0] = F::Pair(g, "at", w);
    const auto [dx, dz] = F::Pair(g, "step", w);
    const int cols = F::Count(g, "cols", w), rows = F::Count(g, "rows", w);
    // Widened before the multiplication, so two large counts cannot overflow an int ahead of the
    // limit check.
    F::Within(int64_t(cols) * rows, w);
    std::vector<Spot> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) out.push_back({x0 + c * dx, z0 + r * dz});
    return out;
}

std::vector<Spot> Line(const Json& g, const std::string& w) {
    const auto [x0, z0] = F::Pair(g, "from", w);
    const auto [x1, z1] = F::Pair(g, "to", w);
    const int n = F::Count(g, "count", w);
    std::vector<Spot> out;
    for (int i = 0; i < n; ++i) {
        // Both ends get an item: 5 from x 0 to 10 stand at 0, 2.5, 5, 7.5, 10. A single item goes
        // to the middle, which also avoids dividing by zero.
        const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
        out.push_back({x0 + (x1 - x0) * t, z0 + (z1 - z0) * t});
    }
    return out;
}

std::vector<Spot> Ring(const Json& g, const std::string& w) {
    const auto [cx, cz] = F::Pair(g, "at", w);
    const double radius = F::Need(g, "radius", w);
    const int n = F::Count(g, "count", w);
    // Either key alone makes an arc; the other end then takes its default. With "to" 90, 4 items
    // stand at 0, 30, 60 and 90 degrees; without both keys they stand at 0, 90, 180 and 270.
    const bool arc = g.contains("from") || g.contains("to");
    const double from = F::Num(g, "from", w, 0), to = F::Num(g, "to", w, 360);
    std::vector<Spot> out;
    for (int i = 0; i < n; ++i) {
        // A closed ring spaces n items round the whole circle; an arc puts its first and last at its ends.
        const double t = arc ? (n == 1 ? 0.5 : static_cast<double>(i) / (n - 1)) : static_cast<double>(i) / n;
        const double a = (from + (to - from) * t) * kPi / 180;
        out.push_back({cx + radius * std::cos(a), cz + radius * std::sin(a)});
    }
    return out;
}

std::vector<Spot> Disc(const Json& g, const std::string& w) {
    const auto [cx, cz] = F::Pair(g, "at", w);
    const double radius = F::Need(g, "radius", w);
    const int n = F::Count(g, "count", w);
    const double golden = kPi * (3 - std::sqrt(5.0));  // the sunflower's angle: no two rows line up
    std::vector<Spot> out;
    for (int i = 0; i < n; ++i) {
        // The square root gives each item the same area, so the rim is as dense as the middle. The
        // half keeps the first item off the centre and the last inside the rim: 4 items in radius
        // 2 lie at about 0.71, 1.22, 1.58 and 1.87.
        const double r = radius * std::sqrt((i + 0.5) / n), a = i * golden;
        out.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
    }
    return out;
}

std::vector<Spot> Spiral(const Json& g, const std::string& w) {
    const auto [cx, cz] = F::Pair(g, "at", w);
    const double radius = F::Need(g, "radius", w), turns = F::Need(g, "turns", w);
    const double inner = F::Num(g, "inner", w, 0);
    const int n = F::Count(g, "count", w);
    // The total angle is a divisor below, so it must not be zero; the next check keeps b positive,
    // so the curve always winds outwards.
    if (turns <= 0) F::Fail(w + ".turns: expected more than 0");
    if (inner < 0 || inner >= radius) F::Fail(w + ".inner: expected from 0 to less than the radius");
    // r = inner + b * angle; the items are spaced evenly by length along the curve, walked in small steps.
    const double end = 2 * kPi * turns, b = (radius - inner) / end, step = end / 4000;
    auto r = [&](double a) { return inner + b * a; };
    // length[k] is the distance along the curve up to angle k * step, so an index converts
    // straight back to an angle. The 1e-9 in the loop keeps accumulated rounding from dropping the
    // last step.
    std::vector<double> length{0};
    for (double a = step; a <= end + 1e-9; a += step)
        length.push_back(length.back() + std::sqrt(b * b + r(a) * r(a)) * step);
    std::vector<Spot> out;
    size_t k = 0;
    for (int i = 0; i < n; ++i) {
        // The wanted length grows with i, so k only moves forward and one walk serves all items. A
        // single item goes to the outer end.
        const double want = n == 1 ? length.back() : length.back() * i / (n - 1);
        while (k + 1 < length.size() && length[k] < want) ++k;
        const double a = static_cast<double>(k) * step;
        out.push_back({cx + r(a) * std::cos(a), cz + r(a) * std::sin(a)});
    }
    return out;
}

std::vector<Spot> Scatter(const Json& g, const std::string& w, const CollectionKind& kind,
                          const GroupLayout::Free& free) {
    const auto [cx, cz] = F::Pair(g, "at", w);
    const int n = F::Count(g, "count", w);
    const bool box = g.contains("size");
    double hw = 0, hd = 0, outer = 0, inner = 0;
    if (box) {
        const auto [sw, sd] = F::Pair(g, "size", w);
        hw = sw / 2, hd = sd / 2;
    } else {
        outer = F::Need(g, "radius", w);
        inner = F::Num(g, "inner", w, 0);
    }
    // The standard engine gives the same numbers everywhere; the distributions would not.
    std::mt19937 rng(static_cast<uint32_t>(F::Num(g, "seed", w, 1)));
    // The top 24 bits of a draw over 2^24: from 0 up to but not including 1, and exact in a
    // double.
    auto unit = [&] { return static_cast<double>(rng() >> 8) / 16777216.0; };
    std::vector<Spot> out;
    const double apart = 2 * kind.footprint + kGap;
    // The tries are shared by the whole group, 400 per item, so a crowded area ends in the error
    // below instead of an endless loop.
    for (int tries = 0; static_cast<int>(out.size()) < n && tries < n * 400; ++tries) {
        Spot s;
        if (box) {
            // Braces evaluate left to right, so x always takes the first draw and z the second;
            // the same seed depends on that order.
            s = {cx + (unit() * 2 - 1) * hw, cz + (unit() * 2 - 1) * hd};
        } else {
            // Draws the squared radius evenly, which spreads items evenly by area: inner 1, outer
            // 3 and a draw of 0.5 give sqrt(1 + 0.5 * 8), about 2.24.
            const double r = std::sqrt(inner * inner + unit() * (outer * outer - inner * inner)),
                         a = unit() * 2 * kPi;
            s = {cx + r * std::cos(a), cz + r * std::sin(a)};
        }
        // The places chosen so far in this call are compared by distance, in addition to what free
        // answers.
        bool ok = free(s.x, s.z, 0);
        for (const Spot& o : out) ok = ok && std::hypot(o.x - s.x, o.z - s.z) >= apart;
        if (ok) out.push_back(s);
    }
    if (static_cast<int>(out.size()) < n)
        F::Fail(w + ": room for only " + std::to_string(out.size()) + " of " + std::to_string(n) + " " +
                kind.name);
    return out;
}

std::vector<Spot> Pile(const Json& g, const std::string& w, const CollectionKind& kind) {
    const auto [cx, cz] = F::Pair(g, "at", w);
    const int rings = F::Count(g, "rings", w);
    const int layers = g.contains("layers") ? F::Count(g, "layers", w) : 1;
    // Each layer has one ring fewer than the one below, so with rings + 1 layers the top is a
    // single item.
    if (layers > rings + 1) F::Fail(w + ".layers: at most rings + 1");
    int64_t items = 0;  // a hexagon of n rings holds 3n(n + 1) + 1
    // 2 rings and 2 layers make 19 + 7 = 26 items, counted before any place is made.
    for (int k = 0; k < layers; ++k) items += 3 * int64_t(rings - k) * (rings - k + 1) + 1;
    F::Within(items, w);
    const double s = 2 * kind.footprint + kGap, layer = kind.height + 0.01;
    std::vector<Spot> out;
    // Layer k is a hexagon of rings - k rings; every other layer is shifted into the hollows between
    // three items below, on which it rests.
    for (int k = 0; k < layers; ++k) {
        const int n = rings - k;
        // The offset is the centre of the triangle formed by three neighbours s apart; even layers
        // return to the position of the first.
        const double ox = k % 2 ? s / 2 : 0, oz = k % 2 ? s * std::sqrt(3.0) / 6 : 0;
        for (int r = -n; r <= n; ++r)
            for (int q = -n; q <= n; ++q) {
                // q and r run along two axes 60 degrees apart, which alone would give a rhombus;
                // this cuts it to a hexagon. For n = 1 it drops 2 of 9 pairs and leaves 7.
                if (std::abs(q + r) > n) continue;
                out.push_back({cx + ox + s * (q + r / 2.0), cz + oz + s * r * std::sqrt(3.0) / 2, k * layer});
            }
    }
    return out;
}

}  // namespace

std::vector<Spot> GroupLayout::Spots(const Json& group, const std::string& where, const CollectionKind& kind,
                                     const Free& free) {
    // Null means the key is absent and the next layout is tried; a key that holds something other
    // than an object is an error, not a miss.
    auto in = [&](const char* key) -> const Json* {
        auto it = group.find(key);
        if (it == group.end()) return nullptr;
        if (!it->is_object()) F::Fail(where + "." + key + ": expected an object");
        return &*it;
    };
    const std::string w = where + ".";
    // The first match wins, so a group with both "grid" and "ring" is laid out as a grid.
    if (const Json* g = in("grid")) return Grid(*g, w + "grid");
    if (const Json* g = in("line")) return Line(*g, w + "line");
    if (const Json* g = in("ring")) return Ring(*g, w + "ring");
    if (const Json* g = in("disc")) return Disc(*g, w + "disc");
    if (const Json* g = in("spiral")) return Spiral(*g, w + "spiral");
    if (const Json* g = in("scatter")) return Scatter(*g, w + "scatter", kind, free);
    if (const Json* g = in("pile")) return Pile(*g, w + "pile", kind);
    F::Fail(where +
            ": a group needs a \"grid\", \"line\", \"ring\", \"disc\", \"spiral\", \"scatter\" or \"pile\"");
}

}  // namespace Tools
