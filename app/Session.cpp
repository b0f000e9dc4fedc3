/*
 * Sets up one run and steers it frame by frame. Prepare() turns the options into a script, a stage
 * or a replay; MakeInput() then picks the source of the fingers and creates the summary, which
 * BeforeFrame(), AfterFrame() and Finish() rely on without a check. A replay is played as an input
 * script plus its notes and ad presses, and its frame times and frame count come before those of
 * the options. Notes and a stop reason pass through Said() whether they are live or replayed.
 */
#include "app/Session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "app/AutoPlayer.h"
#include "app/GameStart.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunReport.h"
#include "app/SessionSummary.h"
#include "gameplay/UserComponent.h"
#include "platform/bridge/AdPlaceholders.h"
#include "platform/engine/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"

namespace {

// Headless, a player that is not told how many levels to play plays one, so a run always ends.
constexpr int kHeadlessLevels = 1;
// Ten seconds of play at the fixed frame time, for a headless run that nothing else limits.
constexpr int kHeadlessFrames = 600;

bool EmptyOrAbsent(const std::filesystem::path& dir) {
    std::error_code ec;
    return !std::filesystem::exists(dir, ec) || std::filesystem::is_empty(dir, ec);
}

// A data folder of its own for a replay or a screen stage, so that it never plays over a player's
// progress and always starts the same way.
bool FreshFolder(std::string& out, const std::string& what, std::string& error) {
    // mkdtemp() replaces the X's in place with a unique ending, so it needs a writable string, and
    // that string is the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / ("hole-" + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a data folder for the " + what + " under " +
                std::filesystem::temp_directory_path().string();
        return false;
    }
    out = pattern;
    return true;
}

}  // namespace

// Only a folder made for a stage is in _scratch; one made for a replay stays on disk.
Session::~Session() {
    std::error_code ec;
    if (!_scratch.empty()) std::filesystem::remove_all(_scratch, ec);  // a stage's data is of no use after
}

// The caller's options are changed too: the seed, language and data folder chosen here must be in
// them before the world is built from them.
std::unique_ptr<Session> Session::Prepare(Options& o, std::string& error) {
    std::unique_ptr<Session> s(new Session());
    if (!o.input.empty()) {
        s->_script = InputScript::Load(o.input, error);
        if (!s->_script) return nullptr;
    }
    if (!o.show.empty()) {
        s->_stage = ScreenStages::Find(o.show);
        if (o.dataDir.empty()) {
            if (!FreshFolder(o.dataDir, "stage", error)) return nullptr;
            s->_scratch = o.dataDir;
        }
    }
    if (!o.replay.empty()) {
        s->_replay = std::make_unique<Recording>();
        if (!Recording::Load(o.replay, *s->_replay, error)) return nullptr;
        // Recorded events are in screen pixels, hence "pixels". This script replaces one loaded
        // from --input.
        nlohmann::ordered_json doc = {{"pixels", true}, {"events", s->_replay->events}};
        s->_script = InputScript::FromJson(doc, o.replay, error);
        if (!s->_script) return nullptr;
        o.seed = s->_replay->seed;
        o.language = s->_replay->language;
        if (o.dataDir.empty()) {
            if (!FreshFolder(o.dataDir, "replay", error)) return nullptr;
        } else if (!EmptyOrAbsent(o.dataDir)) {
            error = "a replay starts from the recorded data; --data-dir " + o.dataDir + " is not empty";
            return nullptr;
        }
        if (!s->_replay->WriteStart(o.dataDir, error)) return nullptr;
    }
    // Comes after the replay block, so that recording a replay keeps the replay's seed, language
    // and start files, not those first given.
    if (!o.record.empty()) {
        s->_record.seed = o.seed;
        s->_record.language = o.language;
        s->_record.ReadStart(GameStart::WorldOptionsFor(o, 1, 1).dataDir.string());
    }
    s->_levelsWanted = o.levels;
    // Copied last, so that _o holds the changed values as well.
    s->_o = o;
    return s;
}

glm::ivec2 Session::Screen(glm::ivec2 fallback) const {
    return _replay ? _replay->screen : fallback;
}

bool Session::Scripted() const {
    return _script || _stage || _o.autoplay;
}

// The caller owns the returned backend, while _fingers, _recorder and the player keep pointing
// into it. It must therefore outlive the last BeforeFrame() and Finish().
std::unique_ptr<Engine::InputBackend> Session::MakeInput(std::unique_ptr<Engine::InputBackend> live,
                                                         glm::vec2 screenPixels, glm::vec2 windowPoints) {
    _summary = std::make_unique<SessionSummary>();
    if (_replay && glm::ivec2(screenPixels) != _replay->screen)
        Engine::Log::Warning(
            "The replay was recorded on a {0}x{1} screen and plays on {2}x{3}: it may go differently.",
            _replay->screen.x, _replay->screen.y, static_cast<int>(screenPixels.x),
            static_cast<int>(screenPixels.y));
    std::unique_ptr<Engine::InputBackend> backend;
    // A headless run without a script also gets scripted input, which then simply has no fingers
    // down. A live backend that is not used is destroyed on return.
    if (Scripted() || !live) {
        auto scripted = std::make_unique<Engine::ScriptedInput>();
        _fingers = scripted.get();
        backend = std::move(scripted);
        if (_script) _script->SetScale(windowPoints, screenPixels);
        _staging.fingers = _fingers;
        _staging.screen = screenPixels;
        if (_o.autoplay) {
            _player = std::make_unique<AutoPlayer>(*_fingers, screenPixels);
            _player->OnNote = [this](const std::string& text) { Said(_frame, text, false); };
        }
    } else {
        backend = std::move(live);
    }
    // Set without --record too, because replayed ad presses are given this screen size.
    _record.screen = glm::ivec2(screenPixels);
    // The device language decides which next items a level keeps: a replay starts with the same one.
    if (_record.language.empty())
        _record.language =
            Engine::Application::systemLanguage() == Engine::SystemLanguage::ChineseSimplified ? "zh" : "en";
    if (_o.record.empty()) return backend;
    // The recorder wraps whichever backend was chosen, so live and scripted fingers are recorded
    // alike.
    auto recorder = std::make_unique<InputRecorder>(std::move(backend));
    _recorder = recorder.get();
    return recorder;
}

