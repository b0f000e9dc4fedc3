/*
 * Finds objects by name and lists direct children for the header's templates; a failed lookup
 * gives null, which the listing turns into an empty vector.
 */
#include "base/util/Utils.h"

namespace KivGF {

Engine::GameObject* Utils::FindGo(std::string_view name, Engine::GameObject* rootGo) {
    // Null means no root was given, so a failed lookup passed on as rootGo searches by name alone.
    if (!rootGo) return Engine::GameObject::Find(name);
    Engine::Transform* t = rootGo->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

std::vector<Engine::GameObject*> Utils::Children(Engine::GameObject* root) {
    std::vector<Engine::GameObject*> children;
    if (!root) return children;
    Engine::Transform& t = root->transform();
    children.reserve(static_cast<size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) children.push_back(&t.GetChild(i)->gameObject());
    return children;
}

}  // namespace KivGF
