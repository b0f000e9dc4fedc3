#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

struct Options {
    bool headless = false;
    int frames = -1;  // -1: the default for the mode
    std::string dataDir;
    std::string assets = HOLE_SOURCE_ASSETS;
    std::string logLevel = "info";
    uint64_t seed = 1;
    std::string screenshot;  // a PNG to write, then exit
    int atFrame = 0;         // the frame the screenshot shows, counting from 1; 0: the stage's, else 1
    int windowWidth = 540, windowHeight = 960;
    std::string input;      // a scripted input file to play (fingers and keys by frame)
    std::string report;     // a JSON file to write at exit: where the run stands
    std::string show;       // a screen stage to steer to (for screenshots), see app/ScreenStage.h
    std::string language;   // the device language the game starts with: "en" or "zh"; empty: the host's
    bool autoplay = false;  // the automatic player plays
    int levels = -1;        // with autoplay: stop once this many levels are finished (-1: the mode's default)
    std::string record;     // a file to write the session's input to, for --replay
    std::string replay;     // a recorded session to play back
    std::string summary;    // a JSON file to write at exit: the session level by level
    std::string soakLog;    // headless: a table of counters a leak makes grow, a row per level (SoakLog)
};
