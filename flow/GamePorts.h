#pragma once
// What the start-up asks of the splash view, which lives above the flow's procedures' reach until the
// screens are built: the splash installs its implementation here; while none is installed the calls are
// skipped.
namespace KivGF {

class ISplashView {
public:
    virtual ~ISplashView() = default;
    virtual void ShowHealth(bool show) = 0;
    virtual void SetRealProgress(float progress) = 0;
    virtual void SetSimulatedProgress() = 0;
};

class GamePorts {
public:
    static ISplashView* Splash();
    static void SetSplash(ISplashView* splash);
};

}  // namespace KivGF
