// kill_play: kills headless autoplay with SIGKILL at random moments, restarting it on the same data
// folder each time, and checks after every kill what a phone's player would see on the next start:
//   - the settings file (or, between the two renames of a save, its backup) and the SDK cache parse,
//     and nothing was set aside as unreadable;
//   - the run started from what was on disk;
//   - what is on disk now is a state the run really had (nothing forward past what was earned) and no
//     older than the last save the run logged (nothing back past the last save);
//   - the game starts again and plays on.
// The run's log (at debug level) names every change of the settings store with its time and every save,
// which is how the states and the saves are known. At the end it prints the kills, the restarts and the
// largest loss of progress in seconds of play.
//
//   kill_play --hole build/default/hole [--kills N] [--seed S] [--max-wait-ms M] [--keep DIR] [--verbose 1]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;  // compared as values: the order of members is not what is checked

struct Config {
    std::string hole;
    int kills = 20;
    uint64_t seed = 1;
    int maxWaitMs = 400;
    std::string keep;  // keep the data folder here instead of a temporary one
    bool verbose = false;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ===================================================================================================
// [SECTION] what is on disk
// ===================================================================================================

// A durable file as its next load finds it: the file, or the backup while only that exists (a kill
// between the two renames of a save). Null when neither exists; a problem when what is there does not
// parse as a JSON object.
struct OnDisk {
    std::optional<Json> value;
    bool fromBackup = false;
    std::string problem;
};

std::optional<Json> ParseObject(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

OnDisk ReadDurable(const fs::path& file) {
    OnDisk d;
    const fs::path bak = file.string() + ".bak";
    for (const fs::path& p : {file, bak}) {
        if (!fs::exists(p)) continue;
        if (!ParseObject(ReadAll(p))) d.problem += p.filename().string() + " does not parse; ";
    }
    if (!d.problem.empty()) return d;
    if (fs::exists(file)) {
        d.value = ParseObject(ReadAll(file));
    } else if (fs::exists(bak)) {
        d.value = ParseObject(ReadAll(bak));
        d.fromBackup = true;
    }
    return d;
}

// Files the game set aside as unreadable, and temporary files of saves that never finished.
struct Leftovers {
    std::vector<std::string> setAside, temporaries;
};

Leftovers FindLeftovers(const fs::path& data) {
    Leftovers l;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::end(it); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) l.setAside.push_back(name);
        if (name.find(".tmp-") != std::string::npos) l.temporaries.push_back(name);
    }
    return l;
}

// ===================================================================================================
// [SECTION] what the run logged
// ===================================================================================================

// The states the settings store went through in one run, from what it read to its last change, and how
// far its saves got.
struct RunLog {
    bool read = false;
    Json readState;
    std::vector<Json> states;   // states[0] is what was read
    std::vector<double> times;  // seconds of play when each state began
    int saved = -1;             // the state the last logged save wrote
    double lastTime = 0;        // the latest time the store logged
    bool fromBackup = false;
    std::vector<std::string> errors;
    std::vector<std::string> cache;  // the SDK cache texts it saved, in order
};

// "<stamp> [level] message"; false for a line the kill cut short.
bool SplitLine(const std::string& line, std::string& level, std::string& message) {
    const size_t open = line.find(" ["), close = line.find("] ");
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    level = line.substr(open + 2, close - open - 2);
    message = line.substr(close + 2);
    return true;
}

// "... at 12.5 s." at the end of a message: the time, and the message without it.
bool TakeTime(std::string& message, double& t) {
    const size_t at = message.rfind(" at ");
    if (at == std::string::npos || !message.ends_with(" s.")) return false;
    t = std::strtod(message.c_str() + at + 4, nullptr);
    message.resize(at);
    return true;
}

