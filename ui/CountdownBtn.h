#pragma once
// A boost button of the home screen. Tapped while idle, it plays a rewarded video and, watched to the
// end, starts its boost; the home form also starts it when the boost dialog grants the boost. While the
// boost runs the button takes no taps and its label shows the time left as "mm:ss"; the boost is
// switched on when the countdown starts and off when it ends. A grant while it runs makes the countdown
// end twice its length after it started, and later grants in the same run move the end no further.
//
// The countdown runs in game time (it stops while the time scale is 0). Its label rests at the
// button's centre (behind it) while idle and slides out to where the template put it while counting.
// The template may add a radial fill of the time left and a film badge shown while idle.
#include <string>

#include <glm/glm.hpp>

#include "ads/ADResult.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"
#include "platform/tween/Tweener.h"

namespace KivGF {

class CountdownBtn : public Engine::Component {
public:
    static constexpr int kCountdownSeconds = 30;
    static constexpr float kLabelSeconds = 0.5f;  // the label's slide, scaled time

    // Whole seconds as "mm:ss", minutes and seconds each of at least two digits: 125 gives "02:05".
    static std::string FormatSeconds(int seconds);

    void OnClick();
    void ResetButton();
    void ShowCountdown(bool show);
    void Countdown();

    virtual void ResetCountdown();
    virtual void OnCountdownStart() {}
    virtual void OnCountdownUpdate(int seconds);
    virtual void OnCountdownEnd();
    virtual int GetcountdownSecond() { return kCountdownSeconds; }
    virtual void ShowCountdownAnim();
    virtual void DismissCountdownAnim();

    bool Counting() const { return _countdownStart; }
    bool CountdownEnded() const { return _countdownEnd; }
    // Seconds left of the running countdown, as the label shows them; 0 while idle.
    int SecondsLeft() const { return _countdownStart ? _endSec - _sec : 0; }
    int EndSecond() const { return _endSec; }
    Engine::Button* Button() const { return _button.Get(); }
    Engine::UIText* CountdownText() const { return _countdownText.Get(); }
    Engine::RectTransform* CountdownRect() const { return _countdownRect.Get(); }
    const glm::vec3& DesignedCountdownPosition() const { return _orignalCountdownPosition; }

    void Awake() override;

protected:
    void SetUp();
    // The label, its slide so far stopped (null when the template has none).
    Engine::Transform* StopLabel() const;

    Engine::Ref<Engine::RectTransform> _countdownRect;
    Engine::Ref<Engine::UIText> _countdownText;
    Engine::Ref<Engine::Button> _button;
    bool _countdownStart = false;
    bool _countdownEnd = false;
    glm::vec3 _orignalCountdownPosition{0.f};
    Tween::Tweener _countdownTweener;
    int _sec = 0;
    int _duration = 0;
    int _endSec = 0;

private:
    friend struct CountdownBtnFields;
    void OnVideoClosed(const ADResult& result);
    void OnCountdownStep(float elapsed);
    void OnCountdownDone();
    void ShowFill();

    // Optional looks: a filled image of the time left, a badge that says a tap plays a video.
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::GameObject> _videoBadge;
    float _elapsed = 0;  // seconds of the running countdown, exact; _sec is its whole part
    bool _setUp = false;
    bool _videoPlaying = false;
};

}  // namespace KivGF
