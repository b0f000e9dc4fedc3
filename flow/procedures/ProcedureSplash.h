#pragma once
// One second of splash, then the splash ad, then on to the resources.
#include "flow/procedures/ProcedureBase.h"

namespace KivGF {

class ProcedureSplash : public ProcedureBase {
public:
    static constexpr float kSplashSeconds = 1;  // scaled time

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool _animEnd = false;
};

}  // namespace KivGF
