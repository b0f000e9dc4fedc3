#pragma once
// An entity drawn on the UI canvas: on every show it moves under the UI entity manager's root and takes
// the anchored position of its data.
#include <memory>

#include "gameplay/Entity.h"
#include "gameplay/hud/UIEntityData.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/RectTransform.h"

namespace KivGF {

class UIEntity : public Entity {
public:
    Engine::RectTransform* CachedRectTransform() const { return _cachedRectTransform.Get(); }

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnShow(const Framework::UserDataPtr& userData) override;

    std::shared_ptr<UIEntityData> _data;

private:
    Engine::Ref<Engine::RectTransform> _cachedRectTransform;
};

}  // namespace KivGF
