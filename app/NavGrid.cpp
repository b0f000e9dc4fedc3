/*
 * Marks the cells a ball cannot stand on, then finds shortest ways over the others. Build must
 * come first and replaces the whole grid. Search floods outward from the start until its test
 * accepts a cell, walks the parents back and passes the cells to Smooth, which uses Clear to drop
 * needless corners; PathTo is a Search for one cell. Searches are const but write to shared
 * scratch arrays, so two must not run at once on one grid, nor may `accept` start another.
 */
#include "app/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace {

// Search costs are in cells, not metres: a straight step costs 1 and a diagonal one the square
// root of 2.
constexpr float kDiagonal = 1.41421356f;

}  // namespace

void NavGrid::Build(const std::vector<ColliderFootprint>& obstacles, glm::vec2 min, glm::vec2 max, Body body,
                    float margin) {
    _min = min;
    // At least one cell each way, so Empty is true only before the first Build. A width of 10.2 m
    // gives 20.4, rounded up to 21 cells.
    _w = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / kCell)));
    _h = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / kCell)));
    _blocked.assign(static_cast<size_t>(_w) * _h, 0);
    _cost.assign(_blocked.size(), 0.f);
    _parent.assign(_blocked.size(), -1);
    _stamp.assign(_blocked.size(), 0);
    _search = 0;
    const float low = body.centreY - body.radius, high = body.centreY + body.radius;
    for (const ColliderFootprint& f : obstacles) {
        if (f.outline.empty() || f.top < low || f.bottom > high) continue;
        // The ball reaches less far over something below or above its centre.
        const float dy = std::abs(body.centreY - std::clamp(body.centreY, f.bottom, f.top));
        // For a centre at 1.1, a radius of 1 and a kerb from 0 to 0.3, dy is 0.8 and the reach is
        // sqrt(1 - 0.64) = 0.6 m plus the margin.
        const float reach = std::sqrt(std::max(0.f, body.radius * body.radius - dy * dy)) + margin;
        glm::vec2 lo = f.outline.front(), hi = lo;
        for (const glm::vec2& p : f.outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
        // The outline's box, widened by the reach, only limits which cells are tested; DistanceTo
        // decides.
        const int x0 = std::max(0, static_cast<int>((lo.x - reach - _min.x) / kCell));
        const int x1 = std::min(_w - 1, static_cast<int>((hi.x + reach - _min.x) / kCell));
        const int z0 = std::max(0, static_cast<int>((lo.y - reach - _min.y) / kCell));
        const int z1 = std::min(_h - 1, static_cast<int>((hi.y + reach - _min.y) / kCell));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const int c = z * _w + x;
                if (!_blocked[c] && f.DistanceTo(CentreOf(c)) < reach) _blocked[c] = 1;
            }
    }
}

int NavGrid::CellOf(glm::vec2 p) const {
    // Floor, not a plain cast: 0.2 m before the edge is -0.4 cells, which a cast would turn into
    // cell 0, inside the grid.
    const int x = static_cast<int>(std::floor((p.x - _min.x) / kCell));
    const int z = static_cast<int>(std::floor((p.y - _min.y) / kCell));
    return x < 0 || z < 0 || x >= _w || z >= _h ? -1 : z * _w + x;
}

glm::vec2 NavGrid::CentreOf(int cell) const {
    return _min +
           glm::vec2(static_cast<float>(cell % _w) + 0.5f, static_cast<float>(cell / _w) + 0.5f) * kCell;
}

bool NavGrid::Blocked(glm::vec2 p) const {
    const int c = CellOf(p);
    // Outside the grid counts as blocked, which keeps Clear and NearestFree from accepting a point
    // beyond the edge.
    return c < 0 || _blocked[c];
}

bool NavGrid::NearestFree(glm::vec2 p, float within, glm::vec2& out) const {
    if (!Blocked(p)) {
        out = p;
        return true;
    }
    const int rings = static_cast<int>(std::ceil(within / kCell));
    // Worked out without CellOf, whose -1 would lose the position of a point outside the grid;
    // such a point can still find a free cell inside.
    const int cx = static_cast<int>(std::floor((p.x - _min.x) / kCell));
    const int cz = static_cast<int>(std::floor((p.y - _min.y) / kCell));
    float best = INFINITY;
    for (int z = cz - rings; z <= cz + rings; ++z)
        for (int x = cx - rings; x <= cx + rings; ++x) {
            if (x < 0 || z < 0 || x >= _w || z >= _h || _blocked[z * _w + x]) continue;
            const glm::vec2 c = CentreOf(z * _w + x);
            const float d = glm::length(c - p);
            // The loops cover a square; the distance test cuts it to a circle.
            if (d <= within && d < best) best = d, out = c;
        }
    return best < INFINITY;
}

