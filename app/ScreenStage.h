#pragma once
// Screens put on show for a screenshot (--show NAME): each stage steers the running game to its screen,
// frame by frame, as a tester would (a first touch, a form opened, the hole placed in a zone), and says
// at which frame the screen is ready. Stages register themselves from their own files:
//
//   const bool kHome = ScreenStages::Register({"home", "the home form in play", 150,
//                                              [](int frame, ScreenStageContext& c) { ... }});
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class ScriptedInput;
}

// The first frame at which the start screen takes a touch: until then the splash covers the window and
// takes the touches itself (it goes once the first level has loaded and its bar has run to 90 %, at about
// frame 226 of 1/60 s). Stages that play count from here.
constexpr int kFirstTouchFrame = 240;

// What a stage may use: the scripted fingers (screen pixels, origin bottom left) and the screen's size.
struct ScreenStageContext {
    Engine::ScriptedInput* fingers = nullptr;
    glm::vec2 screen{1080, 1920};
};

// Where a thumb rests: the lower middle of the screen.
glm::vec2 StageThumb(const ScreenStageContext& context);
// The frames since kFirstTouchFrame; the thumb taps there (down at 0, up at 2), which starts the level.
int StartLevel(int frame, ScreenStageContext& context);

struct ScreenStage {
    std::string name;
    std::string about;   // one line for --help
    int readyFrame = 1;  // the frame the screenshot shows unless --at-frame says otherwise
    // Called before every frame, counting from 1.
    std::function<void(int frame, ScreenStageContext& context)> step;
};

class ScreenStages {
public:
    static bool Register(ScreenStage stage);
    static const ScreenStage* Find(const std::string& name);
    static std::vector<std::string> Names();
};
