#pragma once
// What the controller calls on the hole and the mover when its scale boost factor is written. They
// implement it; the controller only forward-declares them and reaches them through this.
namespace KivGF {

class IScaleIncreaseTarget {
public:
    virtual ~IScaleIncreaseTarget() = default;
    virtual void IncreaseScale(float scale) = 0;
};

}  // namespace KivGF
