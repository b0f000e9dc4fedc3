#include "app/Recording.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

bool ReadText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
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
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot read the recording " + path;
        return false;
    }
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("recording", 0) != kVersion) {
        error = path + ": not a recording of this version (\"recording\": " + std::to_string(kVersion) + ")";
        return false;
    }
    const Json& screen = j.value("screen", Json());
    if (!j["seed"].is_number_unsigned() || !j["frames"].is_number_integer() || !screen.is_array() ||
        screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer() ||
        !j["events"].is_array()) {
        error = path + ": a recording needs \"seed\", \"frames\", \"screen\": [w, h] and \"events\"";
        return false;
    }
    Recording r;
    r.seed = j["seed"].get<uint64_t>();
    r.frames = j["frames"].get<int>();
    r.screen = {screen[0].get<int>(), screen[1].get<int>()};
    r.language = j.value("language", "");
    if (r.language != "" && r.language != "en" && r.language != "zh") {
        error = path + ": \"language\" is \"en\" or \"zh\"";
        return false;
    }
    const Json& fs = j.value("frameSeconds", Json(1.0 / 60.0));
    if (fs.is_number()) {
        r.frameSeconds.emplace_back(std::max(r.frames, 1), fs.get<double>());
    } else if (fs.is_array()) {
        for (const Json& run : fs) {
            if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() || !run[1].is_number()) {
                error = path + ": \"frameSeconds\" runs are [count, seconds]";
                return false;
            }
            r.frameSeconds.emplace_back(run[0].get<int>(), run[1].get<double>());
        }
    }
    if (r.screen.x < 16 || r.screen.y < 16 || r.frames < 0) {
        error = path + ": the screen or the frame count is out of range";
        return false;
    }
    r.start = j.value("start", Json::object());
    r.notes = j.value("notes", Json::array());
    r.events = j["events"];
    out = std::move(r);
    return true;
}
