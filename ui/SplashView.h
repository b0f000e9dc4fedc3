#pragma once
// The loading screen over the app from its first frame until the first level has loaded: the health
// notice, a bar with its percentage, and a short fade once loading is done. The bar shows the smaller of
// a simulated progress, which climbs steadily to 90 %, and the real progress of the first level's load,
// so it never runs ahead of the load and never sits still at the start.
//
// It lives on the splash canvas of the launch scene and takes its parts by name: the canvas group on its
// own object (faded on dismissal), "splash_health" (a canvas group: the notice), "progress" (bar and tip
// together, hidden while nothing is shown), "progress/progressBar" (a filled image) and
// "progress/progressTip" (a text). Texts below it whose content is a dictionary key show the key's text
// from the first frame on.
#include "base/SceneSingleton.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/time/Routine.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class UIText;
}  // namespace Engine

namespace KivGF {

class SplashView : public SceneSingleton<SplashView, SingletonCreation::ByOwner> {
public:
    static constexpr float kMaxSimuProgressValue = 0.9f;
    static constexpr float kFixedProgressTime = 3.f;  // seconds of a full simulated run (to 1)
    static constexpr float kDismissAlpha = 0.5f;      // the fade ends here, then the view goes
    static constexpr float kDismissSeconds = 0.1f;    // scaled time
    static constexpr const char* kProgressKey = "Loading.progress";

    float SimuProgressValue = 0;  // 0..0.9
    float RealProgressValue = 0;  // 0..1

    void StartSimulate() { _simulate = true; }
    void PauseSimulate() { _simulate = false; }
    void AddSimuProgress(float value);
    // A value of 1 or more means the load is complete; the value is kept clamped to 0..1.
    void SetRealProgress(float value);
    void UpdateProgress();
    void ShowHealth(bool show);
    void DestroySelfByAnim();
    void DestroySelf();

    bool Simulating() const { return _simulate; }
    float SimulateSpeed() const { return _simulateSpeed; }  // progress per second of scaled time
    bool LoadComplete() const { return _loadComplete; }
    bool Dismissing() const { return _dismissing; }
    float ProgressValueToShow() const { return _progressValueToShow; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine DismissAnim();
    void TakeParts();
    void LocalizeTexts();

    Engine::Ref<Engine::CanvasGroup> _mainGroup;
    Engine::Ref<Engine::CanvasGroup> _health;
    Engine::Ref<Engine::GameObject> _progress;
    Engine::Ref<Engine::Image> _progressBar;
    Engine::Ref<Engine::UIText> _progressTip;
    bool _simulate = false;
    float _simulateSpeed = 0.1f;  // until the view is created
    float _progressValueToShow = 0;
    bool _loadComplete = false;
    bool _dismissing = false;  // the dismissal runs once, however often the progress is updated after
    bool _localized = false;
};

}  // namespace KivGF
