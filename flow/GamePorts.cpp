#include "flow/GamePorts.h"

#include "level/DRLevel.h"
#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {

// Kept in memory only: what the flow needs of the progress until the progress store is installed.
class MemoryLevelProgress : public ILevelProgress {
public:
    int GetCurLogicLevelId() override { return _logic; }
    void SetLogicLevelId(int id) override { _logic = id; }
    int GetNextLogicLevelId() override { return NextLogicLevelId(_logic, DRLevel::RowCount()); }
    void AddLogicLevelId() override {
        _logic = GetNextLogicLevelId();
        ++_ui;
    }
    int GetUILevelId() override { return _ui; }
    void ResetLogicLevel() override {}
    void Save(bool) override {}

private:
    int _logic = 0;
    int _ui = 1;
};

Engine::ProcessWide<MemoryLevelProgress> g_memory;
Engine::ProcessWide<ILevelProgress*> g_progress{nullptr};
Engine::ProcessWide<ISplashView*> g_splash{nullptr};

}  // namespace

ILevelProgress& GamePorts::Progress() {
    return *g_progress ? **g_progress : *g_memory;
}
ISplashView* GamePorts::Splash() {
    return *g_splash;
}
void GamePorts::SetProgress(ILevelProgress* progress) {
    *g_progress = progress;
}
void GamePorts::SetSplash(ISplashView* splash) {
    *g_splash = splash;
}

int NextLogicLevelId(int cur, int rowCount) {
    if (rowCount < 2) return -1;
    return cur < rowCount - 1 ? cur + 1 : cur - 1;
}

}  // namespace KivGF
