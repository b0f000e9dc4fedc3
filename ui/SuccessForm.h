#pragma once
// The end of a level: "Level complete!" with the number of the level just finished, over a turning
// burst, and one big button that goes on into the next level.
#include "platform/engine/object/Object.h"
#include "platform/tween/Tweener.h"
#include "ui/UGuiForm.h"

namespace Engine {
class Button;
class Transform;
class UIText;
}  // namespace Engine

namespace KivGF {

class SuccessForm : public UGuiForm {
public:
    static constexpr int kClickSound = 101;        // a row of the UI sound table
    static constexpr float kBurstTurnSeconds = 8;  // one turn of the burst

    // Designer fields (the look; the button is found by name).
    Engine::Ref<Engine::UIText> _levelText;
    Engine::Ref<Engine::Transform> _burst;

    void ContinueClick();

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
    void OnClose(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    Engine::Ref<Engine::Button> _continueBtn;
    Tween::Tweener _turn;
    bool _continued = false;  // one finish per opening
};

}  // namespace KivGF
