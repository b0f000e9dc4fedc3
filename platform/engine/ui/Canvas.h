#pragma once
// The root of a UI: a canvas lays its rect transform over the screen and everything under it is drawn
// and hit on that plane. Screen-space overlay: canvas world units are screen pixels (origin bottom left,
// z 0). Screen-space camera: the canvas faces the UI camera at `planeDistance` in front of it and fills
// its view (without a camera it behaves as an overlay). World space: the canvas is placed by its own
// Transform. One canvas unit is `scaleFactor` screen pixels; a canvas scaler on the object sets it.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;    // the UI camera of a screen-space camera canvas
    float planeDistance = 100;  // world units in front of the camera
    int sortingOrder = 0;       // higher draws (and is hit) above lower
    float referencePixelsPerUnit = 100;

    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scale);

    // The topmost canvas above this one (itself for a root canvas). Canvases below another one are part
    // of it: they follow its placement, mode and camera.
    Canvas* rootCanvas();
    bool isRootCanvas();
    // The camera that screen points are converted through: null for overlays.
    Camera* eventCamera();
    RectTransform& rectTransform();
    // Lays the canvas over the screen now (the world does this every frame before input and again
    // after LateUpdate); runs the canvas scaler first.
    void Refresh();
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
};

}  // namespace Engine
