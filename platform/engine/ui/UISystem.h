#pragma once
// The UI of one world: its canvases and raycasters, the layout of the canvases over the screen, and the
// clicks that fingers make on buttons and toggles. Each frame, before the finger notifications, the
// canvases are laid out and every touch is looked at: a finger that goes down on an interactable
// control presses it, and the same finger coming up over the same control, still interactable, clicks
// it. A cancelled or lost finger clicks nothing.
#include <map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/object/Object.h"

namespace Engine {

class Canvas;
class GraphicRaycaster;
class Selectable;

class UISystem : public WorldService {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(GraphicRaycaster* raycaster);
    void Remove(GraphicRaycaster* raycaster);
    std::vector<Canvas*> canvases() const;
    std::vector<GraphicRaycaster*> raycasters() const;

    void RefreshCanvases();

private:
    void ProcessTouches();

    World& _world;
    HookHandle _inputHook, _lateHook;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<GraphicRaycaster>> _raycasters;
    std::map<int, Ref<Selectable>> _pressed;  // by finger id
};

}  // namespace Engine
