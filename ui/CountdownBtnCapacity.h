#pragma once
// The capacity boost's button: for 30 s the hole is never full. Its label slides out sideways from
// behind the button, growing from half its width.
#include "ui/CountdownBtn.h"

namespace KivGF {

class CountdownBtnCapacity : public CountdownBtn {
public:
    static constexpr float kRestLabelWidth = 0.5f;  // the label's x scale while idle

    void ResetCountdown() override;
    void OnCountdownStart() override;
    void OnCountdownEnd() override;
    void ShowCountdownAnim() override;
    void DismissCountdownAnim() override;
};

}  // namespace KivGF
