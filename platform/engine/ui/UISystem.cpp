/*
 * Turns touches into clicks on controls and keeps the canvases of a world refreshed. Canvases and
 * raycasters are held as weak entries that are pruned on later adds and removes. The input hook
 * refreshes the canvases and then walks the touches, remembering in _pressed which control each
 * finger went down on until that finger ends, is cancelled or disappears.
 */
#include "platform/engine/ui/UISystem.h"

#include <algorithm>

#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Selectable.h"

namespace Engine {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // Entries whose object is gone are dropped first, so the list does not grow with dead
    // references.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

template <class T>
std::vector<T*> Alive(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    for (auto& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

Selectable* ControlAt(const glm::vec2& screenPoint) {
    GameObject* hit = GraphicRaycaster::Hit(screenPoint);
    return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}
}  // namespace

UISystem::UISystem(World& world) : _world(world) {
    _inputHook = _world.AddHook(
        FramePhase::Input,
        [this] {
            // Layout comes before the touches, so hit tests see this frame's rectangles.
            RefreshCanvases();
            ProcessTouches();
        },
        HookOrder::UILayout);
    // Again once the game has moved cameras and resized things, for what is drawn this frame.
    _lateHook = _world.AddHook(FramePhase::LateUpdate, [this] { RefreshCanvases(); });
}

UISystem::~UISystem() = default;

void UISystem::Add(Canvas* canvas) {
    AddOnce(_canvases, canvas);
}
void UISystem::Remove(Canvas* canvas) {
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}
void UISystem::Add(GraphicRaycaster* raycaster) {
    AddOnce(_raycasters, raycaster);
}
void UISystem::Remove(GraphicRaycaster* raycaster) {
    std::erase_if(_raycasters,
                  [raycaster](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == raycaster; });
}
std::vector<Canvas*> UISystem::canvases() const {
    return Alive(_canvases);
}
std::vector<GraphicRaycaster*> UISystem::raycasters() const {
    return Alive(_raycasters);
}

void UISystem::RefreshCanvases() {
    // canvases() returns a new vector, so a Refresh that adds or removes a canvas does not disturb
    // this loop.
    for (Canvas* c : canvases())
        if (Ref<Canvas>(c) && c->isActiveAndEnabled()) c->Refresh();
}

void UISystem::ProcessTouches() {
    const auto& touches = Input::touches();
    // A finger that is no longer reported at all was lost: its press ends without a click.
    std::erase_if(_pressed, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    // The loop walks a copy, because OnPointerClick below runs game code while the loop is still
    // going.
    for (const Touch& touch : std::vector<Touch>(touches)) {
        switch (touch.phase) {
            case TouchPhase::Began: {
                Selectable* control = ControlAt(touch.position);
                // A finger that lands on no usable control also clears any older press stored
                // under the same id.
                if (control && control->IsInteractable())
                    _pressed[touch.fingerId] = control;
                else
                    _pressed.erase(touch.fingerId);
                break;
            }
            case TouchPhase::Ended: {
                auto it = _pressed.find(touch.fingerId);
                if (it == _pressed.end()) break;
                Selectable* pressed = it->second.Get();
                // The entry goes before the click, so the handler runs with this press already
                // finished.
                _pressed.erase(it);
                // The hit is resolved to its parent control, so going down on a button's label and
                // up on its background still counts as one click.
                if (pressed && ControlAt(touch.position) == pressed && pressed->IsInteractable())
                    pressed->OnPointerClick();
                break;
            }
            case TouchPhase::Canceled:
                _pressed.erase(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace Engine
