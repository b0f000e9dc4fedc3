#pragma once
// `--soak-log FILE`: a row per level of a long headless session with what a leak makes grow: resident
// memory, live objects and the scene objects among them, entities per group, pooled instances, open
// files, tweens, timers, routines, event handlers, and the frame time. A row is taken as the next level's
// number is saved, the same moment in every level, and flushed at once so a stopped soak keeps its rows.
// scripts/soak plays a hundred levels with it and compares the rows.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/World.h"

class SoakLog {
public:
    // Null with a reason when the file cannot be written.
    static std::unique_ptr<SoakLog> Open(const std::string& path, std::string& error);

    // After every frame; `frameSeconds` is the wall time the frame took.
    void AfterFrame(Engine::World& world, double frameSeconds);

private:
    explicit SoakLog(std::ofstream out) : _out(std::move(out)) {}
    void WriteRow(Engine::World& world, int level);

    std::ofstream _out;
    int _shownLevel = -1;  // the level number saved when the last row was taken; -1 before the first look
    int _frames = 0;       // frames since the last row
    double _frameSeconds = 0, _slowestFrame = 0;
};