void Apply(RunLog& r, const std::string& message) {
    static const std::string kRead = "Settings read (", kSet = "Setting '", kNow = "' is now ",
                             kRemoved = "' removed", kSaved = "Settings saved", kAll = "All settings removed",
                             kCache = "缓存SDK数据:";
    if (message.starts_with(kCache)) {
        r.cache.push_back(message.substr(kCache.size()));
        return;
    }
    if (message.starts_with(kRead)) {
        const size_t colon = message.find("): ");
        r.read = colon != std::string::npos;
        if (!r.read) return;
        r.fromBackup = message.compare(kRead.size(), 6, "backup") == 0;
        r.readState = Json::parse(message.substr(colon + 3), nullptr, false);
        r.states = {r.readState};
        r.times = {0};
        return;
    }
    std::string m = message;
    double t = 0;
    if (!r.read || !TakeTime(m, t)) return;
    r.lastTime = std::max(r.lastTime, t);
    if (m == kSaved) {
        r.saved = static_cast<int>(r.states.size()) - 1;
        return;
    }
    Json next = r.states.back();
    if (m == kAll) {
        next = Json::object();
    } else if (m.starts_with(kSet)) {
        const size_t now = m.find(kNow);
        if (now != std::string::npos) {
            next[m.substr(kSet.size(), now - kSet.size())] = Json::parse(m.substr(now + kNow.size()));
        } else if (m.ends_with(kRemoved)) {
            next.erase(m.substr(kSet.size(), m.size() - kSet.size() - kRemoved.size()));
        } else {
            return;
        }
    } else {
        return;
    }
    r.states.push_back(std::move(next));
    r.times.push_back(t);
}

RunLog ReadLog(const fs::path& file) {
    RunLog r;
    std::string text = ReadAll(file), level, message;
    // The kill may have cut the last line: only whole lines count.
    text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!SplitLine(line, level, message)) continue;
        if (level == "error") r.errors.push_back(message);
        if (level == "debug" || level == "info") Apply(r, message);
    }
    return r;
}

// ===================================================================================================
// [SECTION] runs
// ===================================================================================================

struct Run {
    bool killed = false;
    int status = -1;  // the exit status when it ended by itself; 128 + N for a death by signal N
    double wallSeconds = 0;
};

