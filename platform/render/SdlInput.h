#pragma once
// The input of a desktop window, from SDL's events: keys (so the two axes work with the arrows and
// WASD), touch fingers, and the mouse as a finger (SDL_HINT_MOUSE_TOUCH_EVENTS), so a click plays like
// a touch. It also passes on what the window reports: a new size to Engine::Screen, focus gained or
// lost to the world's OnApplicationFocus, and a close request as Application::Quit.
//
// Each Poll takes every event waiting since the last one. A key or finger that goes down and up
// between two frames still shows as down in one frame and as released in the next.
//
// Something drawn over the game (the desktop ad placeholders) may see the presses first, as a phone's
// ad screen does: a press it takes never reaches the game, and while it covers the game nothing does.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/input/Input.h"

union SDL_Event;

namespace Render {

class SdlInput final : public Engine::InputBackend {
public:
    SdlInput();

    struct Cover {
        // Whether a finger going down at this point (pixels, origin bottom left) is taken from the
        // game; its moves and its release are then never told either.
        std::function<bool(glm::vec2)> takesPress;
        // While true nothing reaches the game: touches already down are told once as Canceled, keys
        // and mouse buttons read as up until they are released.
        std::function<bool()> covering;
    };
    void SetCover(Cover cover) { _cover = std::move(cover); }

    void Poll(Engine::InputFrame& frame) override;
    // One event, as Poll takes them; other events are ignored.
    void HandleEvent(const SDL_Event& event);

    // The key an SDL key code stands for, KeyCode::None for keys the game has no name for.
    static Engine::KeyCode KeyFor(int32_t sdlKey);

private:
    struct Finger {
        int64_t touch, finger;  // SDL's device and finger ids
        int id;                 // the game's finger id: the lowest free one
        glm::vec2 position;     // pixels, origin bottom-left
        glm::vec2 lastReported;
        bool down = true;
        bool reported = false;
        bool endTold = false;
        bool taken = false;  // by the cover: the game never hears of it again
    };
    void OnWindowEvent(const SDL_Event& e);
    void OnFinger(const SDL_Event& e);
    void SetKey(Engine::KeyCode key, bool down);
    glm::vec2 ToPixels(float normalizedX, float normalizedY) const;
    int FreeFingerId() const;
    void PollKeys(Engine::InputFrame& frame, bool covering);
    void PollFingers(Engine::InputFrame& frame, bool covering);

    static constexpr size_t kKeys = static_cast<size_t>(Engine::KeyCode::Count);
    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _unseen{};             // went down since the last frame
    std::array<bool, kKeys> _releaseAfterFrame{};  // and up again already
    std::array<bool, kKeys> _masked{};             // held while covered: up for the game until released
    Cover _cover;
    std::vector<Finger> _fingers;
    glm::vec2 _mouse{0.f};
};

}  // namespace Render
