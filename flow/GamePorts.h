#pragma once
// What the flow and the start-up ask of parts of the game that live elsewhere (the camera rig, the
// splash view). Each of those installs its implementation here; while one is not installed its calls
// are skipped.
namespace Engine {
class Transform;
}

namespace KivGF {

class ICameraRig {
public:
    virtual ~ICameraRig() = default;
    virtual void SetTween(bool smoothing) = 0;
    virtual void SetTarget(Engine::Transform* target) = 0;
    virtual void ChangeToHomeView() = 0;
    virtual void SetDistanceRate(float rate) = 0;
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
    static ICameraRig* Camera();
    static ISplashView* Splash();

    static void SetCamera(ICameraRig* camera);
    static void SetSplash(ISplashView* splash);
};

}  // namespace KivGF
