#pragma once
// The sell boost's button: for 300 s the money labels show a fifth more than each sale.
// No level offers it yet; it is ready for one that does.
#include "ui/CountdownBtn.h"

namespace KivGF {

class CountdownBtnSell : public CountdownBtn {
public:
    static constexpr int kSellSeconds = 300;

    void OnCountdownStart() override;
    void OnCountdownEnd() override;
    int GetcountdownSecond() override { return kSellSeconds; }
};

}  // namespace KivGF
