#pragma once
// The game runs here: the controller is made and launched, and the first level's load progress goes to
// the splash view until that level has loaded.
#include <string>

#include "flow/procedures/ProcedureBase.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

class ProcedureMain : public ProcedureBase {
public:
    static constexpr int kBackgroundMusicId = 1;  // a row of the music table

protected:
    void OnEnter() override;

private:
    void OnLevelLoadUpdate(const std::string& path, const Framework::UserDataPtr& userData, float progress);
    void OnLevelLoaded(const std::string& path, const Framework::UserDataPtr& userData);
    void Unsubscribe();
};

}  // namespace KivGF
