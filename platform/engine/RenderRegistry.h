#pragma once
// The enabled renderers, lights and ground openings of the world's active objects, kept up to date by
// the components themselves as they are enabled and disabled, so a renderer never walks the scenes.
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

class Renderer;
class Light;
class HoleMask;

class RenderRegistry : public WorldService {
public:
    explicit RenderRegistry(World&) {}

    // In no particular order: removing one moves the last into its place.
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    // In the order they were enabled.
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<HoleMask*>& holeMasks() const { return _holes; }

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(HoleMask& h);
    void Remove(HoleMask& h);

private:
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<HoleMask*> _holes;
};

}  // namespace Engine
