/*
 * Looks up a transform by its object's name below a parent, which is never matched itself; a miss
 * gives null.
 */
#include "gameplay/TransformFind.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace KivGF {

Engine::Transform* TransformFind::DirectChild(const Engine::Transform& parent, const char* name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject().name() == name) return parent.GetChild(i);
    return nullptr;
}

Engine::Transform* TransformFind::DeepFind(const Engine::Transform& parent, const char* name) {
    // With children A and B, A/C/X is found before B/X, because A is searched to its end first.
    if (Engine::Transform* direct = DirectChild(parent, name)) return direct;
    for (int i = 0; i < parent.childCount(); ++i)
        if (Engine::Transform* deeper = DeepFind(*parent.GetChild(i), name)) return deeper;
    return nullptr;
}

}  // namespace KivGF
