/*
 * Turns what an input backend reports into one snapshot per frame and answers queries from it.
 * InputState::BeginFrame keeps the last snapshot, polls a new one and moves the two smoothed axes;
 * the static Input queries compare or read these through the current World, so they need one
 * running, and key and touch answers hold until the next BeginFrame. ScriptedInput is a backend
 * driven by calls: the finger calls just record, and Poll works out the touch phases.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/World.h"
#include "platform/engine/input/InputState.h"

namespace Engine {

namespace {

// Indexed by the KeyCode value, so the names must stand in the order of the enumeration. The
// assertion below checks their number, not their order.
const char* const kKeyNames[] = {"None",      "A",         "B",          "C",           "D",
                                 "E",         "F",         "G",          "H",           "I",
                                 "J",         "K",         "L",          "M",           "N",
                                 "O",         "P",         "Q",          "R",           "S",
                                 "T",         "U",         "V",          "W",           "X",
                                 "Y",         "Z",         "Alpha0",     "Alpha1",      "Alpha2",
                                 "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
                                 "Alpha8",    "Alpha9",    "Space",      "Return",      "Escape",
                                 "Backspace", "Tab",       "LeftArrow",  "RightArrow",  "UpArrow",
                                 "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
                                 "F1",        "F2",        "F3",         "F4",          "F5",
                                 "F6",        "F7",        "F8",         "F9",          "F10",
                                 "F11",       "F12",       "Mouse0",     "Mouse1",      "Mouse2"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count));

InputState& S() {
    return World::Current().Service<InputState>();
}

bool Held(const InputFrame& f, KeyCode k) {
    return f.held[static_cast<size_t>(k)];
}

float RawAxis(const InputFrame& f, std::string_view name) {
    float v = 0;
    if (name == "Horizontal") {
        // Two keys for one direction still give 1, and opposite directions cancel to 0.
        if (Held(f, KeyCode::D) || Held(f, KeyCode::RightArrow)) v += 1;
        if (Held(f, KeyCode::A) || Held(f, KeyCode::LeftArrow)) v -= 1;
    } else if (name == "Vertical") {
        if (Held(f, KeyCode::W) || Held(f, KeyCode::UpArrow)) v += 1;
        if (Held(f, KeyCode::S) || Held(f, KeyCode::DownArrow)) v -= 1;
    }
    return v;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // Starts at 1 because "None" and an unknown name give the same answer. The match is exact,
    // including case.
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : kKeyNames[0];
}

// --- scripted backend ---

void ScriptedInput::FingerDown(int fingerId, glm::vec2 position) {
    // A finger still down under this id is lifted first. Its old entry is reported before the new
    // one, so a single poll can carry an Ended and a Began with the same id.
    FingerUp(fingerId);
    _fingers.push_back({fingerId, position, true, false, position});
}

void ScriptedInput::FingerMove(int fingerId, glm::vec2 position) {
    // The `down` check leaves alone an earlier entry with the same id that is lifted and awaits
    // its last report.
    for (auto& f : _fingers)
        if (f.id == fingerId && f.down) f.position = position;
}

void ScriptedInput::FingerUp(int fingerId) {
    for (auto& f : _fingers)
        if (f.id == fingerId) f.down = false;
}

void ScriptedInput::FingerCancel(int fingerId) {
    for (auto& f : _fingers)
        if (f.id == fingerId && f.down) f.down = false, f.canceled = true;
}

void ScriptedInput::Poll(InputFrame& frame) {
    frame.held = _held;
    frame.touches.clear();
    for (auto& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger put down at (10, 10) and moved to (10, 14) before the first poll is Began at
        // (10, 14) with no delta. Moved on to (10, 20), it is Moved with delta (0, 6); lifted
        // there, it is Ended with no delta.
        t.deltaPosition = f.reported ? f.position - f.lastReported : glm::vec2(0.f);
        if (!f.reported) {
            t.phase = TouchPhase::Began;
        } else if (!f.down) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == glm::vec2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.reported = true;
        f.lastReported = f.position;
        frame.touches.push_back(t);
        // Ended is reported once; a finger lifted before its Began was polled ends on the next poll.
        if (!f.down && t.phase != TouchPhase::Began) f.id = -1;
    }
    // The id -1 marks a finished entry, so a script cannot use it for a finger of its own.
    std::erase_if(_fingers, [](const Finger& f) { return f.id == -1; });
    // The mouse follows the first touch and stays at its last position once no touch is left.
    if (!frame.touches.empty()) frame.mousePosition = frame.touches.front().position;
}

// --- per-world state ---

void InputState::BeginFrame(InputBackend* backend, float unscaledDelta) {
    // Copied before the poll, because GetKeyDown and GetKeyUp compare the two. Without a backend
    // both become equal, so neither of them reports a change.
    previous = current;
    if (backend) backend->Poll(current);
    for (auto* axis : {&horizontal, &vertical}) {
        const float raw = RawAxis(current, axis == &horizontal ? "Horizontal" : "Vertical");
        float& v = *axis;
        // With frames of 0.1 s the step is 0.3: holding D gives 0.3, 0.6, 0.9, 1, and releasing it
        // then gives 0.7. Switching from D to A at 0.9 gives -0.3 in the next frame. On release
        // the value stops at exactly 0 and does not swing past it.
        const float step = 3.f * unscaledDelta;  // sensitivity and gravity of 3 units a second
        if (raw != 0) {
            if (v != 0 && (raw > 0) != (v > 0)) v = 0;  // snap through zero when reversed
            v = std::clamp(v + raw * step, -1.f, 1.f);
        } else if (v > 0) {
            v = std::max(0.f, v - step);
        } else if (v < 0) {
            v = std::min(0.f, v + step);
        }
    }
}

// --- queries ---

bool Input::GetKey(KeyCode key) {
    return Held(S().current, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Held(S().current, key) && !Held(S().previous, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return !Held(S().current, key) && Held(S().previous, key);
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return S().horizontal;
    if (name == "Vertical") return S().vertical;
    return 0;
}

float Input::GetAxisRaw(std::string_view name) {
    return RawAxis(S().current, name);
}
int Input::touchCount() {
    return static_cast<int>(S().current.touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().current.touches;
    // An index out of range gives a default Touch instead of failing.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().current.touches;
}
glm::vec2 Input::mousePosition() {
    return S().current.mousePosition;
}
bool Input::GetMouseButton(int button) {
    // Relies on Mouse0, Mouse1 and Mouse2 being consecutive key codes; other button numbers count
    // as not pressed.
    return button >= 0 && button < 3 &&
           Held(S().current, static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

}  // namespace Engine
