#pragma once
// What the flow and the start-up ask of parts of the game that live elsewhere (the progress store, the
// splash view). Each of those installs its implementation here; while one is not installed its calls
// are skipped, except the level progress, which falls back to an in-memory record so the flow can run
// on its own.

namespace KivGF {

// The level numbers of the player's progress.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    virtual int GetCurLogicLevelId() = 0;
    virtual void SetLogicLevelId(int id) = 0;  // saves
    virtual int GetNextLogicLevelId() = 0;
    virtual void AddLogicLevelId() = 0;  // logic id := next, shown level + 1, saves
    virtual int GetUILevelId() = 0;
    virtual void ResetLogicLevel() = 0;  // per-level upgrade levels back to 0
    virtual void Save(bool immediately) = 0;
};

class ISplashView {
public:
    virtual ~ISplashView() = default;
    virtual void ShowHealth(bool show) = 0;
    virtual void SetRealProgress(float progress) = 0;
    virtual void SetSimulatedProgress() = 0;
};

class GamePorts {
public:
    static ILevelProgress& Progress();  // the installed one, or the in-memory fallback
    static ISplashView* Splash();

    static void SetProgress(ILevelProgress* progress);
    static void SetSplash(ISplashView* splash);
};

// The next logic level: the one after `cur`, and after the last row the one before it, so the played
// level and the preloaded one always differ. -1 when the table has fewer than two rows.
int NextLogicLevelId(int cur, int rowCount);

}  // namespace KivGF
