// The settings store: typed values across restarts, when unsaved changes reach the disk, files that
// are found broken, saves stopped at every step, and a process killed at random moments while saving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/DurableFile.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::kFrame;
using FrameworkTest::TempDir;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    // A file that cannot be opened gives an empty string, the same as an empty file, so a test
    // that must tell them apart asks fs::exists.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what the file held. The stream is a temporary, so the file is closed, and its content
// visible to other readers, when the statement ends.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> CorruptCopies(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to let callers compare them
    // with a literal list.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SettingStore, TypedValuesSurviveARestartAndOtherTypesReadAsTheDefault) {
    TempDir dir;
    {
        Engine::World world(FrameworkTest::Options(dir.path()));
        auto& s = GameEntry::Setting();
        EXPECT_EQ(s.LoadedFrom(), Engine::DurableFile::Source::None);
        s.SetBool("Setting.MusicMuted", true);
        s.SetInt("Setting.Count", -7);
        s.SetFloat("Setting.MusicVolume", 0.3f);
        s.SetString("Setting.Language", "ChineseSimplified");
        s.SetObject("Setting.UserData", {{"Gold", "12.50"}, {"Diamond", 3}});
        s.SetInt("Setting.Gone", 1);
        EXPECT_TRUE(s.RemoveSetting("Setting.Gone"));
        EXPECT_FALSE(s.RemoveSetting("Setting.Gone"));
        EXPECT_TRUE(s.Save());
    }
    const std::string text = ReadFile(dir.path() / "settings.json");
    EXPECT_NE(text.find("\"Setting.MusicVolume\":0.3"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"Gold\":\"12.50\",\"Diamond\":3}"), std::string::npos) << "members in their order";

    Engine::World world(FrameworkTest::Options(dir.path()));
    auto& s = GameEntry::Setting();
    EXPECT_EQ(s.LoadedFrom(), Engine::DurableFile::Source::File);
    EXPECT_TRUE(s.GetBool("Setting.MusicMuted"));
    EXPECT_EQ(s.GetInt("Setting.Count"), -7);
    // Compared exactly on purpose: 0.3f has no exact binary value, so equality shows that the text
    // on disk keeps enough digits to give back the same float.
    EXPECT_EQ(s.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_EQ(s.GetString("Setting.Language"), "ChineseSimplified");
    ASSERT_TRUE(s.GetObject("Setting.UserData").has_value());
    EXPECT_EQ((*s.GetObject("Setting.UserData"))["Gold"], "12.50");
    EXPECT_FALSE(s.HasSetting("Setting.Gone"));
    // Six settings were set and Setting.Gone was removed again.
    EXPECT_EQ(s.Count(), 5);

    // Another type than stored, or nothing stored: the default.
    EXPECT_EQ(s.GetInt("Setting.MusicMuted", 9), 9);
    EXPECT_EQ(s.GetBool("Setting.Count", true), true);
    EXPECT_EQ(s.GetString("Setting.Count", "x"), "x");
    EXPECT_EQ(s.GetFloat("Setting.Count"), -7.f) << "an int reads as a float";
    EXPECT_FALSE(s.GetObject("Setting.Language").has_value());
    EXPECT_EQ(s.GetFloat("Setting.SoundVolume", 1.f), 1.f);
    // Reading, even where the default is returned, must not mark the store as changed.
    EXPECT_FALSE(s.HasUnsavedChanges());
}

