#pragma once
// The scale boost's button: for 30 s the hole's ring and the mover are half as large again.
#include "ui/CountdownBtn.h"

namespace KivGF {

class CountdownBtnScale : public CountdownBtn {
public:
    void OnCountdownStart() override;
    void OnCountdownEnd() override;
};

}  // namespace KivGF