// The replay is asked first because it also counts as scripted and would otherwise run at the
// fixed time.
double Session::FrameSeconds(int frame, double realSeconds) const {
    if (_replay) return _replay->FrameSeconds(frame);
    return Scripted() ? kFixedFrameSeconds : realSeconds;
}

// The first source that applies wins. An explicit 0 for --frames counts as a limit, and a script
// whose last event is at frame 500 runs for 620 frames.
int Session::FrameLimit(bool headless) const {
    if (_replay) return _replay->frames;
    if (_o.frames >= 0) return _o.frames;
    if (_script) return _script->LastFrame() + kFramesAfterScript;
    if (_o.autoplay || !headless) return -1;
    return kHeadlessFrames;
}

void Session::Said(int frame, const std::string& text, bool stop) {
    if (stop) {
        _stopped = text;
        _summary->SetStopped(text);
    } else {
        _summary->Note(text);
    }
    // The stop flag is recorded too, so a replay of a stopped run gives exit status 1 again.
    if (_recorder) _record.notes.push_back({{"frame", frame}, {"text", text}, {"stop", stop}});
}

void Session::BeforeFrame(int frame, double seconds) {
    // Set before anything else, because the player's notes and AdPressed() take their frame number
    // from here.
    _frame = frame;
    if (_recorder) {
        _recorder->SetFrame(frame);
        _record.AddFrameSeconds(seconds);
    }
    // The whole list is searched each frame, so entries need not be sorted by frame.
    if (_replay)
        for (const auto& n : _replay->notes)
            if (n["frame"].get<int>() == frame)
                Said(frame, n["text"].get<std::string>(), n.contains("stop") && n["stop"] == true);
    if (_replay)
        for (const auto& a : _replay->adPresses)
            if (a["frame"].get<int>() == frame)
                if (auto ads = Bridge::AdPlaceholders::Current())
                    ads->Press({a["at"][0].get<float>(), a["at"][1].get<float>()}, glm::vec2(_record.screen));
    if (_script && _fingers) _script->Apply(frame, *_fingers);
    if (_stage) _stage->step(frame, _staging);
    if (_player) {
        _player->BeforeFrame();
        // Said once only: a player that has given up would otherwise add the same note in every
        // later frame.
        if (_player->GaveUp() && _stopped.empty()) Said(frame, _player->GaveUpReason(), true);
    }
}

void Session::AdPressed(glm::vec2 p) {
    if (_recorder) _record.adPresses.push_back({{"frame", _frame}, {"at", {p.x, p.y}}});
}

void Session::AfterFrame(int) {
    _summary->AfterFrame();
}

// Only a live automatic player ends a run here; other runs, replays included, end by FrameLimit()
// or from outside.
bool Session::Done() const {
    if (!_o.autoplay || _replay) return false;
    if (!_stopped.empty()) return true;
    // Without a level count, a headless run or one with --frames wants one level, and a window run
    // gets -1 and goes on.
    const int wanted = _levelsWanted > 0               ? _levelsWanted
                       : _o.headless || _o.frames >= 0 ? kHeadlessLevels
                                                       : -1;
    if (wanted <= 0 || _summary->LevelsFinished() < wanted) return false;
    // Finished once the ride over the bridge is done and the next level number is saved.
    return Framework::GameEntry::GetComponent<KivGF::UserComponent>().GetUILevelId() > _summary->LastLevel();
}

int Session::ExitStatus() const {
    return _stopped.empty() ? 0 : 1;
}

bool Session::Finish(int frames, double wallSeconds, std::string& error) {
    bool ok = true;
    // Keeps the first failure only, and the later files are still written. `why` is taken by
    // reference so that it is read after the write has filled it, whatever order the arguments are
    // evaluated in.
    auto keep = [&](bool written, const std::string& why) {
        if (!written && ok) ok = false, error = why;
    };
    std::string why;
    if (!_o.report.empty()) keep(RunReport::Write(_o.report, frames, why), why);
    if (!_o.summary.empty()) keep(_summary->Write(_o.summary, frames, why), why);
    // The frame count and the events are known only now, so a recording exists on disk only after
    // Finish().
    if (_recorder) {
        _record.frames = frames;
        _record.events = _recorder->Events();
        keep(_record.Write(_o.record, why), why);
    }
    if (_o.autoplay || _replay) {
        std::printf("%s", _summary->Table().c_str());
        // 60 simulated seconds in 2 s of wall time print as 30x; a wall time of 0 prints 0x
        // instead of dividing by it.
        const double simulated = _summary->Seconds();
        std::printf("hole: %.1f s of play in %d frames took %.2f s: %.0fx real time\n", simulated, frames,
                    wallSeconds, wallSeconds > 0 ? simulated / wallSeconds : 0.0);
    }
    if (!_stopped.empty()) std::fprintf(stderr, "hole: autoplay stopped: %s\n", _stopped.c_str());
    return ok;
}
