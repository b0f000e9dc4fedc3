#include "gameplay/NextItem.h"

#include "gameplay/HoleLayers.h"
#include "gameplay/LevelReader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kNextItem = Engine::RegisterComponent<NextItem>("NextItem").Field("Language", &NextItem::Language);

void SetLocalHeight(Engine::Transform& t, float y) {
    glm::vec3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
}  // namespace

void NextItem::OnCreate() {
    DropInHoleAble::OnCreate();
    SetLocalHeight(transform(), -10);  // below the ground until the way on opens
}

void NextItem::OnActive() {
    // Switched on first: an item the level keeps switched off has not been created yet, and its
    // creation (which puts it under the ground) must not undo what follows.
    gameObject().SetActive(true);
    _active = true;
    SetLocalHeight(transform(), 0.2f);
    SetLayerRecursively(gameObject(), HoleLayers::OutHole());
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

void NextItem::OnDead() {
    DropInHoleAble::OnDead();
    if (LevelReader* reader = LevelReader::Instance()) reader->SubNextItem();
}

}  // namespace KivGF
