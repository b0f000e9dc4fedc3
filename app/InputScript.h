#pragma once
// A scripted input file (--input FILE): fingers and keys at frame numbers, played through the engine's
// scripted input backend, the same way headless and in the window. Positions are window points with
// the origin at the top left, as a mouse gives them; they are scaled to the screen's pixels.
//
//   { "events": [
//       { "frame": 30,  "finger": 0, "down": [270, 700] },
//       { "frame": 31,  "finger": 0, "move": [270, 500] },
//       { "frame": 90,  "finger": 0, "up": true },
//       { "frame": 100, "drag": [[270, 700], [200, 600], [330, 600]], "frames": 120 },
//       { "frame": 300, "key": "M", "press": true },
//       { "frame": 301, "key": "M", "press": false }
//   ] }
//
// "finger" defaults to 0; { "frame": 40, "finger": 0, "cancel": true } is the system taking a finger
// away. With "pixels": true at the top, positions are screen pixels with the origin at the bottom left,
// as the screen reports them (recorded sessions are written so); they are scaled only when the script says
// which screen they were taken on ("screen": [1080, 1920], as a recording does) and the screen differs. A
// "drag" puts the finger down on its first point on "frame", moves it along the points at an even pace over
// "frames" frames (60 unless given), holds it there as long as "hold" says (frames, 0 unless given), then
// lifts it. Frames count from 1, the first frame the game runs.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace Engine {
class ScriptedInput;
enum class KeyCode : int;
}  // namespace Engine

class InputScript {
public:
    // Null with a reason naming the file and the event when the file is missing or malformed.
    static std::unique_ptr<InputScript> Load(const std::string& path, std::string& error);
    // The same from a parsed document; `where` names it in errors.
    static std::unique_ptr<InputScript> FromJson(const nlohmann::ordered_json& doc, const std::string& where,
                                                 std::string& error);

    // The points of the window the script was written for, and the screen's pixels they map to.
    void SetScale(glm::vec2 windowPoints, glm::vec2 screenPixels);
    // Feeds what the script says for this frame (counting from 1) into the backend.
    void Apply(int frame, Engine::ScriptedInput& input) const;
    // The last frame that has an event; the run may stop after it.
    int LastFrame() const;

private:
    struct Step {
        enum class Kind { Down, Move, Up, Cancel, KeyPress, KeyRelease } kind;
        int finger = 0;
        glm::vec2 point{0.f};
        Engine::KeyCode key{};
    };
    void Add(int frame, Step step) { _steps[frame].push_back(step); }
    glm::vec2 ToScreen(glm::vec2 point) const;

    std::map<int, std::vector<Step>> _steps;
    glm::vec2 _window{540, 960};
    glm::vec2 _screen{1080, 1920};
    bool _pixels = false;                   // positions are screen pixels already
    std::optional<glm::vec2> _pixelScreen;  // the screen those pixels were taken on
};
