#pragma once
// A recorded session (--record FILE, played back by --replay FILE): one JSON object with everything
// that shapes play besides the build and the assets, so that a replay is the same session frame for
// frame. It is an input script (InputScript.h) with "pixels": true and these members:
//
//   "recording": 1          the format's version
//   "seed"                  the seed of the random sources
//   "screen": [w, h]        the screen in pixels; the UI and the camera are laid out for it
//   "language"              the device language the game started with, "en" or "zh"
//   "frames"                how many frames the session ran
//   "frameSeconds"          the frame time: one number for all frames, or runs [[count, seconds], ...]
//   "start"                 the data folder's files when the session began, by name ("settings.json":
//                           progress and settings, "RavSDKPlug.json": the simulated ads); null if absent
//   "notes"                 [ { "frame", "text", "stop" } ]: what the automatic player said, and when
//   "adPresses"             [ { "frame", "at": [x, y] } ]: presses the ads over the screen took
//   "events"                fingers and keys by frame, as the game's input saw them
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

struct Recording {
    static constexpr int kVersion = 1;
    // The files of the data folder that shape play.
    static constexpr const char* kStartFiles[2] = {"settings.json", "RavSDKPlug.json"};

    uint64_t seed = 1;
    glm::ivec2 screen{1080, 1920};
    std::string language;  // "en" or "zh"
    int frames = 0;
    std::vector<std::pair<int, double>> frameSeconds;  // runs of equal frame times
    nlohmann::ordered_json start = nlohmann::ordered_json::object();
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    nlohmann::ordered_json adPresses = nlohmann::ordered_json::array();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();

    // The frame time of a frame, counting from 1; the last run's for frames past the end.
    double FrameSeconds(int frame) const;
    void AddFrameSeconds(double seconds);

    // The start files as they are in a data folder now.
    void ReadStart(const std::string& dataDir);
    // Writes them into a data folder; false with a reason.
    bool WriteStart(const std::string& dataDir, std::string& error) const;

    nlohmann::ordered_json ToJson() const;
    bool Write(const std::string& path, std::string& error) const;
    // False with a reason naming the file when it is missing or is no recording.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};
