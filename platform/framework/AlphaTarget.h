#pragma once
// Something whose opacity a fade can step: a UI canvas group satisfies it, and a form without one fades
// a stored value that nothing draws. Alpha runs from 0 (transparent) to 1 (opaque).
namespace Framework {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Framework
