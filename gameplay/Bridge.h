#pragma once
// The bridge at the end of a level: where the hole starts its crossing, where it lands in the next
// level, and the pieces that grow one after another when the way opens.
#include "platform/engine/object/Component.h"

namespace KivGF {

class Bridge : public Engine::Component {
public:
    Engine::Transform* StartPoint = nullptr;
    Engine::Transform* EndPoint = nullptr;
    Engine::Transform* Items = nullptr;  // the pieces, in order

    // Shows the pieces one after another over `seconds`.
    void ShowAnim(float seconds);
    float showAnimSeconds = -1;  // the last ShowAnim's duration; -1 before any
};

}  // namespace KivGF
