#include "app/Recording.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json/JsonFile.h"

namespace {

using Json = nlohmann::ordered_json;

// A recording grows by about 40 KB a level of play and nests a few levels (the start files are kept as
// text): far inside these bounds, which keep a hostile file from stalling the start or crashing the
// copy of its members.
constexpr size_t kMaxBytes = 64u << 20;
constexpr int kMaxDepth = 32;
// Frames of a session, in all: as many as --frames takes, so that sums of frame counts stay ints.
constexpr uint64_t kMaxFrames = 100000000;

// A whole number from 0 to `hi`: never a larger one wrapped into range.
bool WholeUpTo(const Json& j, uint64_t hi) {
    return j.is_number_unsigned() && j.get<uint64_t>() <= hi;
}

// A place on a screen, in pixels: a number a float holds, far past any screen.
bool Pixel(const Json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= 1e6;
}

bool ReadText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The member of an object, or null: for anything that is no object or has no such member.
const Json& Member(const Json& j, const char* key) {
    static const Json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

}  // namespace

double Recording::FrameSeconds(int frame) const {
    if (frameSeconds.empty()) return 1.0 / 60.0;
    int first = 1;
    for (const auto& [count, seconds] : frameSeconds) {
        if (frame < first + count) return seconds;
        first += count;
    }
    return frameSeconds.back().second;
}

void Recording::AddFrameSeconds(double seconds) {
    if (!frameSeconds.empty() && frameSeconds.back().second == seconds)
        ++frameSeconds.back().first;
    else
        frameSeconds.emplace_back(1, seconds);
}

void Recording::ReadStart(const std::string& dataDir) {
    start = Json::object();
    for (const char* name : kStartFiles) {
        std::string text;
        // Kept as the text it is: a file the game cannot read is part of what shaped the session too.
        start[name] = ReadText(std::filesystem::path(dataDir) / name, text) ? Json(text) : Json(nullptr);
    }
}

bool Recording::WriteStart(const std::string& dataDir, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    for (const auto& [name, text] : start.items()) {
        if (!text.is_string()) continue;
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            error = "the recording names a start file outside the data folder: " + name;
            return false;
        }
        std::ofstream out(std::filesystem::path(dataDir) / name, std::ios::binary | std::ios::trunc);
        out << text.get<std::string>();
        if (!out) {
            error = "cannot write " + (std::filesystem::path(dataDir) / name).string();
            return false;
        }
    }
    return true;
}

Json Recording::ToJson() const {
    Json runs = Json::array();
    for (const auto& [count, seconds] : frameSeconds) runs.push_back({count, seconds});
    Json j;
    j["recording"] = kVersion;
    j["seed"] = seed;
    j["screen"] = {screen.x, screen.y};
    j["language"] = language;
    j["frames"] = frames;
    if (frameSeconds.size() == 1)
        j["frameSeconds"] = frameSeconds.front().second;
    else
        j["frameSeconds"] = runs;
    j["start"] = start;
    j["notes"] = notes;
    j["adPresses"] = adPresses;
    j["pixels"] = true;
    j["events"] = events;
    return j;
}

