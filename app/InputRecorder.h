#pragma once
// Records what the game's input sees (--record): it stands between the game and any input backend
// (the mouse in the window, the automatic player's scripted finger) and writes down, frame by frame,
// each finger going down, moving, coming up or taken away and each key pressed or released, as events
// of an input script in screen pixels. Played back through the scripted backend they give the game the
// same input again.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/input/Input.h"

class InputRecorder : public Engine::InputBackend {
public:
    explicit InputRecorder(std::unique_ptr<Engine::InputBackend> inner) : _inner(std::move(inner)) {}

    // The frame about to run, counting from 1: what it polls is recorded under it.
    void SetFrame(int frame) { _frame = frame; }
    void Poll(Engine::InputFrame& frame) override;
    Engine::InputBackend& Inner() { return *_inner; }

    const nlohmann::ordered_json& Events() const { return _events; }

private:
    std::unique_ptr<Engine::InputBackend> _inner;
    int _frame = 1;
    std::array<bool, static_cast<size_t>(Engine::KeyCode::Count)> _held{};
    nlohmann::ordered_json _events = nlohmann::ordered_json::array();
};
