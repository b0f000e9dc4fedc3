#pragma once
// Keys, the two movement axes and touches of the current frame, from a backend: scripted in headless
// runs and tests, SDL in the window.
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};
// "A", "Space", "LeftArrow", ...; KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
// The name KeyCodeFromName reads; "None" for None and for values out of range.
std::string_view KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};  // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports for one frame: which keys are held now, the touches, the mouse.
struct InputFrame {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{};
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.f};
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Fills the state for the frame that starts now; `frame` holds the previous frame's state.
    virtual void Poll(InputFrame& frame) = 0;
};

// Input that tests and headless runs script: keys stay held until released; touches are given per
// frame and the phases are worked out from one frame to the next.
class ScriptedInput : public InputBackend {
public:
    void Press(KeyCode key) { _held[static_cast<size_t>(key)] = true; }
    void Release(KeyCode key) { _held[static_cast<size_t>(key)] = false; }
    // A finger at a point from the next frame on, until lifted.
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId);
    // The system takes the finger away (an incoming call, say): reported once as Canceled.
    void FingerCancel(int fingerId);
    void Poll(InputFrame& frame) override;

private:
    struct Finger {
        int id;
        glm::vec2 position;
        bool down;      // still touching
        bool reported;  // Began already delivered
        glm::vec2 lastReported;
        bool canceled = false;
    };
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _held{};
    std::vector<Finger> _fingers;
};

class Input {
public:
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows), -1..1, eased towards
    // the keys at 3 units a second and snapping back through 0 when reversed.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);  // -1, 0 or 1
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
};

}  // namespace Engine
