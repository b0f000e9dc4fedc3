/*
 * Turns the rows of tab-separated tables into WAV files, or compares the files on disk with
 * freshly made bytes. Write and Check both start from Clips, so they work on the same list, and
 * both finish with FindStrays, which needs that whole list to tell which files are left over. No
 * state is kept between calls. A bad row or a clip without a recipe adds a text to `problems` and
 * the rest still get their turn.
 */
#include "tools/SoundAuthor.h"

#include <fstream>
#include <set>
#include <sstream>

#include "tools/SoundClips.h"
#include "tools/WaveFile.h"

namespace fs = std::filesystem;

namespace Tools {

namespace {

struct Table {
    // Also the stem of the table's .txt file, and the table name shown in problems.
    const char* name;
    const char* folder;  // under assets/GameMain
};
constexpr Table kTables[] = {{"Sound", "Sounds"}, {"UISound", "UI/UISounds"}, {"Music", "Music"}};

// Binary mode lets Check compare a clip byte for byte; it also leaves a table's line endings as
// they are, so ReadTable strips the '\r' itself.
bool Read(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string c;
    while (std::getline(ss, c, '\t')) out.push_back(c);
    return out;
}

// Rows as the game's data tables read them: "#" lines and blank lines are comments, columns are split
// at tabs, and the first column is empty: <empty> Id <comment> AssetName ...
void ReadTable(const fs::path& repo, const Table& t, std::vector<SoundAuthor::Clip>& out,
               std::vector<std::string>& problems) {
    const fs::path file = repo / "assets/GameMain/DataTables" / (std::string(t.name) + ".txt");
    std::string text;
    // An unread table lists no clips, so FindStrays will also report the .wav files in its folder.
    if (!Read(file, text)) return problems.push_back(file.string() + ": cannot be read");
    std::stringstream lines(text);
    std::string line;
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        const auto c = Columns(line);
        // A row of tab, 1, tab, note, tab, Cash splits into "", "1", "note" and "Cash", which puts
        // the id at 1 and the name at 3.
        if (c.size() < 4 || c[3].empty()) {
            problems.push_back(file.string() + ": a row without an asset name: " + line);
            continue;
        }
        // `seen` covers one table: a name repeated there keeps the id of its first row and is made
        // once.
        if (!seen.insert(c[3]).second) continue;
        out.push_back({t.name, c[1], c[3], repo / "assets/GameMain" / t.folder / (c[3] + ".wav")});
    }
}

// The sound files of the folders that no row names: left over from a renamed or deleted row.
void FindStrays(const fs::path& repo, const std::vector<SoundAuthor::Clip>& clips,
                std::vector<std::string>& problems) {
    std::set<fs::path> named;
    for (auto& c : clips) named.insert(c.file);
    for (const Table& t : kTables) {
        const fs::path folder = repo / "assets/GameMain" / t.folder;
        std::error_code ec;
        // A folder that does not exist sets `ec` and gives an empty walk, so it adds no problem
        // here. Paths match because both sides are built from the same `repo` and folder.
        for (auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".wav" && !named.contains(entry.path()))
                problems.push_back(entry.path().string() + ": no row of the " + t.name + " table names it");
    }
}

// "<file>: <what> (<table> table, row <id>)", the file first as in every asset message.
std::string Problem(const SoundAuthor::Clip& c, const std::string& what) {
    return c.file.string() + ": " + what + " (" + c.table + " table, row " + c.id + ")";
}

}  // namespace

std::vector<SoundAuthor::Clip> SoundAuthor::Clips(const fs::path& repo, std::vector<std::string>& problems) {
    std::vector<Clip> out;
    for (const Table& t : kTables) ReadTable(repo, t, out, problems);
    return out;
}

std::vector<std::string> SoundAuthor::Write(const fs::path& repo, std::vector<fs::path>& written) {
    std::vector<std::string> problems;
    const auto clips = Clips(repo, problems);
    for (const Clip& c : clips) {
        const auto samples = SoundClips::Make(c.name);
        if (!samples) {
            problems.push_back(Problem(c, "no recipe makes \"" + c.name + "\""));
            continue;
        }
        fs::create_directories(c.file.parent_path());
        std::ofstream out(c.file, std::ios::binary);
        out << WaveFile::Encode(*samples, SoundClips::kSampleRate);
        if (!out) {
            problems.push_back(Problem(c, "cannot be written"));
            continue;
        }
        written.push_back(c.file);
    }
    FindStrays(repo, clips, problems);
    return problems;
}

std::vector<std::string> SoundAuthor::Check(const fs::path& repo) {
    std::vector<std::string> problems;
    const auto clips = Clips(repo, problems);
    for (const Clip& c : clips) {
        const auto samples = SoundClips::Make(c.name);
        std::string bytes;
        // The tests stop at the first hit, so a clip adds at most one problem here, and `samples`
        // is dereferenced only when a recipe made it.
        if (!samples)
            problems.push_back(Problem(c, "no recipe makes \"" + c.name + "\""));
        else if (!Read(c.file, bytes))
            problems.push_back(Problem(c, "missing"));
        else if (bytes != WaveFile::Encode(*samples, SoundClips::kSampleRate))
            problems.push_back(Problem(c, "not what its recipe makes"));
    }
    FindStrays(repo, clips, problems);
    return problems;
}

}  // namespace Tools
