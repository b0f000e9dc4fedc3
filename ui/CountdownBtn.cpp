/*
 * Runs a boost button from tap to reset. A click asks for a video, a result code of 0 leads to
 * ShowCountdown(true), and that starts one linear tween whose setter feeds the elapsed seconds to
 * the label and the fill. The tween's completion goes through ShowCountdown(false), which opens
 * the button again. Derived buttons hang their boost on the start and end hooks, while
 * _countdownStart and _videoPlaying decide whether a tap counts.
 */
#include "ui/CountdownBtn.h"

#include <cmath>
#include <functional>

#include "ads/ADResultCallbacks.h"
#include "ads/AdComponent.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/Toast.h"

namespace KivGF {

struct CountdownBtnFields {
    static auto Register() {
        return Engine::RegisterComponent<CountdownBtn>("CountdownBtn")
            .Field("countdownRect", &CountdownBtn::_countdownRect)
            .Field("countdownText", &CountdownBtn::_countdownText)
            .Field("fill", &CountdownBtn::_fill)
            .Field("videoBadge", &CountdownBtn::_videoBadge);
    }
};

namespace {
const auto kCountdownBtn = CountdownBtnFields::Register();
}  // namespace

std::string CountdownBtn::FormatSeconds(int seconds) {
    if (seconds < 0) seconds = 0;
    // Minutes do not roll over into hours: 300 gives "05:00" and 6000 gives "100:00".
    return Engine::Text::Format("{0}:{1}", fmt::format("{:02}", seconds / 60),
                                fmt::format("{:02}", seconds % 60));
}

void CountdownBtn::Awake() {
    SetUp();
}

// Runs once, from whichever comes first: Awake, a click or ShowCountdown. A grant that arrives
// before Awake thus still finds the button, and the click handler is not added twice.
void CountdownBtn::SetUp() {
    if (_setUp) return;
    _setUp = true;
    _button = GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) button->onClick.Add({this, &CountdownBtn::OnClick});
    // The label's place must be read before ResetCountdown moves it to zero, or ShowCountdownAnim
    // would have nowhere to slide it.
    if (Engine::RectTransform* label = _countdownRect.Get())
        _orignalCountdownPosition = label->transform().localPosition();
    ResetButton();
    ResetCountdown();
}

void CountdownBtn::ResetButton() {
    if (Engine::Button* button = _button.Get()) button->interactable = true;
    if (Engine::GameObject* badge = _videoBadge.Get()) badge->SetActive(true);
}

Engine::Transform* CountdownBtn::StopLabel() const {
    Engine::RectTransform* label = _countdownRect.Get();
    if (!label) return nullptr;
    // Tweens are dropped by their target, so a slide out and a slide back do not pull at the label
    // together.
    Tween::Kill(&label->transform());
    return &label->transform();
}

void CountdownBtn::ResetCountdown() {
    if (Engine::Transform* label = StopLabel()) label->SetLocalPosition(glm::vec3(0.f));
    if (Engine::UIText* text = _countdownText.Get()) text->text = "00:00";
    if (Engine::Image* fill = _fill.Get()) fill->SetFillAmount(0);
}

void CountdownBtn::OnCountdownUpdate(int seconds) {
    if (Engine::UIText* text = _countdownText.Get()) text->text = FormatSeconds(seconds);
}

void CountdownBtn::OnCountdownEnd() {
    _countdownEnd = true;
}

void CountdownBtn::ShowCountdownAnim() {
    if (Engine::Transform* label = StopLabel())
        Tween::DOLocalMoveY(label, _orignalCountdownPosition.y, kLabelSeconds);
}

void CountdownBtn::DismissCountdownAnim() {
    if (Engine::Transform* label = StopLabel()) Tween::DOLocalMoveY(label, 0, kLabelSeconds);
}

void CountdownBtn::OnClick() {
    SetUp();
    if (_countdownStart || _videoPlaying) return;
    AdComponent* ads = AdComponent::Instance();
    if (!ads->IsVideoReady()) {
        Toast::ShowLocalized("Toast_NoVideo");
        return;
    }
    if (Engine::Button* button = _button.Get()) button->interactable = false;
    // Set before the call: if the video closed inside PlayVideo, setting it afterwards would leave
    // the button deaf to taps.
    _videoPlaying = true;
    if (!ads->PlayVideo(ADResultCallbacks(ADResultCallback(this, &CountdownBtn::OnVideoClosed)), "")) {
        _videoPlaying = false;
        ResetButton();
        Toast::ShowLocalized("Toast_NoVideo");
    }
}

