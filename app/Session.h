#pragma once
// One run of the game as the command line asks for it, apart from the window or headless loop that
// runs the frames: where the fingers come from (the mouse, an input script, the automatic player, a
// replay), whether they are recorded, the frame times, when the run is over, and what is written at
// the end (the report, the summary, the recording). Both loops drive it the same way:
//
//   auto session = Session::Prepare(options, error);     // before the world: a replay's seed and data
//   Engine::World world(...); world.SetInputBackend(session->MakeInput(...));
//   for (int i = 1; !session->Done(i); ++i) {
//       session->BeforeFrame(i); world.Frame(session->FrameSeconds(i, real)); session->AfterFrame(i);
//   }
//   session->Finish(played, wallSeconds, error);
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/ScreenStage.h"
#include "platform/engine/input/Input.h"

class AutoPlayer;
class InputRecorder;
class InputScript;
class SessionSummary;

class Session {
public:
    static constexpr double kFixedFrameSeconds = 1.0 / 60.0;
    // Frames a scripted run goes on after the script's last event, so its effects play out.
    static constexpr int kFramesAfterScript = 120;

    // Before the world exists: reads the input script or the replay, takes a replay's seed into the
    // options and its start files into a fresh data folder (one of its own unless --data-dir names an
    // empty one), and keeps the data folder's start files for a recording. Null with a reason.
    static std::unique_ptr<Session> Prepare(Options& options, std::string& error);
    ~Session();

    // The screen to run headless on: a replay's own, else the given one.
    glm::ivec2 Screen(glm::ivec2 fallback) const;
    // The input backend for the world. `live` is the window's (null headless); it is used unless a
    // script, a replay or the automatic player gives the fingers. `windowPoints` are what an input
    // script's positions mean.
    std::unique_ptr<Engine::InputBackend> MakeInput(std::unique_ptr<Engine::InputBackend> live,
                                                    glm::vec2 screenPixels, glm::vec2 windowPoints);
    // Fingers from a script, a replay, a screen stage or the player play at a fixed frame time, as
    // headless does.
    bool Scripted() const;
    // The frame a screen stage's screen is ready, 1 without a stage.
    int StageReadyFrame() const { return _stage ? _stage->readyFrame : 1; }
    double FrameSeconds(int frame, double realSeconds) const;
    // The frames to run at most; -1 for no limit (the window: until it is closed).
    int FrameLimit(bool headless) const;

    void BeforeFrame(int frame, double seconds);
    // The ads' placeholders over the screen took a press (the window's mouse): recorded, and pressed
    // again at the same frame on replay, so a video closed early is closed early again.
    void AdPressed(glm::vec2 screenPoint);
    void AfterFrame(int frame);
    // After frame `frame`: the run is over (the levels asked for are finished, the player stopped).
    bool Done() const;

    // Writes the report, the summary and the recording that were asked for and, for the automatic
    // player or a replay, prints the summary's table and the speed. False with a reason.
    bool Finish(int frames, double wallSeconds, std::string& error);
    // 0, or 1 when the automatic player stopped before it was done.
    int ExitStatus() const;
    const SessionSummary& Summary() const { return *_summary; }

private:
    Session() = default;
    void Said(int frame, const std::string& text, bool stop);

    Options _o;
    std::string _scratch;  // a data folder made for this session alone, removed with it
    std::unique_ptr<Recording> _replay;
    std::unique_ptr<InputScript> _script;
    const ScreenStage* _stage = nullptr;
    ScreenStageContext _staging;
    Recording _record;  // the session being recorded, when --record
    InputRecorder* _recorder = nullptr;
    Engine::ScriptedInput* _fingers = nullptr;
    std::unique_ptr<AutoPlayer> _player;
    std::unique_ptr<SessionSummary> _summary;
    int _frame = 0;
    int _levelsWanted = -1;
    std::string _stopped;
};
