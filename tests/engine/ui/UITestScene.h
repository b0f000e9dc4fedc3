#pragma once
// A small UI for the canvas tests: an overlay canvas over the default 1080 x 1920 screen, with a
// scaler against a reference resolution and a raycaster, and helpers that place elements on it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace UITest {

struct Scene {
    Engine::World world;
    Engine::ScriptedInput* input = nullptr;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::CanvasScaler* scaler = nullptr;

    // Reference 540 x 960 on the 1080 x 1920 screen: two pixels per canvas unit.
    Scene() {
        auto owned = std::make_unique<Engine::ScriptedInput>();
        input = owned.get();
        world.SetInputBackend(std::move(owned));
        canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540, 960};
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        canvas->Refresh();
    }

    Engine::RectTransform& Root() { return canvas->rectTransform(); }

    // An element under `parent` (the canvas when null), anchored and sized in canvas units.
    template <class T = Engine::Image>
    T* Add(const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
           Engine::GameObject* parent = nullptr, glm::vec2 anchor = glm::vec2(0.5f)) {
        Engine::GameObject* go =
            Engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return go->AddComponent<T>();
    }

    // A finger tap over two frames: down, then up at `upAt`.
    void Tap(glm::vec2 at, glm::vec2 upAt, int finger = 0) {
        input->FingerDown(finger, at);
        world.Frame(1.0 / 60);
        input->FingerMove(finger, upAt);
        input->FingerUp(finger);
        world.Frame(1.0 / 60);
    }
    void Tap(glm::vec2 at) { Tap(at, at); }
};

}  // namespace UITest
