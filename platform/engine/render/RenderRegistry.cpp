/*
 * Keeps plain pointers to enabled components in four lists, none of which it owns. A renderer
 * stores its own index, so it is added and removed without a search; lights, openings and cameras
 * are searched for, and removing one keeps the order of the rest. Adding an item twice or removing
 * one that is not listed changes nothing.
 */
#include "platform/engine/render/RenderRegistry.h"

#include <algorithm>

#include "platform/engine/render/Renderer.h"

namespace Engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void Erase(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}
}  // namespace

void RenderRegistry::Add(Renderer& r) {
    if (r._registryIndex >= 0) return;
    r._registryIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(&r);
}

void RenderRegistry::Remove(Renderer& r) {
    const int i = r._registryIndex;
    // The slot must point back at this renderer, so one that is listed in another registry removes
    // nothing here.
    if (i < 0 || i >= static_cast<int>(_renderers.size()) || _renderers[i] != &r) return;
    Renderer* last = _renderers.back();
    _renderers[i] = last;
    // With [A, B, C], removing A leaves [C, B] and C gets index 0. When r is itself the last, this
    // sets its index to i, so the -1 has to come afterwards.
    last->_registryIndex = i;
    _renderers.pop_back();
    r._registryIndex = -1;
}

void RenderRegistry::Add(Light& l) {
    AddOnce(_lights, l);
}
void RenderRegistry::Remove(Light& l) {
    Erase(_lights, l);
}
void RenderRegistry::Add(GroundOpening& h) {
    AddOnce(_openings, h);
}
void RenderRegistry::Remove(GroundOpening& h) {
    Erase(_openings, h);
}
void RenderRegistry::Add(Camera& c) {
    AddOnce(_cameras, c);
}
void RenderRegistry::Remove(Camera& c) {
    Erase(_cameras, c);
}

}  // namespace Engine
