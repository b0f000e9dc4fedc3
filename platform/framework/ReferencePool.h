#pragma once
// Objects that are made often and live briefly (event arguments above all) are taken from this pool and
// given back to it instead of being allocated each time. Giving one back clears it, so nothing of its
// last use leaks into the next. The pool is process-wide and starts empty with every new World.
//
//   auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();   // a cleared instance
//   ...                                                               // goes back when `e` is dropped
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Framework {

class IReference {
public:
    virtual ~IReference() = default;
    // Puts every field back to its first value; runs when the object goes back to the pool.
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    bool _inPool = false;
};

// Gives the object back to the pool instead of deleting it.
struct ReferenceReleaser {
    void operator()(IReference* reference) const;
};

// An object taken from the pool; it returns there when the handle is dropped.
template <class T>
using Pooled = std::unique_ptr<T, ReferenceReleaser>;

class ReferencePool {
public:
    // A cleared instance: a released one when there is one, a new one otherwise.
    template <class T>
    static Pooled<T> Acquire() {
        static_assert(std::is_base_of_v<IReference, T>);
        if (IReference* reused = Take(typeid(T))) return Pooled<T>(static_cast<T*>(reused));
        return Pooled<T>(new T());
    }
    // Clears the object and keeps it for the next Acquire of its class. A second release of the same
    // object is logged and ignored.
    static void Release(IReference* reference);

    template <class T>
    static int UnusedCount() {
        return UnusedCount(typeid(T));
    }
    template <class T>
    static int UsingCount() {
        return UsingCount(typeid(T));
    }
    static int UnusedCount(std::type_index type);  // released, waiting for reuse
    static int UsingCount(std::type_index type);   // acquired and not yet released
    static int UnusedTotal();                      // of every class
    static int UsingTotal();
    // Frees every waiting object.
    static void ClearAll();

private:
    // Counts the acquisition and hands out a waiting object, or null when none waits.
    static IReference* Take(std::type_index type);
};

}  // namespace Framework
