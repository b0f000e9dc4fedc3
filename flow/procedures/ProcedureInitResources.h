#pragma once
// Packaged resources only: makes them ready, then preloads.
#include "flow/procedures/ProcedureBase.h"

namespace KivGF {

class ProcedureInitResources : public ProcedureBase {
protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool _initResourcesComplete = false;
};

}  // namespace KivGF
