#include "gameplay/Bridge.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kBridge = Engine::RegisterComponent<Bridge>("Bridge")
                         .Field("StartPoint", &Bridge::StartPoint)
                         .Field("EndPoint", &Bridge::EndPoint)
                         .Field("Items", &Bridge::Items);
}  // namespace

void Bridge::ShowAnim(float seconds) {
    showAnimSeconds = seconds;
    if (!Items) return;
    for (int i = 0; i < Items->childCount(); ++i) Items->GetChild(i)->gameObject().SetActive(true);
}

}  // namespace KivGF
