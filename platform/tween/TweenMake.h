#pragma once
// Making tweens of an object's values. Internal to the tween module.
#include <algorithm>

#include "platform/engine/io/Log.h"
#include "platform/tween/TweenService.h"

namespace Tween::detail {

inline Tweener Missing(const char* what) {
    Engine::Log::Error("{0}: no target; no tween was made.", what);
    return {};
}

inline void Aim(Core& core, Engine::Object* target, float seconds) {
    core.duration = std::max(0.f, seconds);
    core.target = target;
    core.targetId = target->GetInstanceID();
}

// A tween of a value of `target` read by `get(T&)` and written by `set(T&, V)`. Both reach the target
// through a weak handle, so a destroyed target is never touched.
template <class V, class T, class G, class S>
Tweener MakeValue(const char* what, T* target, const V& end, float seconds, G get, S set) {
    TweenService* s = TweenService::Get();
    if (!s) return {};
    if (!target) return Missing(what);
    Engine::Ref<T> ref(target);
    auto* core = s->Make<ValueCore<V>>(
        [ref, get]() -> V {
            T* t = ref.Get();
            return t ? V(get(*t)) : V{};
        },
        [ref, set](const V& v) {
            if (T* t = ref.Get()) set(*t, v);
        },
        end);
    Aim(*core, target, seconds);
    return Tweener(core->id);
}

}  // namespace Tween::detail