bool NavGrid::Clear(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::length(b - a);
    // Samples lie at most a quarter of a metre apart, half a cell, and both ends are tested.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.5f))));
    for (int i = 0; i <= steps; ++i)
        if (Blocked(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)))) return false;
    return true;
}

std::vector<glm::vec2> NavGrid::Search(glm::vec2 from, const std::function<bool(int)>& accept,
                                       float maxMetres, int* found) const {
    if (found) *found = -1;
    glm::vec2 start;
    // A start on a blocked cell moves to the nearest free one within 2 m.
    if (Empty() || !NearestFree(from, 2 * kCell + 1, start)) return {};
    const int origin = CellOf(start);
    if (++_search == 0) {  // the stamps wrapped: start them afresh
        std::fill(_stamp.begin(), _stamp.end(), 0u);
        _search = 1;
    }
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    _stamp[origin] = _search;
    _cost[origin] = 0;
    _parent[origin] = -1;
    open.push({0.f, origin});
    const float maxCells = maxMetres / kCell;
    int goal = -1;
    while (!open.empty()) {
        const auto [cost, c] = open.top();
        open.pop();
        // A cell reached again more cheaply is pushed a second time, not changed in the queue, so
        // its older, dearer entry is skipped here.
        if (cost > _cost[c]) continue;  // a stale entry
        // Tested when a cell leaves the queue, not when it enters: cells leave in order of cost,
        // so the first one accepted is the nearest.
        if (accept(c)) {
            goal = c;
            break;
        }
        const int x = c % _w, z = c / _w;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx | dz) == 0) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= _w || nz >= _h) continue;
                const int n = nz * _w + nx;
                // No corner cutting: a diagonal step needs both sides free.
                if (_blocked[n] || (dx && dz && (_blocked[z * _w + nx] || _blocked[nz * _w + x]))) continue;
                const float next = cost + (dx && dz ? kDiagonal : 1.f);
                // A cost counts only if its stamp is this search's, which saves clearing the
                // arrays each time.
                if (next > maxCells || (_stamp[n] == _search && _cost[n] <= next)) continue;
                _stamp[n] = _search;
                _cost[n] = next;
                _parent[n] = c;
                open.push({next, n});
            }
    }
    if (goal < 0) return {};
    if (found) *found = goal;
    std::vector<glm::vec2> way;
    for (int c = goal; c >= 0; c = _parent[c]) way.push_back(CentreOf(c));
    // The walk back ends at the start cell, so the last point is replaced by the caller's real
    // position before the order is turned round.
    way.back() = from;
    std::reverse(way.begin(), way.end());
    return Smooth(std::move(way));
}

std::vector<glm::vec2> NavGrid::PathTo(glm::vec2 from, glm::vec2 to) const {
    glm::vec2 end;
    if (Empty() || !NearestFree(to, 2, end)) return {};
    const int target = CellOf(end);
    std::vector<glm::vec2> way = Search(
        from, [target](int c) { return c == target; }, INFINITY);
    // Ends on the exact point asked for when its cell is free, otherwise on the centre of the free
    // cell found.
    if (!way.empty()) way.back() = end;
    return way;
}

// Keeps only the corners: from each kept point, on along the way as far as a straight line stays clear.
std::vector<glm::vec2> NavGrid::Smooth(std::vector<glm::vec2> p) const {
    if (p.size() <= 2) return p;
    std::vector<glm::vec2> out{p.front()};
    size_t i = 0;
    while (i + 1 < p.size()) {
        // The next point is taken without a Clear test, so the loop advances even when the way
        // starts on a blocked cell.
        size_t j = i + 1;
        while (j + 1 < p.size() && Clear(p[i], p[j + 1])) ++j;
        out.push_back(p[j]);
        i = j;
    }
    return out;
}