Run Start(const Config& c, const std::vector<std::string>& args, const fs::path& scratch, int waitMicros) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open((scratch / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open((scratch / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        std::vector<char*> argv{const_cast<char*>(c.hole.c_str())};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(c.hole.c_str(), argv.data());
        _exit(127);
    }
    Run r;
    int status = 0;
    const auto deadline = start + std::chrono::microseconds(waitMicros);
    while (true) {
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        if (waitMicros >= 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// ===================================================================================================
// [SECTION] the checks
// ===================================================================================================

struct Figures {
    int kills = 0, runs = 0, endedByThemselves = 0, killedBeforeRead = 0, killedDuringPlay = 0;
    int fromBackup = 0, changes = 0, lostChanges = 0, runsThatProgressed = 0;
    double largestLoss = 0;  // seconds of play
    int largestLossRun = -1;
    std::vector<std::string> failures;
};

const Json& UserData(const Json& settings) {
    static const Json none;
    auto it = settings.find("Setting.UserData");
    return it == settings.end() ? none : *it;
}

// What is on disk after run `i`, against what the run read and did.
void CheckRun(int i, const Run& run, const RunLog& log, const Json& before, const Json& after, Figures& f) {
    auto fail = [&](const std::string& what) {
        f.failures.push_back("run " + std::to_string(i) + ": " + what);
    };
    for (const auto& e : log.errors) fail("logged an error: " + e);
    if (!run.killed && run.status != 0 && run.status != 1)
        fail("ended by itself with status " + std::to_string(run.status));
    if (!log.read) {
        if (!run.killed || run.wallSeconds > 2.0) fail("never read its settings");
        if (after != before) fail("changed the settings without logging a read");
        ++f.killedBeforeRead;
        return;
    }
    if (log.readState != before) fail("started from " + log.readState.dump() + ", not from " + before.dump());
    f.fromBackup += log.fromBackup ? 1 : 0;
    const int last = static_cast<int>(log.states.size()) - 1;
    f.changes += last;
    bool progressed = false;
    for (int k = 1; k <= last && !progressed; ++k) progressed = UserData(log.states[k]) != UserData(before);
    f.runsThatProgressed += progressed ? 1 : 0;
    if (run.killed && last > 0) ++f.killedDuringPlay;
    int found = -1;
    for (int k = last; k >= 0 && found < 0; --k)
        if (log.states[k] == after) found = k;
    if (found < 0) return fail("left " + after.dump() + " on disk, a state it never had");
    if (found < log.saved) {
        // An earlier state may come back later (a value set and set back): look for it past the save too.
        return fail("left state " + std::to_string(found) + " on disk after it logged saving state " +
                    std::to_string(log.saved) + ": " + after.dump());
    }
    if (found < last) {
        const double loss = log.lastTime - log.times[found + 1];
        f.lostChanges += last - found;
        if (loss > f.largestLoss) f.largestLoss = loss, f.largestLossRun = i;
    }
}

// The SDK cache on disk is the one before the run or one the run saved; only the last may be unfinished.
void CheckCache(int i, const RunLog& log, const std::optional<Json>& before, const std::optional<Json>& after,
                Figures& f) {
    if (after == before) return;
    const int n = static_cast<int>(log.cache.size());
    for (int k = n - 1; k >= std::max(0, n - 2); --k)
        if (after && ParseObject(log.cache[k]) == after) return;
    f.failures.push_back("run " + std::to_string(i) + ": the SDK cache on disk is none the run saved last");
}

std::vector<std::string> PlayArgs(const fs::path& data, uint64_t seed) {
    return {"--headless",  "--autoplay", "--levels",           "1000",        "--data-dir",
            data.string(), "--seed",     std::to_string(seed), "--log-level", "debug"};
}

int Main(const Config& c) {
    std::string pattern = (fs::temp_directory_path() / "hole-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::fprintf(stderr, "kill_play: no temporary folder\n"), 1;
    const fs::path scratch = pattern, data = c.keep.empty() ? scratch / "data" : fs::path(c.keep);
    fs::remove_all(data);
    const fs::path settingsFile = data / "settings.json";
    const fs::path cacheFile = data / "LocalFile/UserData/TestGameCashData.txt";
    // A cache the SDK wrote earlier, so that there is one to keep whole.
    fs::create_directories(cacheFile.parent_path());
    std::ofstream(cacheFile) << R"({"GameIsplayed":["TestGame"],"lastGameName":"TestGame",)"
                             << R"("StartguideCount":[{"guideId":1,"count":2}],"CompleteguideCount":[]})";

    std::mt19937_64 random(c.seed);
    std::uniform_int_distribution<int> wait(0, c.maxWaitMs * 1000);
    Figures f;
    Json before = Json::object();
    std::optional<Json> cacheBefore = ReadDurable(cacheFile).value;
    const Json first = before;
    auto checkDisk = [&](int i, OnDisk& settings, OnDisk& cache) {
        settings = ReadDurable(settingsFile);
        cache = ReadDurable(cacheFile);
        for (auto* d : {&settings, &cache})
            if (!d->problem.empty()) f.failures.push_back("run " + std::to_string(i) + ": " + d->problem);
        const Leftovers l = FindLeftovers(data);
        for (auto& name : l.setAside)
            f.failures.push_back("run " + std::to_string(i) + ": set aside " + name);
        // The next start removes what a killed save left; only the last kill's may be there.
        if (l.temporaries.size() > 2)
            f.failures.push_back("run " + std::to_string(i) + ": " + std::to_string(l.temporaries.size()) +
                                 " temporary files are left");
    };
    for (int i = 0; i <= c.kills; ++i) {
        // The last run plays a minute and ends by itself: saved, with a report that must show it played.
        const bool last = i == c.kills;
        fs::remove(data / "hole.log");
        std::vector<std::string> args = PlayArgs(data, c.seed + static_cast<uint64_t>(i));
        if (last)
            args.insert(args.end(), {"--frames", "3600", "--report", (scratch / "report.json").string()});
        const Run run = Start(c, args, scratch, last ? -1 : wait(random));
        ++f.runs;
        f.kills += run.killed ? 1 : 0;
        f.endedByThemselves += run.killed ? 0 : 1;
        const RunLog log = ReadLog(data / "hole.log");
        OnDisk settings, cache;
        checkDisk(i, settings, cache);
        const Json after = settings.value.value_or(Json::object());
        CheckRun(i, run, log, before, after, f);
        CheckCache(i, log, cacheBefore, cache.value, f);
        if (c.verbose)
            std::printf("run %d: %s after %.3f s, status %d, %zu states, saved %d, %.2f s of play, gold %s\n",
                        i, run.killed ? "killed" : "ended", run.wallSeconds, run.status, log.states.size(),
                        log.saved, log.lastTime, UserData(after).value("Gold", "-").c_str());
        if (last) {
            const Json report = ParseObject(ReadAll(scratch / "report.json")).value_or(Json());
            const Json& user = UserData(after);
            if (run.status != 0)
                f.failures.push_back("the last run ended with " + std::to_string(run.status));
            if (report.is_null() || !user.is_object() || report.value("gold", "") != user.value("Gold", "") ||
                report.value("shownLevelId", -1) != user.value("UiLevelId", -2) ||
                report.value("logicLevelId", -1) != user.value("LogicLevelId", -2))
                f.failures.push_back("the last run's report does not tell the progress on disk: " +
                                     report.dump() + " against " + user.dump());
            if (report.value("swallowed", 0) <= 0) f.failures.push_back("the last run swallowed nothing");
        }
        if (!f.failures.empty()) {
            std::fprintf(stderr, "kill_play: run %d (%s after %.3f s): its stderr ends\n%s\n", i,
                         run.killed ? "killed" : "ended", run.wallSeconds,
                         ReadAll(scratch / "stderr.txt").substr(0, 2000).c_str());
            break;
        }
        before = after;
        cacheBefore = cache.value;
    }
    if (UserData(before) == UserData(first)) f.failures.push_back("no progress was ever kept");

    std::printf(
        "kill_play: %d kills, %d restarts (%d runs ended by themselves), %d kills during play, "
        "%d before the settings were read\n",
        f.kills, f.runs - 1, f.endedByThemselves, f.killedDuringPlay, f.killedBeforeRead);
    std::printf(
        "kill_play: %d changes of the settings store, %d lost to kills, %d starts from the backup, "
        "%d runs made progress\n",
        f.changes, f.lostChanges, f.fromBackup, f.runsThatProgressed);
    std::printf("kill_play: largest loss of progress: %.3f s of play (run %d)\n", f.largestLoss,
                f.largestLossRun);
    std::printf("kill_play: progress at the end: %s\n", UserData(before).dump().c_str());
    for (auto& failure : f.failures) std::printf("kill_play: FAIL %s\n", failure.c_str());
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return f.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--hole")
            c.hole = value;
        else if (key == "--kills")
            c.kills = std::atoi(value.c_str());
        else if (key == "--seed")
            c.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "--max-wait-ms")
            c.maxWaitMs = std::atoi(value.c_str());
        else if (key == "--keep")
            c.keep = value;
        else if (key == "--verbose")
            c.verbose = value == "1";
        else
            return std::fprintf(stderr, "kill_play: unknown option %s\n", key.c_str()), 2;
    }
    if (c.hole.empty() || c.kills < 1 || c.maxWaitMs < 1)
        return std::fprintf(stderr,
                            "usage: kill_play --hole PATH [--kills N] [--seed S] [--max-wait-ms M] "
                            "[--keep DIR]\n"),
               2;
    return Main(c);
}
