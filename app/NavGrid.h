#pragma once
// Where the mover's body can go in a level, on a grid over the ground (world x, z), and the shortest
// ways through it. A cell is blocked when a body of the given radius centred over it would touch an
// obstacle's footprint; heights count, so a low kerb blocks only as much as the ball reaches over it.
//
// Searches are Dijkstra floods over eight neighbours from one cell, stopped at the first cell that a
// test accepts, so the nearest of many targets costs only the area around the start.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "app/ColliderFootprint.h"

class NavGrid {
public:
    static constexpr float kCell = 0.5f;  // metres

    // The ball of the mover: radius and the height of its centre, metres.
    struct Body {
        float radius = 1;
        float centreY = 1.1f;
    };

    // The grid over [min, max] with the obstacles in it; `margin` metres of extra room around them.
    void Build(const std::vector<ColliderFootprint>& obstacles, glm::vec2 min, glm::vec2 max, Body body,
               float margin);

    bool Empty() const { return _w == 0; }
    bool Blocked(glm::vec2 p) const;
    // A free cell centre within `within` metres of p, the nearest; p itself when its cell is free; false
    // when there is none.
    bool NearestFree(glm::vec2 p, float within, glm::vec2& out) const;
    // True when a straight drive from a to b stays on free cells.
    bool Clear(glm::vec2 a, glm::vec2 b) const;

    // The way from `from` to the nearest cell that `accept` takes (it is given cell indices), no longer
    // than `maxMetres`; smoothed to straight legs, ending on that cell's centre. Empty when no cell is
    // taken; `cell` says which one was.
    std::vector<glm::vec2> Search(glm::vec2 from, const std::function<bool(int cell)>& accept,
                                  float maxMetres, int* cell = nullptr) const;
    // The way to one point (or the nearest free cell to it within 2 m).
    std::vector<glm::vec2> PathTo(glm::vec2 from, glm::vec2 to) const;

    int CellOf(glm::vec2 p) const;  // -1 outside the grid
    glm::vec2 CentreOf(int cell) const;
    int CellCount() const { return _w * _h; }

private:
    std::vector<glm::vec2> Smooth(std::vector<glm::vec2> points) const;

    glm::vec2 _min{0.f};
    int _w = 0, _h = 0;
    std::vector<unsigned char> _blocked;
    // Search scratch, reused between searches: the cost and parent of each cell, valid when its stamp
    // is the current search's.
    mutable std::vector<float> _cost;
    mutable std::vector<int> _parent;
    mutable std::vector<unsigned> _stamp;
    mutable unsigned _search = 0;
};
