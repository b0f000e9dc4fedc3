#pragma once
// The enabled renderers, lights, ground openings and cameras of the world's active objects, kept up to
// date by the components themselves as they are enabled and disabled, so neither a renderer nor a
// look-up of the main camera walks the scenes.
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

class Camera;
class Renderer;
class Light;
class GroundOpening;

class RenderRegistry : public WorldService {
public:
    explicit RenderRegistry(World&) {}

    // In no particular order: removing one moves the last into its place.
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    // In the order they were enabled.
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<GroundOpening*>& groundOpenings() const { return _openings; }
    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return _cameras; }

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(GroundOpening& h);
    void Remove(GroundOpening& h);
    void Add(Camera& c);
    void Remove(Camera& c);

private:
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<GroundOpening*> _openings;
    std::vector<Camera*> _cameras;
};

}  // namespace Engine
