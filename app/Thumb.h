#pragma once
// The automatic player's one finger on the screen, through the scripted input backend: it holds the
// floating joystick down at a resting point and leans it the way to go, or lifts and taps a button.
// Positions are whole screen pixels (origin bottom left), as a screen reports them, so a recorded
// session plays back exactly.
//
// One call a frame at most: each says what the finger does in the frame about to run.
#include <functional>

#include <glm/glm.hpp>

namespace Engine {
class ScriptedInput;
}

class Thumb {
public:
    static constexpr int kFinger = 0;

    explicit Thumb(Engine::ScriptedInput& input) : _input(input) {}

    // Screen size in pixels; the rest point and the lean follow it.
    void SetScreen(glm::vec2 pixels);
    // Holds the stick leaning along the direction on the screen (x right, y up); a zero direction
    // holds it centred. A finger that is up goes down at the rest point first (that frame it does not
    // lean yet); when UI lies there, at the free point nearest to it, as a touch that starts on the UI
    // steers nothing (and may press a button).
    void Steer(glm::vec2 direction);
    // Lifts the finger (the mover stops).
    void Lift();
    // A tap: the finger goes down on the point in one frame and comes up in the next; false until the
    // finger is up (the call lifts it). Done() tells when the tap is over.
    bool Tap(glm::vec2 screenPoint);
    bool Tapping() const { return _tap != TapStep::None; }
    // Carries a started tap on by one frame; false when there is none.
    bool ContinueTap();

    bool Down() const { return _down; }
    glm::vec2 RestPoint() const { return _rest; }
    // The rest point is moved when something of the UI lies under it.
    void SetRestPoint(glm::vec2 pixels) { _rest = glm::round(pixels); }
    // Whether a finger going down at the point lands on UI; unset, nothing is in the way.
    std::function<bool(glm::vec2)> OverUi;
    // Pixels the finger leans from where it went down: less than the stick's ring radius, so the ring
    // never gets dragged and the direction is exactly the lean.
    float Lean() const { return _lean; }

private:
    enum class TapStep { None, Up };

    // Where the finger goes down for steering: the rest point or the nearest free point to it.
    glm::vec2 DownPoint() const;

    Engine::ScriptedInput& _input;
    glm::vec2 _screen{1080, 1920};
    glm::vec2 _rest{540, 614};
    glm::vec2 _at{540, 614};  // where the steering finger went down
    float _lean = 80;
    bool _down = false;
    bool _leaning = false;
    TapStep _tap = TapStep::None;
};
