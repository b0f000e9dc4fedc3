#pragma once
// Sets the scale factor of the canvas on its object before each layout: a constant pixel size, a size
// that follows the screen against a reference resolution, or a constant physical size. A subclass may
// replace any of the three ways, or Handle itself.
#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

class Canvas;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // between the width and the height ratios, by matchWidthOrHeight
        Expand,              // the smaller ratio: the whole reference area stays on screen
        Shrink,              // the larger ratio: the reference area covers the screen
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    glm::vec2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match the width, 1: the height; between: a geometric blend
    float referencePixelsPerUnit = 100;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    virtual ~CanvasScaler() = default;
    // Works out the scale factor by the mode and gives it to the canvas.
    virtual void Handle();

    // The screen area the canvas covers, in pixels.
    glm::vec2 screenSize();
    Canvas* canvas() const;

    // The three ways, each setting the canvas's scale factor.
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetScaleFactor(float scale);
};

}  // namespace Engine
