#pragma once
// The end of a level: "Level complete!" with the number of the level just finished, over a turning
// burst, and one big button that goes on into the next level.
#include <vector>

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
    static constexpr float kStarPopSeconds = 0.4f;
    static constexpr float kStarPopGap = 0.15f;  // seconds between one star and the next

    // Designer fields (the look; the button is found by name).
    Engine::Ref<Engine::UIText> _levelText;
    Engine::Ref<Engine::Transform> _burst;
    std::vector<Engine::Ref<Engine::Transform>> _stars;  // pop up one after another

    void ContinueClick();

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
    void OnClose(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    Engine::Ref<Engine::Button> _continueBtn;
    Tween::Tweener _turn;
    std::vector<Tween::Tweener> _pops;
    bool _continued = false;  // one finish per opening
};

}  // namespace KivGF
