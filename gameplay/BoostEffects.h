#pragma once
// What a timed boost does to the world while it runs, switched on when its countdown starts and off
// when it ends:
//   capacity: the controller's CapacityNoLimit, then the Capacity upgrade event (next frame), so the hole
//             opens and never fills, and an over-full hole closes again at the end;
//   scale:    the controller's scale factor 1.5 (the hole's ring and the mover grow), 1 at the end;
//   sell:     the controller's SellIncrease 0.2 (the amount money labels show), 0 at the end.
#include "base/util/Decimal.h"

namespace KivGF {

class BoostEffects {
public:
    static constexpr float kScaleIncrease = 1.5f;
    static Decimal SellIncrease() { return Decimal::FromParts(false, 2, 1); }  // 0.2

    // `sender` is whoever switches the boost (a countdown button), the sender of the upgrade event.
    static void Capacity(bool on, const void* sender);
    static void Scale(bool on);
    static void Sell(bool on);
};

}  // namespace KivGF
