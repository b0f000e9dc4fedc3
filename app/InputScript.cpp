/*
 * Turns a JSON script into steps filed by frame number and plays them into the scripted backend.
 * Load reads the text and hands it to FromJson, which checks each event and stops at the first bad
 * one, so a caller gets a whole script or none. Apply is then called with each frame's number and
 * converts positions through ToScreen only at that point, so SetScale may come after loading but
 * must precede the frames it is meant for. Steps on the same frame play in the order they were
 * added.
 */
#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/input/Input.h"

namespace {

using Json = nlohmann::ordered_json;

// Takes exactly two numbers; on anything else `out` keeps its old value.
bool ReadPoint(const Json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// A value of the wrong type counts as missing: 2.5 or "2" gives the fallback, not an error.
int IntOr(const Json& e, const char* key, int fallback) {
    auto it = e.find(key);
    return it != e.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input script " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value, which FromJson turns into
    // an ordinary error.
    const Json doc = Json::parse(text.str(), nullptr, false);
    return FromJson(doc, path, error);
}

std::unique_ptr<InputScript> InputScript::FromJson(const Json& doc, const std::string& path,
                                                   std::string& error) {
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = path + ": an input script is a JSON object with a list \"events\"";
        return nullptr;
    }
    auto script = std::unique_ptr<InputScript>(new InputScript());
    script->_pixels = doc.value("pixels", false);
    // "screen" is read only when "pixels" is true. Sizes under 1 are refused because ToScreen
    // divides by them.
    if (auto it = doc.find("screen"); script->_pixels && it != doc.end()) {
        glm::vec2 size;
        if (!ReadPoint(*it, size) || size.x < 1 || size.y < 1) {
            error = path + ": \"screen\" is the width and height in pixels the positions were taken on";
            return nullptr;
        }
        script->_pixelScreen = size;
    }
    int index = 0;
    for (const Json& e : doc["events"]) {
        const std::string where = path + ": event " + std::to_string(index++);
        // An event that is not an object, or has no whole-number frame, gets 0 and is refused just
        // below.
        const int frame = e.is_object() ? IntOr(e, "frame", 0) : 0;
        if (frame < 1) {
            error = where + " needs a \"frame\" of 1 or more";
            return nullptr;
        }
        const int finger = IntOr(e, "finger", 0);
        glm::vec2 p;
        // The tests run in order and the first match wins. A malformed point fails its test and
        // falls through, so an event with only "down": [5] ends in the error at the bottom.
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
            // Leaving "press" out means a press; any value other than true is a release.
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
            const int frames = std::max(1, IntOr(e, "frames", 60));
            const int hold = std::max(0, IntOr(e, "hold", 0));
            script->Add(frame, {Step::Kind::Down, finger, points.front()});
            const int legs = static_cast<int>(points.size()) - 1;
            for (int f = 1; f <= frames && legs > 0; ++f) {
                // t counts legs travelled, and each leg gets an equal share of the frames whatever
                // its length. With 3 points and 120 frames, f = 90 gives t = 1.5: halfway from the
                // second point to the third.
                const float t = static_cast<float>(f) / static_cast<float>(frames) * static_cast<float>(legs);
                // On the last frame t equals the number of legs, which would index past the final
                // point; the clamp keeps the last leg, and the mix then lands on its end.
                const int leg = std::min(legs - 1, static_cast<int>(t));
                const glm::vec2 at = glm::mix(points[leg], points[leg + 1], t - static_cast<float>(leg));
                script->Add(frame + f, {Step::Kind::Move, finger, at});
            }
            // A drag on frame 100 with 120 frames and no hold moves on frames 101 to 220 and lifts
            // on 221. A drag of one point has no moves but is lifted on the same schedule.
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
    // Pixels taken on a 1080 by 1920 screen and played on 540 by 960 are halved: (400, 800)
    // becomes (200, 400).
    if (_pixels) return _pixelScreen ? point * (_screen / *_pixelScreen) : point;
    const glm::vec2 scale = _screen / _window;
    // With a 540 by 960 window on a 1080 by 1920 screen the scale is 2, so (270, 700) becomes
    // (540, 1920 - 1400) = (540, 520).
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
    // The map is sorted by frame, so its last key is the highest whatever order the file had, and
    // a drag counts up to its lift.
    return _steps.empty() ? 0 : _steps.rbegin()->first;
}
