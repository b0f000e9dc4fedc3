#pragma once
// `--soak-log FILE`: a row per level of a long headless session with what a leak makes grow: resident
// memory and the allocator's bytes in use, live objects and the scene objects among them, entities,
// pooled instances, open files, tweens, timers, routines, event handlers, and the frame time. A row is
// taken when play starts in the next level (the one left behind has gone, nothing of the new one has
// been made yet: the same moment in every level) and flushed at once, so a stopped soak keeps its rows.
// scripts/soak plays a hundred levels with it and compares the rows.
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
    void WriteRow(Engine::World& world, int level, const std::string& name);

    std::ofstream _out;
    int _shownLevel = -1;  // the level being played; -1 before the first look
    int _finished = -1;    // a level that was finished, waiting for play to start in the next one
    std::string _finishedName;
    int _frames = 0;  // frames since the last row
    double _frameSeconds = 0, _slowestFrame = 0;
};
