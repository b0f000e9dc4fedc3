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
    int atFrame = 1;         // the frame the screenshot shows, counting from 1
    int windowWidth = 540, windowHeight = 960;
    std::string input;   // a scripted input file to play (fingers and keys by frame)
    std::string report;  // a JSON file to write at exit: where the run stands
};
