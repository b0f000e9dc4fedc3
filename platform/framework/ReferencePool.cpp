/*
 * Keeps released objects in one list per class and hands them out again, counting how many of each
 * class are in use. Acquire asks Take first and allocates only when that returns null; dropping
 * the handle runs ReferenceReleaser, which leads to Release. All of it shares one process-wide
 * PoolState.
 */
#include "platform/framework/ReferencePool.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/framework/TypeName.h"

namespace Framework {

namespace {

struct Collection {
    std::vector<std::unique_ptr<IReference>> unused;
    int using_ = 0;
};

struct PoolState {
    std::unordered_map<std::type_index, Collection> collections;
};

Engine::ProcessWide<PoolState> g_pool;

Collection& CollectionOf(std::type_index type) {
    return g_pool->collections[type];
}

}  // namespace

void ReferenceReleaser::operator()(IReference* reference) const {
    ReferencePool::Release(reference);
}

IReference* ReferencePool::Take(std::type_index type) {
    Collection& c = CollectionOf(type);
    // Counted even when null is returned, because Acquire then creates the object itself.
    ++c.using_;
    if (c.unused.empty()) return nullptr;
    IReference* r = c.unused.back().release();
    c.unused.pop_back();
    // With the flag still set, the next Release would be refused as a second one.
    r->_inPool = false;
    return r;
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) return;
    if (reference->_inPool) {
        Engine::Log::Error("The reference of type '{0}' has been released already.",
                           TypeName(typeid(*reference)));
        return;
    }
    reference->Clear();
    reference->_inPool = true;
    // typeid of the dereferenced pointer gives the dynamic type, so the object joins the list of
    // its own class although only an IReference pointer arrives here.
    Collection& c = CollectionOf(typeid(*reference));
    // An object acquired in an earlier world comes back to a fresh pool: its count was reset.
    if (c.using_ > 0) --c.using_;
    c.unused.emplace_back(reference);
}

int ReferencePool::UnusedCount(std::type_index type) {
    // Uses find, not CollectionOf, so that asking about a class doesn't create an empty entry for
    // it.
    auto it = g_pool->collections.find(type);
    return it == g_pool->collections.end() ? 0 : static_cast<int>(it->second.unused.size());
}

int ReferencePool::UsingCount(std::type_index type) {
    auto it = g_pool->collections.find(type);
    return it == g_pool->collections.end() ? 0 : it->second.using_;
}

int ReferencePool::UnusedTotal() {
    int n = 0;
    for (const auto& [type, c] : g_pool->collections) n += static_cast<int>(c.unused.size());
    return n;
}

int ReferencePool::UsingTotal() {
    int n = 0;
    for (const auto& [type, c] : g_pool->collections) n += c.using_;
    return n;
}

void ReferencePool::ClearAll() {
    for (auto& [type, c] : g_pool->collections) c.unused.clear();
}

}  // namespace Framework
