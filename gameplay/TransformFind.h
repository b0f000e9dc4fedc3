#pragma once
// Finding named parts of a template: first among the direct children, then depth-first through each
// child in order (so a part near the top wins over a same-named one deeper down).
namespace Engine {
class Transform;
}

namespace KivGF {

class TransformFind {
public:
    static Engine::Transform* DirectChild(const Engine::Transform& parent, const char* name);
    static Engine::Transform* DeepFind(const Engine::Transform& parent, const char* name);
};

}  // namespace KivGF
