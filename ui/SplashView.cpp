/*
 * Shows launch progress as the smaller of a simulated value that grows with time and a real one
 * reported from outside, so quick loading does not make it jump and slow loading holds it back.
 * Both setters end in UpdateProgress, which sets the bar's target and the label and starts the
 * dismissal once both values are complete. Update eases the bar towards that target and advances
 * the simulated value. The dismissal fades the main group, then destroys the object.
 */
#include "ui/SplashView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "ui/UIExtension.h"

namespace KivGF {

namespace {

const auto kSplashView = Engine::RegisterComponent<SplashView>("SplashView");

// A missing child and a child without the component end alike, in a warning and a null result, so
// the launch goes on without that part.
template <class T>
T* Part(Engine::Transform& root, const char* path) {
    Engine::Transform* child = root.Find(path);
    T* part = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!part)
        Engine::Log::Warning("Splash view '{0}' has no '{1}' with its component; it is left out.",
                             root.gameObject().name(), path);
    return part;
}

}  // namespace

// ===================================================================================================
// [SECTION] creation and frames
// ===================================================================================================

void SplashView::Awake() {
    SceneSingleton::Awake();
    TakeParts();
    // Progress per second: a fixed time of 4 seconds would give 0.25.
    _simulateSpeed = 1.f / kFixedProgressTime;
}

void SplashView::TakeParts() {
    _mainGroup = GetComponent<Engine::CanvasGroup>();
    _health = Part<Engine::CanvasGroup>(transform(), "splash_health");
    // The object itself is kept here, not a component, because UpdateProgress switches the bar and
    // the tip on and off together through it.
    if (Engine::Transform* progress = transform().Find("progress"))
        _progress = &progress->gameObject();
    else
        Engine::Log::Warning("Splash view '{0}' has no 'progress'; it is left out.", gameObject().name());
    _progressBar = Part<Engine::Image>(transform(), "progress/progressBar");
    _progressTip = Part<Engine::UIText>(transform(), "progress/progressTip");
}

void SplashView::Start() {
    // Applies the starting values, so the progress group is hidden from the outset when there is
    // nothing to show.
    UpdateProgress();
}

void SplashView::Update() {
    // After every Start of the first frame, so the launch has chosen the language and read the texts
    // the app knows before its dictionary loads; still before that frame is drawn.
    if (!_localized) LocalizeTexts();
    // Each frame closes half of the remaining gap: towards 0.8 from 0 the fill goes 0.4, 0.6, 0.7.
    // The step is per frame, so the easing is quicker at a higher frame rate.
    if (Engine::Image* bar = _progressBar.Get())
        bar->SetFillAmount(bar->fillAmount() + (_progressValueToShow - bar->fillAmount()) * 0.5f);
    if (_simulate) AddSimuProgress(_simulateSpeed * Engine::Time::deltaTime());
}

void SplashView::LocalizeTexts() {
    // One pass only: each text is overwritten by its translation, and a second pass would look
    // that translation up as a key.
    _localized = true;
    std::vector<Engine::UIText*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    const auto& dictionary = Framework::GameEntry::Localization();
    // What a text contains serves as its key. Empty texts and those the dictionary does not know
    // stay as they are.
    for (Engine::UIText* text : texts)
        if (!text->text.empty() && dictionary.HasRawString(text->text))
            text->text = dictionary.GetRawString(text->text);
}

// ===================================================================================================
// [SECTION] progress
// ===================================================================================================

void SplashView::AddSimuProgress(float value) {
    // The clamp lands exactly on the maximum, which the completion test in UpdateProgress relies
    // on.
    SimuProgressValue = std::clamp(SimuProgressValue + value, 0.f, kMaxSimuProgressValue);
    UpdateProgress();
}

void SplashView::SetRealProgress(float value) {
    // Decided anew at each call, so a later value below 1 takes the completion back unless the
    // dismissal has already begun. A value of 1.2 counts as complete and is stored as 1.
    _loadComplete = value >= 1;
    RealProgressValue = std::clamp(value, 0.f, 1.f);
    UpdateProgress();
}

void SplashView::UpdateProgress() {
    // Simulated 0.3 with real 0.9 shows 0.3, and the label reads 30.
    const float shown = std::min(SimuProgressValue, RealProgressValue);
    _progressValueToShow = shown;
    Engine::GameObject* progress = _progress.Get();
    // Written as a negation so that NaN also hides the group.
    if (!(shown > 0)) {
        if (progress) progress->SetActive(false);
        return;
    }
    if (progress && !progress->activeSelf()) progress->SetActive(true);
    if (shown >= kMaxSimuProgressValue && _loadComplete) DestroySelfByAnim();
    // Rounding down keeps the label from reading 100 early: 0.999 shows 99.
    UIExtension::SetLocalText(_progressTip.Get(), kProgressKey, static_cast<int>(std::floor(shown * 100)));
}

void SplashView::ShowHealth(bool show) {
    // Only the alpha changes, so the object stays active.
    if (Engine::CanvasGroup* health = _health.Get()) health->SetAlpha(show ? 1.f : 0.f);
}

// ===================================================================================================
// [SECTION] dismissal
// ===================================================================================================

void SplashView::DestroySelfByAnim() {
    // Progress calls that arrive during the fade can reach this point again, and the flag keeps
    // them from starting a second one.
    if (_dismissing) return;
    _dismissing = true;
    StartRoutine(DismissAnim());
}

Engine::Routine SplashView::DismissAnim() {
    // Waiting here keeps the object alive until the fade has finished.
    co_await UIExtension::FadeToAlpha(_mainGroup, kDismissAlpha, kDismissSeconds);
    DestroySelf();
}

void SplashView::DestroySelf() {
    // Should Update run again before the destruction takes effect, it no longer adds progress.
    _simulate = false;
    StopAllRoutines();  // the one running now ends when it next yields; it does nothing after this
    Engine::Object::Destroy(&gameObject());
}

}  // namespace KivGF