bool Recording::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    // One event a line: long sessions stay readable and diffable.
    if (out) {
        Json head = ToJson();
        head.erase("events");
        std::string text = head.dump();
        text.pop_back();  // the closing brace
        out << text << ",\"events\":[";
        for (size_t i = 0; i < events.size(); ++i) out << (i ? ",\n" : "\n") << events[i].dump();
        out << "\n]}\n";
    }
    if (!out) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    Json j;
    if (!JsonFile::Read(path, j, error, kMaxBytes, kMaxDepth)) return false;
    const Json& version = Member(j, "recording");
    if (!j.is_object() || !version.is_number_integer() || version.get<int>() != kVersion) {
        error = path + ": not a recording of this version (\"recording\": " + std::to_string(kVersion) + ")";
        return false;
    }
    const Json &seed = Member(j, "seed"), &frames = Member(j, "frames"), &screen = Member(j, "screen");
    if (!seed.is_number_unsigned() || !frames.is_number_integer() || !screen.is_array() ||
        screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer() ||
        !Member(j, "events").is_array()) {
        error = path + ": a recording needs \"seed\", \"frames\", \"screen\": [w, h] and \"events\"";
        return false;
    }
    if (!WholeUpTo(frames, kMaxFrames) || !WholeUpTo(screen[0], 16384) || !WholeUpTo(screen[1], 16384)) {
        error = path + ": the screen or the frame count is out of range";
        return false;
    }
    Recording r;
    r.seed = seed.get<uint64_t>();
    r.frames = frames.get<int>();
    r.screen = {screen[0].get<int>(), screen[1].get<int>()};
    if (r.screen.x < 16 || r.screen.y < 16 || r.screen.x > 16384 || r.screen.y > 16384 || r.frames < 0) {
        error = path + ": the screen or the frame count is out of range";
        return false;
    }
    const Json& language = Member(j, "language");
    r.language = language.is_string() ? language.get<std::string>() : "";
    if (!language.is_null() && r.language != "" && r.language != "en" && r.language != "zh") {
        error = path + ": \"language\" is \"en\" or \"zh\"";
        return false;
    }
    // Frame times are what a frame may be given: more than nothing, at most a second.
    auto frameTime = [](const Json& t) {
        return t.is_number() && t.get<double>() > 0 && t.get<double>() <= 1;
    };
    const Json& times = Member(j, "frameSeconds");
    if (times.is_null()) {
        r.frameSeconds.emplace_back(std::max(r.frames, 1), 1.0 / 60.0);
    } else if (frameTime(times)) {
        r.frameSeconds.emplace_back(std::max(r.frames, 1), times.get<double>());
    } else if (times.is_array()) {
        uint64_t counted = 0;
        for (const Json& run : times) {
            if (!run.is_array() || run.size() != 2 || !WholeUpTo(run[0], kMaxFrames - counted) ||
                run[0].get<uint64_t>() < 1 || !frameTime(run[1])) {
                error = path + ": \"frameSeconds\" runs are [count, seconds] with seconds in (0, 1], " +
                        std::to_string(kMaxFrames) + " frames at most in all";
                return false;
            }
            counted += run[0].get<uint64_t>();
            r.frameSeconds.emplace_back(run[0].get<int>(), run[1].get<double>());
        }
    } else {
        error = path + ": \"frameSeconds\" is seconds in (0, 1] or a list of runs";
        return false;
    }
    r.start = j.contains("start") ? j["start"] : Json::object();
    r.notes = j.contains("notes") ? j["notes"] : Json::array();
    r.adPresses = j.contains("adPresses") ? j["adPresses"] : Json::array();
    if (!r.start.is_object() || !r.notes.is_array() || !r.adPresses.is_array()) {
        error = path + ": \"start\" is an object, \"notes\" and \"adPresses\" are lists";
        return false;
    }
    for (const Json& n : r.notes)
        if (!WholeUpTo(Member(n, "frame"), kMaxFrames) || !Member(n, "text").is_string() ||
            !(Member(n, "stop").is_null() || Member(n, "stop").is_boolean())) {
            error = path + ": \"notes\" are { \"frame\", \"text\", \"stop\" }";
            return false;
        }
    for (const Json& a : r.adPresses)
        if (!WholeUpTo(Member(a, "frame"), kMaxFrames) || !Member(a, "at").is_array() ||
            a["at"].size() != 2 || !Pixel(a["at"][0]) || !Pixel(a["at"][1])) {
            error = path + ": \"adPresses\" are { \"frame\", \"at\": [x, y] }";
            return false;
        }
    r.events = Member(j, "events");
    out = std::move(r);
    return true;
}
