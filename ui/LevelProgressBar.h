#pragma once
// The level's number and how much of it is collected, at the top of the home form: the title "Level N",
// a bar filled by the share of the level's collections swallowed, and the next level's number at the
// bar's right end. While enabled it follows the level reader's collected share.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"

namespace Engine {
class Image;
class UIText;
}  // namespace Engine

namespace KivGF {

class LevelProgressBar : public Engine::Component {
public:
    // Designer fields.
    Engine::Ref<Engine::Image> _bar;  // filled horizontally
    Engine::Ref<Engine::UIText> _levelValue;
    Engine::Ref<Engine::UIText> _nextLevelValue;

    // The shown level number (counting from 1).
    void SetLevelValue(int level);
    // t is the share collected, 0..1; anything else (a level without collections gives NaN) is clamped,
    // NaN as 0.
    void UpdateBar(float t);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Instance_CollectPercentEvent(float t);

    Engine::ScopedConnection _collectPercent;  // while enabled
};

}  // namespace KivGF
