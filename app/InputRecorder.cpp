/*
 * Polls the wrapped backend first and leaves its frame unchanged, then turns what it holds into
 * events. Touches are written by phase, keys by comparing with the state kept from the last poll.
 */
#include "app/InputRecorder.h"

#include <string>

using Json = nlohmann::ordered_json;

void InputRecorder::Poll(Engine::InputFrame& frame) {
    _inner->Poll(frame);
    for (const Engine::Touch& t : frame.touches) {
        Json e = {{"frame", _frame}, {"finger", t.fingerId}};
        switch (t.phase) {
            case Engine::TouchPhase::Began:
                e["down"] = {t.position.x, t.position.y};
                break;
            case Engine::TouchPhase::Moved:
                e["move"] = {t.position.x, t.position.y};
                break;
            case Engine::TouchPhase::Ended:
                e["up"] = true;
                break;
            case Engine::TouchPhase::Canceled:
                e["cancel"] = true;
                break;
            case Engine::TouchPhase::Stationary:
                // A resting finger gives no event: this skips the push below and drops the
                // half-built entry.
                continue;
        }
        _events.push_back(std::move(e));
    }
    // A key held for 50 frames gives two events, its press and its release.
    for (size_t k = 1; k < _held.size(); ++k) {
        if (frame.held[k] == _held[k]) continue;
        _held[k] = frame.held[k];
        _events.push_back({{"frame", _frame},
                           {"key", std::string(Engine::KeyCodeName(static_cast<Engine::KeyCode>(k)))},
                           {"press", _held[k]}});
    }
}