void CountdownBtn::OnVideoClosed(const ADResult& result) {
    _videoPlaying = false;
    // A boost the dialog granted while the video played keeps the button shut.
    if (Engine::Button* button = _button.Get()) button->interactable = !_countdownStart;
    // Other codes start nothing. A 0 that comes while a dialog's boost is running lengthens that
    // run.
    if (result.Code == 0) ShowCountdown(true);
}

// A grant during a run calls OnCountdownStart again, with no OnCountdownEnd in between, so a start
// hook must stand being repeated.
void CountdownBtn::ShowCountdown(bool show) {
    SetUp();
    if (Engine::Button* button = _button.Get()) button->interactable = !show;
    if (Engine::GameObject* badge = _videoBadge.Get()) badge->SetActive(!show);
    _countdownStart = show;
    if (show) {
        OnCountdownStart();
        Countdown();
        ShowCountdownAnim();
    } else {
        OnCountdownEnd();
        DismissCountdownAnim();
        if (Engine::Image* fill = _fill.Get()) fill->SetFillAmount(0);
    }
}

void CountdownBtn::Countdown() {
    const int n = GetcountdownSecond();
    if (!_countdownTweener.IsActive()) {
        _sec = 0;
        _elapsed = 0;
        _duration = n;
        _endSec = n;
        // The tween's callbacks hold a Ref and check it, so a tween that outlives the button does
        // nothing.
        Engine::Ref<CountdownBtn> self(this);
        std::function<float()> get = [self] {
            CountdownBtn* b = self.Get();
            return b ? b->_elapsed : 0.f;
        };
        std::function<void(float)> set = [self](float elapsed) {
            if (CountdownBtn* b = self.Get()) b->OnCountdownStep(elapsed);
        };
        // Going from 0 to n in n seconds at a linear pace makes the tweened value the elapsed
        // seconds themselves.
        _countdownTweener =
            Tween::To(std::move(get), std::move(set), static_cast<float>(n), static_cast<float>(n))
                .SetEase(Tween::Ease::Linear)
                .SetTarget(this)
                .OnComplete([self] {
                    if (CountdownBtn* b = self.Get()) b->OnCountdownDone();
                });
    } else {
        // Ends 2 n seconds after the countdown began, however many grants come meanwhile.
        _endSec = 2 * n;
        _duration = 2 * n;
        // With n = 30, a grant at 10 s passes an end of 60 and a duration of 50; another at 40 s
        // passes 60 and 20, so the end stays put.
        _countdownTweener.ChangeEndValue(static_cast<float>(_endSec), static_cast<float>(_endSec) - _elapsed);
    }
    // Redrawn at once, not at the next step: a grant at 10 s turns "00:20" into "00:50".
    OnCountdownUpdate(_endSec - _sec);
    ShowFill();
    _countdownEnd = false;
}

void CountdownBtn::OnCountdownStep(float elapsed) {
    _elapsed = elapsed;
    // Whole seconds gone: the label counts down from the full time and reads "00:00" only at the end.
    _sec = static_cast<int>(std::floor(elapsed + 1e-4f));
    // At 12.4 s of 30 the label reads "00:18". The small addition before the floor makes 4.99999
    // count as 5.
    OnCountdownUpdate(_endSec - _sec);
    ShowFill();
}

void CountdownBtn::ShowFill() {
    Engine::Image* fill = _fill.Get();
    // Also keeps a countdown of zero length from dividing by zero.
    if (!fill || _endSec <= 0) return;
    // The share is of the present full time, so a grant at 10 s lifts the fill from 20/30 to
    // 50/60.
    fill->SetFillAmount((static_cast<float>(_endSec) - _elapsed) / static_cast<float>(_endSec));
}

void CountdownBtn::OnCountdownDone() {
    // Emptied first, so a grant made from an end hook starts a new run and does not stretch the
    // finished tween.
    _countdownTweener = {};
    ShowCountdown(false);
}

}  // namespace KivGF
