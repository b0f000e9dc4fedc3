/*
 * Collects SDL events into lasting key, finger and mouse state, then turns that state into one
 * InputFrame per Poll. Poll first empties the event queue through HandleEvent, then asks the cover
 * once, and passes the answer to PollKeys and PollFingers. Those two also remember what the game
 * has already been told, which lets them stretch short taps over two frames and cancel touches.
 * Positions are converted with the current Engine::Screen size at the moment their event is
 * handled.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"

namespace Render {

using Engine::KeyCode;

// ===================================================================================================
// [SECTION] keys
// ===================================================================================================

KeyCode SdlInput::KeyFor(int32_t k) {
    // Letters, digits and function keys are mapped by distance, which needs both SDL's codes and
    // KeyCode to run without gaps in each range: SDLK_d is 3 past SDLK_a and gives A + 3.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

SdlInput::SdlInput() {
    // Clicks arrive as finger events with SDL_MOUSE_TOUCHID; the window is played like a phone.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
}

// Records a change between frames. For a tap that starts and ends before the next Poll, the press
// sets _held and _unseen and the release only sets _releaseAfterFrame; PollKeys then reports the
// key as down once and lets go of it afterwards.
void SdlInput::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const size_t i = static_cast<size_t>(key);
    if (down) {
        if (!_held[i]) _unseen[i] = true;
        _held[i] = true;
        // A new press cancels a release still waiting, so down, up, down before one frame leaves
        // the key held.
        _releaseAfterFrame[i] = false;
    } else if (_unseen[i]) {
        // Released before a frame saw it: keep it down for that frame so GetKeyDown fires.
        _releaseAfterFrame[i] = true;
    } else {
        _held[i] = false;
    }
}

// ===================================================================================================
// [SECTION] fingers and the window
// ===================================================================================================

glm::vec2 SdlInput::ToPixels(float x, float y) const {
    // SDL gives finger positions from 0 to 1 with y running down, while the game counts pixels
    // upwards: y = 0.25 on a screen 1920 high becomes 1440.
    return {x * static_cast<float>(Engine::Screen::width()),
            (1.f - y) * static_cast<float>(Engine::Screen::height())};
}

// Ids of lifted and taken fingers count as free, so with 0 and 2 in use the next finger gets 1.
// The loop ends because the list of fingers is finite.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(_fingers.begin(), _fingers.end(),
                         [id](const Finger& f) { return f.down && !f.taken && f.id == id; }))
            return id;
}

// Looks only at fingers still down, as SDL may use a finger id again after its release. Taken
// fingers are followed too, so that their release is noticed and PollFingers can drop them.
void SdlInput::OnFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& t = e.tfinger;
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
        return f.down && f.touch == t.touchId && f.finger == t.fingerId;
    });
    const glm::vec2 p = ToPixels(t.x, t.y);
    if (e.type == SDL_FINGERDOWN) {
        // This has to come before FreeFingerId, which would otherwise still see the old touch's id
        // as in use.
        if (it != _fingers.end()) it->down = false;  // a lost up: end the old touch
        Finger f{t.touchId, t.fingerId, FreeFingerId(), p, p};
        // The cover is asked once, at the press; the answer holds for the whole touch, wherever it
        // moves.
        f.taken = _cover.takesPress && _cover.takesPress(p);
        _fingers.push_back(f);
        return;
    }
    if (it == _fingers.end()) return;
    // A release updates the position as well, so the Ended touch reports where the finger was
    // lifted.
    it->position = p;
    if (e.type == SDL_FINGERUP) it->down = false;
}

void SdlInput::OnWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The event gives points; the renderer draws in pixels, more of them on dense screens.
            int w = e.window.data1, h = e.window.data2;
            // If the window cannot be found, the size from the event is used as it is.
            if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) {
                int pw = 0, ph = 0, ww = 0, wh = 0;
                SDL_GL_GetDrawableSize(win, &pw, &ph);
                SDL_GetWindowSize(win, &ww, &wh);
                // Multiplying before dividing keeps the integer result exact: a window 400 points
                // wide with 800 pixels gives 400 * 800 / 400 = 800. The check avoids dividing by
                // zero.
                if (ww > 0 && wh > 0) w = w * pw / ww, h = h * ph / wh;
            }
            Engine::Screen::SetSize(w, h);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            auto& world = Engine::World::Current();
            // The world hears only of real changes, not of a repeated event for the state it
            // already has.
            if (world.hasFocus() != focus) world.SetFocus(focus);
            break;
        }
        default:
            break;
    }
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more key-down events while a key is held; they carry no new press
            // and are dropped.
            if (!e.key.repeat) SetKey(KeyFor(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(e);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                int ww = 0, wh = 0;
                if (SDL_Window* win = SDL_GetWindowFromID(e.motion.windowID))
                    SDL_GetWindowSize(win, &ww, &wh);
                // Dividing by the window size in points gives the same 0 to 1 range as fingers, so
                // ToPixels also takes care of dense screens.
                if (ww > 0 && wh > 0)
                    _mouse =
                        ToPixels(static_cast<float>(e.motion.x) / ww, static_cast<float>(e.motion.y) / wh);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches make mouse events too; those are already fingers.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button >= 1 && e.button.button <= 3) {
                // SDL numbers the buttons left 1, middle 2, right 3, while the game has right as
                // Mouse1 and middle as Mouse2, so the last two trade places.
                static constexpr KeyCode kButtons[] = {KeyCode::Mouse0, KeyCode::Mouse2, KeyCode::Mouse1};
                SetKey(kButtons[e.button.button - 1], e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(e);
            break;
        case SDL_QUIT:
            Engine::Application::Quit();
            break;
        default:
            break;
    }
}

// ===================================================================================================
// [SECTION] the frame
// ===================================================================================================

void SdlInput::Poll(Engine::InputFrame& frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Asked after the events, so a cover that opens in answer to a press is already in force for
    // this frame. A callback that is not set counts as not covering.
    const bool covering = _cover.covering && _cover.covering();
    PollKeys(frame, covering);
    PollFingers(frame, covering);
    frame.mousePosition = _mouse;
}

// Reports first and updates afterwards, so that a tap already released still reads as down in this
// frame.
void SdlInput::PollKeys(Engine::InputFrame& frame, bool covering) {
    for (size_t i = 0; i < kKeys; ++i) {
        // The mask outlasts the cover: a key held when the cover goes away keeps reading as up
        // until it is released and pressed again.
        if (covering && _held[i]) _masked[i] = true;
        frame.held[i] = _held[i] && !_masked[i];
    }
    _unseen = {};
    for (size_t i = 0; i < kKeys; ++i) {
        // The delayed release comes before the mask check, so a key tapped under the cover loses
        // its mask in the same pass.
        if (_releaseAfterFrame[i]) _held[i] = false, _releaseAfterFrame[i] = false;
        if (!_held[i]) _masked[i] = false;
    }
}

// Gives each finger one phase per frame. A quick tap yields Began in the first frame, even though
// the finger is already up, and Ended in the next.
void SdlInput::PollFingers(Engine::InputFrame& frame, bool covering) {
    frame.touches.clear();
    for (Finger& f : _fingers) {
        if (f.taken) continue;
        Engine::Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the position last told to the game, so several moves between two frames
        // add up to one delta. The first report has none.
        t.deltaPosition = f.reported ? f.position - f.lastReported : glm::vec2(0.f);
        if (covering) {
            // The game lets go of a touch that the cover came over; one it never heard of stays unheard.
            f.taken = true;
            if (!f.reported) continue;
            t.phase = Engine::TouchPhase::Canceled;
        } else if (!f.reported) {
            t.phase = Engine::TouchPhase::Began;
        } else if (!f.down) {
            t.phase = Engine::TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == glm::vec2(0.f) ? Engine::TouchPhase::Stationary
                                                        : Engine::TouchPhase::Moved;
        }
        f.reported = true;
        // Canceled does not set this; such a finger is marked taken and leaves the list once it is
        // lifted.
        f.endTold = t.phase == Engine::TouchPhase::Ended;
        f.lastReported = f.position;
        frame.touches.push_back(t);
    }
    // A finger leaves once its Ended has been told, or once it is lifted if the cover took it; one
    // lifted before its Began was told ends next frame.
    std::erase_if(_fingers, [](const Finger& f) { return f.endTold || (f.taken && !f.down); });
}

}  // namespace Render