TEST(SettingStore, UnsavedChangesReachTheDiskHalfASecondAfterTheFirstOne) {
    TempDir dir;
    Engine::World world(FrameworkTest::Options(dir.path()));
    auto& s = GameEntry::Setting();
    const fs::path file = s.FilePath();
    // Time passes before the first change, so a delay counted from the world's start would show:
    // the save would come after 4 frames instead of 5.
    world.Frame(0.1);
    s.SetInt("Setting.A", 1);
    int frames = 0;
    // The bound of 20 frames ends the loop if the save never comes.
    while (!fs::exists(file) && frames < 20) {
        // Each pass sets 2 + frames after its frame has run. The fifth frame does the save and so
        // writes what the fourth pass set, 2 + 3 = 5; the 6 set right after it is still unsaved
        // when the loop ends.
        world.Frame(0.1);
        s.SetInt("Setting.A", 2 + frames);  // later changes do not put the save off
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "0.5 s of real time after the first change";
    EXPECT_NE(ReadFile(file).find("\"Setting.A\":5"), std::string::npos) << "the value of the frame before";
    EXPECT_TRUE(s.HasUnsavedChanges()) << "the change after the save waits for the next one";
}

TEST(SettingStore, LosingFocusAndTheWorldsEndSaveWhatIsUnsaved) {
    TempDir dir;
    {
        Engine::World world(FrameworkTest::Options(dir.path()));
        GameEntry::Setting().SetInt("Setting.A", 1);
        world.SetFocus(false);
        // Losing focus saves within the call itself; no frame runs here that could have done it.
        EXPECT_FALSE(GameEntry::Setting().HasUnsavedChanges());
        EXPECT_NE(ReadFile(dir.path() / "settings.json").find("\"Setting.A\":1"), std::string::npos);
        // No frame and no Save follows, so only the end of the world can bring the 2 to disk.
        GameEntry::Setting().SetInt("Setting.A", 2);
    }
    EXPECT_NE(ReadFile(dir.path() / "settings.json").find("\"Setting.A\":2"), std::string::npos);
}

// ===================================================================================================
// Files found broken when the store starts
// ===================================================================================================

TEST(SettingStore, ABrokenFileIsKeptAsideAndTheBackupOrTheDefaultsUsed) {
    // Both files are laid out before the world starts. A broken or missing file gives the backup's
    // 1, or the default -1 where there is no backup, and the good file gives its own 2 although a
    // backup exists.
    struct Case {
        std::string name;
        std::string file;  // "<missing>": no file
        bool backup;       // a good backup with Setting.A = 1
        int expected;      // Setting.A after the start; -1 the default
    };
    const std::string good = "{\"Setting.A\":2}";
    // The garbage case passes its length, 10, because its first byte is zero and a plain C string
    // would end there.
    const std::vector<Case> cases = {
        {"empty", "", true, 1},
        {"truncated", "{\"Setting.A\":", true, 1},
        {"garbage", std::string("\x00\xFF\x13garbage", 10), true, 1},
        {"not an object", "[1,2,3]", true, 1},
        {"missing", "<missing>", true, 1},
        {"empty, no backup", "", false, -1},
        {"garbage, no backup", "}}}", false, -1},
        // Valid JSON that would crash the next save (written back recursively) or stall the start.
        {"nested fifty thousand levels",
         "{\"Setting.A\":" + std::string(50000, '[') + std::string(50000, ']') + "}", true, 1},
        {"a number no double holds", "{\"Setting.A\":1e999}", true, 1},
        {"bigger than any player's settings", "{\"Setting.X\":\"" + std::string(5u << 20, 'x') + "\"}", true,
         1},
        {"good", good, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "settings.json";
        if (c.file != "<missing>") WriteFile(file, c.file);
        if (c.backup) WriteFile(dir.path() / "settings.json.bak", "{\"Setting.A\":1}");
        Engine::LogCapture log;
        {
            Engine::World world(FrameworkTest::Options(dir.path()));
            EXPECT_EQ(GameEntry::Setting().GetInt("Setting.A", -1), c.expected);
            // A missing file is not a broken one: the backup is used, but there is nothing to keep
            // aside.
            const bool broken = c.file != "<missing>" && c.file != good;
            if (broken) {
                EXPECT_EQ(CorruptCopies(dir.path()), std::vector<std::string>{"settings.json.corrupt-1"});
                EXPECT_EQ(ReadFile(dir.path() / "settings.json.corrupt-1"), c.file) << "kept byte for byte";
                // The reason in the brackets differs from case to case, so only the text on either
                // side of it is checked.
                EXPECT_TRUE(log.Contains("The file '" + file.string() + "' cannot be read ("));
                EXPECT_TRUE(log.Contains("); it was kept as '" + file.string() + ".corrupt-1'."));
            } else {
                EXPECT_TRUE(CorruptCopies(dir.path()).empty());
            }
            // Saving goes on from what was read and never touches the kept copy.
            GameEntry::Setting().SetInt("Setting.B", 5);
            EXPECT_TRUE(GameEntry::Setting().Save());
            // A second save also moves the file of the first one to the backup name, so the kept
            // copy is checked after both names have been written to.
            GameEntry::Setting().SetInt("Setting.B", 6);
            EXPECT_TRUE(GameEntry::Setting().Save());
            if (broken) {
                EXPECT_EQ(ReadFile(dir.path() / "settings.json.corrupt-1"), c.file);
            }
        }
        Engine::World again(FrameworkTest::Options(dir.path()));
        EXPECT_EQ(GameEntry::Setting().GetInt("Setting.B"), 6);
        // The value that came from the backup has been carried into the new file. Where the
        // default was used, the setting is still absent.
        EXPECT_EQ(GameEntry::Setting().GetInt("Setting.A", -1), c.expected);
    }
}

TEST(SettingStore, ABrokenBackupIsKeptAsideTooSoThatNoLaterSaveOverwritesIt) {
    TempDir dir;
    WriteFile(dir.path() / "settings.json", "{");
    WriteFile(dir.path() / "settings.json.bak", "{\"Setting.A\":");
    {
        Engine::World world(FrameworkTest::Options(dir.path()));
        EXPECT_EQ(GameEntry::Setting().LoadedFrom(), Engine::DurableFile::Source::None);
        EXPECT_EQ(CorruptCopies(dir.path()),
                  (std::vector<std::string>{"settings.json.bak.corrupt-1", "settings.json.corrupt-1"}));
        // Each save passes the previous file on to the backup name, so repeated saves would
        // overwrite a broken backup that was still under that name.
        for (int i = 0; i < 3; ++i) {
            GameEntry::Setting().SetInt("Setting.A", i);
            EXPECT_TRUE(GameEntry::Setting().Save());
        }
    }
    EXPECT_EQ(ReadFile(dir.path() / "settings.json.corrupt-1"), "{");
    EXPECT_EQ(ReadFile(dir.path() / "settings.json.bak.corrupt-1"), "{\"Setting.A\":");
}

// ===================================================================================================
// Files that are not corrupt, and what is written when
// ===================================================================================================

// Runs `body` in a child process that may not read what root could, and returns its exit status.
int InChildWithoutPrivileges(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Root can read a file whatever its permission bits say, so a run as root gives up its
        // rights first. The group goes before the user, because after setuid the process may no
        // longer change its group. Status 99 means that this failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(99);
        Engine::Log::SetLevel(Engine::LogLevel::None);
        // _exit skips the exit handlers and the stdio buffers inherited from the parent, so the
        // child does not repeat the test runner's output. The body's own objects, such as its
        // World, are destroyed before it returns.
        _exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status. 100 stands apart from the body's 0, 1 and 2
    // and from the 99 above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(SettingStore, AFileThatMayNotBeReadStaysAsItIsAndIsNeverSavedOver) {
    const std::string stored = "{\"Setting.A\":7}";
    {
        SCOPED_TRACE("no read permission");
        TempDir dir;
        // The child may run as another user, so the folder is opened to everyone. Otherwise the
        // folder, and not the file, would be what stops it.
        fs::permissions(dir.path(), fs::perms::all);
        const fs::path file = dir.path() / "settings.json";
        WriteFile(file, stored);
        fs::permissions(file, fs::perms::none);
        const int status = InChildWithoutPrivileges([&] {
            Engine::World world(FrameworkTest::Options(dir.path()));
            auto& s = GameEntry::Setting();
            // The status tells which check failed: 1 if the store did not start read-only on
            // defaults, 2 if Save claimed success, 0 if all was well.
            if (!s.IsReadOnly() || s.GetInt("Setting.A", -1) != -1) return 1;
            s.SetInt("Setting.A", 8);
            return s.Save() ? 2 : 0;  // and the world's end saves nothing either
        });
        EXPECT_EQ(status, 0);
        // Read permission is given back so that the parent can compare the content.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadFile(file), stored);
        // A file that cannot be read is not taken for a corrupt one. It is neither renamed aside
        // nor moved to the backup, since its content may be perfectly good.
        EXPECT_TRUE(CorruptCopies(dir.path()).empty());
        EXPECT_FALSE(fs::exists(dir.path() / "settings.json.bak"));
    }
    {
        SCOPED_TRACE("a folder where the file goes");
        TempDir dir;
        // A folder cannot be read as a file even by root, so this half needs no child process.
        fs::create_directory(dir.path() / "settings.json");
        Engine::LogCapture log;
        {
            Engine::World world(FrameworkTest::Options(dir.path()));
            EXPECT_TRUE(GameEntry::Setting().IsReadOnly());
            EXPECT_EQ(GameEntry::Setting().LoadedFrom(), Engine::DurableFile::Source::Denied);
            GameEntry::Setting().SetInt("Setting.A", 1);
            EXPECT_FALSE(GameEntry::Setting().Save());
        }
        EXPECT_TRUE(fs::is_directory(dir.path() / "settings.json"));
        // The message comes once in all, over the start, the refused Save and the end of the
        // world.
        EXPECT_EQ(
            log.Count("cannot be read (it is a folder); the game runs on default settings and saves none"),
            1);
    }
}

// Counts the files written.
class CountingOps : public Engine::FileOps {
public:
    // Counts before passing the call on, so a write that fails counts too. The other steps of a
    // save are left to the base class.
    bool Write(const fs::path& file, std::string_view data) override {
        ++writes;
        return Engine::FileOps::Real().Write(file, data);
    }
    int writes = 0;
};

TEST(SettingStore, AStartThatChangesNothingWritesNothingAndOneFrameOfChangesIsOneWrite) {
    TempDir dir;
    auto applyStartUpSettings = [] {
        auto& sound = GameEntry::Sound();
        for (const char* group : {"Music", "Sound", "UISound"}) {
            sound.Mute(group, false);
            sound.SetVolume(group, 0.5f);
        }
    };
    {
        Engine::World world(FrameworkTest::Options(dir.path()));
        CountingOps ops;
        GameEntry::Setting().SetFileOps(&ops);
        applyStartUpSettings();
        // Three frames are 0.05 s, well short of the half second after which unsaved changes are
        // written, so this write is not the timed one.
        world.Frames(3, kFrame);
        EXPECT_EQ(ops.writes, 1) << "six settings of one frame, one write";
        // ops was declared after the world and is destroyed before it, while the world's end may
        // still save. The store must let go of the pointer first.
        GameEntry::Setting().SetFileOps(nullptr);
    }
    Engine::World world(FrameworkTest::Options(dir.path()));
    CountingOps ops;
    GameEntry::Setting().SetFileOps(&ops);
    applyStartUpSettings();
    // Sixty frames are a full second, past the half-second delay, and an explicit Save follows. A
    // store that took an equal value for a change would have written by now.
    world.Frames(60, kFrame);
    GameEntry::Setting().Save();
    EXPECT_EQ(ops.writes, 0) << "the same values again change nothing";
    GameEntry::Sound().Mute("Music", true);
    world.Frame(kFrame);
    EXPECT_EQ(ops.writes, 1);
    GameEntry::Setting().SetFileOps(nullptr);
}

TEST(SettingStore, TwoProcessesSavingIntoOneFolderNeverSpoilEachOthersSaves) {
    TempDir dir;
    constexpr int kSaves = 300;
    // Opens a world of its own, so each process has its own store on the shared folder. Returns
    // how many of its saves failed.
    auto saveMany = [&](const char* key) {
        Engine::World world(FrameworkTest::Options(dir.path()));
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            GameEntry::Setting().SetInt(key, i);
            failed += GameEntry::Setting().Save() ? 0 : 1;
        }
        return failed;
    };
    // Forks before either process has opened a world, so no store is copied into the child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        Engine::Log::SetLevel(Engine::LogLevel::None);
        // An exit status keeps only 8 bits. Without the cap, 256 failed saves out of the 300 would
        // be read as 0.
        _exit(std::min(saveMany("Setting.Child"), 255));
    }
    Engine::LogCapture log;
    const int parentFailed = saveMany("Setting.Parent");
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(parentFailed, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the other process that failed";
    // Both writers have finished here. The check is that the file is whole and was read from its
    // own place, not whose values it holds.
    Engine::World world(FrameworkTest::Options(dir.path()));
    EXPECT_EQ(GameEntry::Setting().LoadedFrom(), Engine::DurableFile::Source::File);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

TEST(SettingStore, TemporaryFilesOfProcessesThatDiedAreRemovedAtTheNextStart) {
    TempDir dir;
    // A child that exits at once and is waited for leaves the number of a process that no longer
    // runs, as the name of an abandoned temporary file needs.
    const pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path dead = dir.path() / ("settings.json.tmp-" + std::to_string(gone));
    const fs::path alive = dir.path() / "settings.json.tmp-1";  // init never dies
    WriteFile(dead, "{\"half");
    WriteFile(alive, "{\"half");
    Engine::World world(FrameworkTest::Options(dir.path()));
    // Asking for the service is enough to start the store, and with it the clean-up; no setting is
    // touched.
    GameEntry::Setting();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
}

// ===================================================================================================
// A save stopped at each of its steps
// ===================================================================================================

// The real file operations until the chosen step, where the process "dies": that step is done only in
// part (a write stops halfway) or not at all, and nothing after it reaches the disk.
class CrashingOps : public Engine::FileOps {
public:
    // Listed in the order of a save: the temporary file is written and flushed, the current file
    // is renamed to the backup, the temporary file is renamed into place, and the folder is
    // flushed.
    enum Step { WriteTemp, SyncTemp, KeepBackup, RenameIntoPlace, FlushFolder };
    // beforeStep = false has an effect for FlushFolder alone, where the process dies once the
    // flush is done. With any other step it would let the save run through.
    CrashingOps(Step crashAt, bool beforeStep) : _crashAt(crashAt), _before(beforeStep) {}

    bool Write(const fs::path& file, std::string_view data) override {
        if (!Proceed(WriteTemp)) {
            if (!_dead) return false;
            // Torn write: half the bytes made it.
            Engine::FileOps::Real().Write(file, data.substr(0, data.size() / 2));
            return false;
        }
        return Engine::FileOps::Real().Write(file, data);
    }
    bool Sync(const fs::path& file) override {
        // Proceed is asked first, so the && leaves the real operation undone once the process is
        // dead.
        return Proceed(SyncTemp) && Engine::FileOps::Real().Sync(file);
    }
    bool Rename(const fs::path& from, const fs::path& to) override {
        // Both renames of a save come through here and are told apart by their source. The first,
        // from settings.json, is the backup; the one from a .tmp- file goes into place. The count
        // lets only the first rename pass as the backup step.
        const Step step = _renames++ == 0 && from.string().find(".tmp-") == std::string::npos
                              ? KeepBackup
                              : RenameIntoPlace;
        return Proceed(step) && Engine::FileOps::Real().Rename(from, to);
    }
    bool SyncFolder(const fs::path& folder) override {
        const bool ok = Proceed(FlushFolder) && Engine::FileOps::Real().SyncFolder(folder);
        // Set after ok was worked out, so the save that reached the flush still reports success
        // and only later operations fail.
        if (_crashAt == FlushFolder && !_before) _dead = true;  // dies right after the folder flush
        return ok;
    }

private:
    // Returns false at the chosen step and at every step after it, as _dead is not reset. One
    // object therefore stands for one crash.
    bool Proceed(Step step) {
        if (_dead) return false;
        if (step == _crashAt && _before) {
            _dead = true;
            return false;
        }
        return true;
    }
    Step _crashAt;
    bool _before;
    bool _dead = false;
    int _renames = 0;
};

TEST(SettingStore, ASaveStoppedAtAnyStepLeavesTheLastSavedOrTheNewValueAndNothingBroken) {
    struct Case {
        std::string name;
        CrashingOps::Step step;
        bool before;
        int expected;  // Setting.A read by the next start: 1 was saved, 2 was being saved
    };
    // The expected value turns from 1 to 2 at the rename into place. Until that is done the next
    // start reads the old file or, once that has been renamed away, the same value from the
    // backup.
    const std::vector<Case> cases = {
        {"during the temporary write", CrashingOps::WriteTemp, true, 1},
        {"before the temporary file's flush", CrashingOps::SyncTemp, true, 1},
        {"after the flush, before the backup rename", CrashingOps::KeepBackup, true, 1},
        {"between the backup rename and the rename into place", CrashingOps::RenameIntoPlace, true, 1},
        {"after the rename, before the folder flush", CrashingOps::FlushFolder, true, 2},
        {"right after the folder flush", CrashingOps::FlushFolder, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CrashingOps ops(c.step, c.before);  // outlives the world, whose end tries to save once more
        {
            Engine::World world(FrameworkTest::Options(dir.path()));
            GameEntry::Setting().SetInt("Setting.A", 0);
            ASSERT_TRUE(GameEntry::Setting().Save());
            GameEntry::Setting().SetInt("Setting.A", 1);
            ASSERT_TRUE(GameEntry::Setting().Save());  // the backup now holds 0, the file 1
            // Put in only after two normal saves, so the crash falls into the third one, which has
            // both a file and a backup to work with.
            GameEntry::Setting().SetFileOps(&ops);
            GameEntry::Setting().SetInt("Setting.A", 2);
            Engine::LogCapture quiet;
            // Save may report success only when every step was done, which holds for the last case
            // alone. In the case before it the new value is in place already, yet Save returns
            // false because the folder was not flushed.
            EXPECT_EQ(GameEntry::Setting().Save(), c.step == CrashingOps::FlushFolder && !c.before);
            GameEntry::Setting().SetInt("Setting.A", 3);  // the dead process's end saves nothing more
        }
        Engine::LogCapture log;
        Engine::World next(FrameworkTest::Options(dir.path()));
        auto& s = GameEntry::Setting();
        EXPECT_EQ(s.GetInt("Setting.A", -1), c.expected);
        EXPECT_TRUE(CorruptCopies(dir.path()).empty()) << "no torn file is ever found in place";
        // Even between the two renames, when settings.json is absent, the start must find the
        // backup and not fall back to the defaults.
        EXPECT_NE(s.LoadedFrom(), Engine::DurableFile::Source::None);
        // And the next save works from there, leftovers or not.
        s.SetInt("Setting.A", 4);
        EXPECT_TRUE(s.Save());
        EXPECT_NE(ReadFile(s.FilePath()).find("\"Setting.A\":4"), std::string::npos);
    }
}

// ===================================================================================================
// A process killed at random moments while it saves
// ===================================================================================================

// The child: counts up from the stored counter, saving after each step and telling the parent
// "a <n>" before it sets n and "k <n>" once Save has returned true. It never ends by itself.
[[noreturn]] void CountAndSave(const fs::path& dir, int fd) {
    Engine::Log::SetLevel(Engine::LogLevel::None);
    Engine::World world(FrameworkTest::Options(dir));
    auto& s = GameEntry::Setting();
    // Goes on from the stored value, so the counter rises across all kills and a lost save shows
    // as a number below one acknowledged earlier.
    int n = s.GetInt("Counter", 0);
    char line[32];
    for (int i = 0; i < 1000000; ++i) {
        ++n;
        // The attempt is announced before the value is set, so nothing on disk can be above the
        // last "a". write() passes the line to the kernel at once, where it outlives a kill; a
        // buffered stream could lose it.
        int len = std::snprintf(line, sizeof line, "a %d\n", n);
        if (::write(fd, line, static_cast<size_t>(len)) != len) break;
        s.SetInt("Counter", n);
        if (s.Save()) {
            // A kill between Save and this message leaves n stored with only n - 1 acknowledged,
            // which the parent accepts.
            len = std::snprintf(line, sizeof line, "k %d\n", n);
            if (::write(fd, line, static_cast<size_t>(len)) != len) break;
        }
    }
    _exit(0);
}

// The two bounds for the value found after a kill; -1 means that no such message was seen.
struct ChildReport {
    int lastAttempt = -1;
    int lastAck = -1;
};

void Parse(const std::string& text, ChildReport& r) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        int n = 0;
        // The number starts at index 2, behind the letter and the blank, so a line of fewer than
        // three characters holds none.
        if (line.size() < 3 || std::sscanf(line.c_str() + 2, "%d", &n) != 1) continue;  // a torn last line
        // The numbers only rise, so the last one seen is also the highest.
        if (line[0] == 'a') r.lastAttempt = n;
        if (line[0] == 'k') r.lastAck = n;
    }
}

TEST(SettingStoreDurability, TwoHundredKillsWhileSavingLoseNothingAcknowledged) {
    TempDir dir;
    // The fixed seed repeats the same delays in every run, though where in a save each kill lands
    // still depends on timing.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    constexpr int kKills = 200;
    int survived = 0, lost = 0, backupUsed = 0, lastStored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Does not return, so the child cannot fall through into the parent's half of the
            // loop.
            CountAndSave(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        // Drain the pipe while the child runs, so it never blocks on a full pipe; kill it a random
        // moment after its first acknowledged save.
        std::string out;
        ChildReport report;
        // The maximum stands for "not set yet". The deadline is drawn once, up to 8 ms after the
        // first "k " has been read, so a slow start of the child does not use up the delay.
        auto deadline = std::chrono::steady_clock::time_point::max();
        char buf[4096];
        while (true) {
            // The wait is limited to 1 ms so that the deadline is looked at even while the child
            // sends nothing.
            pollfd p{fds[0], POLLIN, 0};
            ::poll(&p, 1, 1);
            if (p.revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::read(fds[0], buf, sizeof buf);
                if (n <= 0) break;  // the child ended by itself
                out.append(buf, static_cast<size_t>(n));
            }
            if (deadline == std::chrono::steady_clock::time_point::max() &&
                out.find("k ") != std::string::npos)
                deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
            if (std::chrono::steady_clock::now() >= deadline) break;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Messages sent just before the kill are still in the pipe. Leaving them unread would put
        // lastAttempt too low, and a good stored value would seem out of range. The loop ends at
        // end of file, which comes because the parent closed its own writing end after the fork.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        Parse(out, report);
        ASSERT_GE(report.lastAck, 1) << "the child saved at least once before the kill";

        // Plays the restart after the kill. It lives only for this pass of the loop, so it has
        // ended before the next child is forked.
        Engine::World world(FrameworkTest::Options(dir.path()));
        auto& s = GameEntry::Setting();
        // The default -1 lies below any acknowledged number, so a store that came up empty is
        // counted as lost data.
        const int stored = s.GetInt("Counter", -1);
        const bool parsed = s.LoadedFrom() != Engine::DurableFile::Source::None;
        if (s.LoadedFrom() == Engine::DurableFile::Source::Backup) ++backupUsed;
        // With "k 41" and "a 42" as the last messages, 41 and 42 are both right: the kill fell
        // before or after the rename into place. A 40 would be an acknowledged save lost.
        const bool inRange = stored >= report.lastAck && stored <= report.lastAttempt;
        if (stored < report.lastAck) ++lost;
        if (parsed && inRange && CorruptCopies(dir.path()).empty()) ++survived;
        EXPECT_TRUE(parsed && inRange) << "kill " << kill << ": stored " << stored << ", acknowledged "
                                       << report.lastAck << ", attempted " << report.lastAttempt;
        // The counter goes on from one child to the next, so its last value serves as the total
        // number of saves in the printed figure.
        lastStored = stored;
    }
    std::printf(
        "[ figure   ] settings durability: %d/%d kills survived, %d with acknowledged data lost, "
        "%d recovered from the backup, %d saves in all\n",
        survived, kKills, lost, backupUsed, lastStored);
    ::testing::Test::RecordProperty("kills_survived", survived);
    ::testing::Test::RecordProperty("kills_with_data_lost", lost);
    EXPECT_EQ(survived, kKills);
    EXPECT_EQ(lost, 0);
}

}  // namespace
