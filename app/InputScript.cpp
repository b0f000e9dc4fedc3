#include "app/InputScript.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/input/Input.h"
#include "platform/json/JsonFile.h"

namespace {

using Json = nlohmann::ordered_json;

// Scripts nest a few levels; the bounds keep a hostile file from stalling or crashing the start.
constexpr size_t kMaxBytes = 64u << 20;
constexpr int kMaxDepth = 32;

// Frame numbers go as far as a run may (--frames takes at most 100 000 000), so sums of them stay ints.
constexpr int64_t kMaxFrame = 100000000;
// A drag makes one step a frame it moves: almost half an hour of dragging in all at 60 frames a second, and a
// bound on what a hostile script can make the start build.
constexpr int64_t kMaxDragFrames = 100000;
constexpr int64_t kMaxFinger = 99;
constexpr double kMaxCoordinate = 1e6;  // points or pixels, far past any screen

bool ReadPoint(const Json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const double x = j[0].get<double>(), y = j[1].get<double>();
    if (!(std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// The whole number `key` of `e` from `lo` to `hi`, or `fallback` when it is absent; false when it is
// there but no such number (a fraction, a text, out of range: never wrapped into range).
bool WholeOr(const Json& e, const char* key, int64_t lo, int64_t hi, int64_t fallback, int& out) {
    auto it = e.find(key);
    int64_t v = fallback;
    if (it != e.end()) {
        if (!it->is_number_integer()) return false;
        if (it->is_number_unsigned()) {
            if (it->get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
            v = static_cast<int64_t>(it->get<uint64_t>());
        } else {
            v = it->get<int64_t>();
        }
    }
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

std::string Range(const char* key, int64_t lo, int64_t hi) {
    return std::string(" needs a \"") + key + "\" from " + std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    Json doc;
    if (!JsonFile::Read(path, doc, error, kMaxBytes, kMaxDepth)) return nullptr;
    return FromJson(doc, path, error);
}

std::unique_ptr<InputScript> InputScript::FromJson(const Json& doc, const std::string& path,
                                                   std::string& error) {
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = path + ": an input script is a JSON object with a list \"events\"";
        return nullptr;
    }
    auto script = std::unique_ptr<InputScript>(new InputScript());
    if (doc.contains("pixels") && !doc["pixels"].is_boolean()) {
        error = path + ": \"pixels\" is true or false";
        return nullptr;
    }
    script->_pixels = doc.value("pixels", false);
    if (auto it = doc.find("screen"); script->_pixels && it != doc.end()) {
        glm::vec2 size;
        if (!ReadPoint(*it, size) || size.x < 1 || size.y < 1) {
            error = path + ": \"screen\" is the width and height in pixels the positions were taken on";
            return nullptr;
        }
        script->_pixelScreen = size;
    }
    int index = 0;
    int64_t dragFrames = 0;
    for (const Json& e : doc["events"]) {
        const std::string where = path + ": event " + std::to_string(index++);
        int frame = 0, finger = 0;
        if (!e.is_object() || !WholeOr(e, "frame", 1, kMaxFrame, 0, frame)) {
            error = where + Range("frame", 1, kMaxFrame);
            return nullptr;
        }
        if (!WholeOr(e, "finger", 0, kMaxFinger, 0, finger)) {
            error = where + Range("finger", 0, kMaxFinger);
            return nullptr;
        }
        glm::vec2 p;
        if (e.contains("down") && ReadPoint(e["down"], p)) {
            script->Add(frame, {Step::Kind::Down, finger, p});
        } else if (e.contains("move") && ReadPoint(e["move"], p)) {
            script->Add(frame, {Step::Kind::Move, finger, p});
        } else if (e.contains("up")) {
            script->Add(frame, {Step::Kind::Up, finger});
        } else if (e.contains("cancel")) {
            script->Add(frame, {Step::Kind::Cancel, finger});
        } else if (e.contains("key") && e["key"].is_string()) {
            const Engine::KeyCode key = Engine::KeyCodeFromName(e["key"].get<std::string>());
            if (key == Engine::KeyCode::None) {
                error = where + ": unknown key '" + e["key"].get<std::string>() + "'";
                return nullptr;
            }
            const bool press = !e.contains("press") || e["press"] == true;
            script->Add(frame, {press ? Step::Kind::KeyPress : Step::Kind::KeyRelease, 0, {}, key});
        } else if (e.contains("drag") && e["drag"].is_array() && !e["drag"].empty()) {
            std::vector<glm::vec2> points;
            for (const Json& q : e["drag"]) {
                if (!ReadPoint(q, p)) {
                    error = where + ": \"drag\" is a list of [x, y] points";
                    return nullptr;
                }
                points.push_back(p);
            }
            int frames = 60, hold = 0;
            if (!WholeOr(e, "frames", 0, kMaxDragFrames, 60, frames)) {
                error = where + Range("frames", 0, kMaxDragFrames);
                return nullptr;
            }
            if (!WholeOr(e, "hold", 0, kMaxFrame, 0, hold)) {
                error = where + Range("hold", 0, kMaxFrame);
                return nullptr;
            }
            frames = std::max(1, frames);
            dragFrames += frames;
            if (dragFrames > kMaxDragFrames) {
                error = where + ": the script's drags move over more than " + std::to_string(kMaxDragFrames) +
                        " frames in all";
                return nullptr;
            }
            script->Add(frame, {Step::Kind::Down, finger, points.front()});
            const int legs = static_cast<int>(points.size()) - 1;
            for (int f = 1; f <= frames && legs > 0; ++f) {
                const float t = static_cast<float>(f) / static_cast<float>(frames) * static_cast<float>(legs);
                const int leg = std::min(legs - 1, static_cast<int>(t));
                const glm::vec2 at = glm::mix(points[leg], points[leg + 1], t - static_cast<float>(leg));
                script->Add(frame + f, {Step::Kind::Move, finger, at});
            }
            script->Add(frame + frames + hold + 1, {Step::Kind::Up, finger});
        } else {
            error = where + " is none of down, move, up, cancel, key or drag";
            return nullptr;
        }
    }
    return script;
}

void InputScript::SetScale(glm::vec2 windowPoints, glm::vec2 screenPixels) {
    _window = windowPoints;
    _screen = screenPixels;
}

glm::vec2 InputScript::ToScreen(glm::vec2 point) const {
    if (_pixels) return _pixelScreen ? point * (_screen / *_pixelScreen) : point;
    const glm::vec2 scale = _screen / _window;
    return {point.x * scale.x, _screen.y - point.y * scale.y};  // the screen's origin is at the bottom
}

void InputScript::Apply(int frame, Engine::ScriptedInput& input) const {
    auto it = _steps.find(frame);
    if (it == _steps.end()) return;
    for (const Step& s : it->second) {
        switch (s.kind) {
            case Step::Kind::Down:
                input.FingerDown(s.finger, ToScreen(s.point));
                break;
            case Step::Kind::Move:
                input.FingerMove(s.finger, ToScreen(s.point));
                break;
            case Step::Kind::Up:
                input.FingerUp(s.finger);
                break;
            case Step::Kind::Cancel:
                input.FingerCancel(s.finger);
                break;
            case Step::Kind::KeyPress:
                input.Press(s.key);
                break;
            case Step::Kind::KeyRelease:
                input.Release(s.key);
                break;
        }
    }
}

int InputScript::LastFrame() const {
    return _steps.empty() ? 0 : _steps.rbegin()->first;
}
