/*
 * Runs coroutines by polling. Each co_await stores in the routine's promise what it waits for and
 * suspends; Advance later asks Ready whether that wait is over and resumes the innermost routine.
 * Start makes the first run at once and Resume makes the later ones, once per pass. Ending a
 * routine only marks its entry, and Sweep destroys the marked ones when no routine is on the
 * stack, because destroying a coroutine that is not suspended is undefined behaviour.
 */
#include "platform/engine/time/RoutineScheduler.h"

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Component.h"

namespace Engine {

// --- the promise's waits ---

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to recover the exception's type. Once this handler returns, the coroutine goes
        // to its final suspend and counts as finished, so a routine awaiting it carries on.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {0}", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception.");
    }
}

namespace {
std::suspend_always Wait(Routine::promise_type& p, Routine::WaitKind kind, double until = 0) {
    p.wait = kind;
    p.until = until;
    // Ready compares this frame with the current one, so a timed wait of zero seconds still gives
    // up the rest of its frame.
    p.frame = World::Exists() ? World::Current().clock.frameCount : 0;
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    return Wait(*this, WaitKind::ScaledUntil, World::Current().clock.time + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Wait(*this, WaitKind::RealUntil, World::Current().clock.realtime + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Wait(*this, WaitKind::EndOfFrame);
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Wait(*this, WaitKind::NextFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    return Wait(*this, WaitKind::Condition);
}
std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    if (child) child.destroy();
    // The promise now owns the child's handle and its destructor destroys it, so destroying a root
    // frees the whole chain of nested routines.
    child = c.Release();
    return Wait(*this, WaitKind::Child);
}

void Routine::Reset() {
    if (_h) _h.destroy();
    _h = {};
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.root) e.root.destroy();
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    uint64_t id = _nextId++;
    _entries.push_back({id, Ref<Component>(&owner), routine.Release()});
    // Runs at once, up to its first wait.
    size_t index = _entries.size() - 1;
    // A raised depth keeps Stop, StopAll or a nested Start called by the routine from sweeping,
    // which would shift entries and destroy a running coroutine.
    ++_depth;
    bool alive = Advance(index, false);
    --_depth;
    if (!alive) _entries[index].stopped = true;
    if (_depth == 0) Sweep();
    // A routine that finishes or is stopped before its first wait gets 0, the same as an invalid
    // one, since nothing is left to stop.
    return alive ? id : 0;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : _entries)
        if (e.id == id) e.stopped = true;
    if (_depth == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : _entries)
        if (e.owner.Get() == &owner) e.stopped = true;
    if (_depth == 0) Sweep();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    // Marked entries may still be in the list until the next sweep, so they are left out.
    for (auto& e : _entries)
        if (!e.stopped) ++n;
    return n;
}

bool RoutineScheduler::Ready(Routine::promise_type& p, bool endOfFrame) const {
    const auto& c = _world.clock;
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::NextFrame:
            // A wait begun in frame 10 is ready from frame 11, and only in the normal pass.
            return !endOfFrame && c.frameCount > p.frame;
        // A microsecond of slack: 0.1 float seconds must end after five frames of 0.02 s.
        case Routine::WaitKind::ScaledUntil:
            return !endOfFrame && c.frameCount > p.frame && c.time >= p.until - 1e-6;
        case Routine::WaitKind::RealUntil:
            return !endOfFrame && c.frameCount > p.frame && c.realtime >= p.until - 1e-6;
        case Routine::WaitKind::EndOfFrame:
            // No frame check here: a wait begun in the normal pass ends in the same frame's
            // end-of-frame pass.
            return endOfFrame;
        case Routine::WaitKind::Condition:
            // An empty condition counts as met.
            return !endOfFrame && (!p.condition || p.condition());
        case Routine::WaitKind::Child:
            return false;  // the child runs first
    }
    return false;
}

bool RoutineScheduler::Advance(size_t index, bool endOfFrame) {
    // Entries are only appended while routines run, so the index stays valid across resumes.
    while (true) {
        // The innermost routine that is still running.
        Routine::Handle parent{};
        // Read from the list again on each turn: a resumed routine may start another, and the
        // append can move the entries in memory.
        Routine::Handle h = _entries[index].root;
        while (h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        if (!h.done()) {
            if (!Ready(h.promise(), endOfFrame)) return true;
            // Cleared before resuming so that the next co_await sets the wait afresh.
            h.promise().wait = Routine::WaitKind::None;
            h.resume();
        }
        // The routine may have stopped itself or been stopped by what it called. It is suspended
        // again by now, so the caller can mark and sweep it.
        if (_entries[index].stopped) return false;
        if (!h.done()) {
            if (h.promise().child) continue;  // it awaits a routine: that one starts at once
            return true;
        }
        if (!parent) return false;  // the routine itself has finished
        // A nested routine finished: its parent goes on in the same pass.
        parent.promise().child.destroy();
        // The handle must be emptied after the destroy, or the parent's destructor would destroy
        // it again. If A awaits B and B finishes, B is freed, A's wait becomes None and the next
        // turn of the loop resumes A.
        parent.promise().child = {};
        parent.promise().wait = Routine::WaitKind::None;
    }
}

void RoutineScheduler::Resume(bool endOfFrame) {
    ++_depth;
    const size_t count = _entries.size();  // routines started during this pass wait for the next
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].stopped) continue;
        Component* owner = _entries[i].owner.Get();
        // A routine does not outlive its owner: once the reference yields null, it is ended
        // without being resumed.
        if (!owner) {
            _entries[i].stopped = true;
            continue;
        }
        if (!Advance(i, endOfFrame)) _entries[i].stopped = true;
    }
    --_depth;
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::vector<Entry> keep;
    // Survivors keep their order, so routines resume in the order they were started.
    keep.reserve(_entries.size());
    for (auto& e : _entries) {
        if (e.stopped) {
            if (e.root) e.root.destroy();
        } else {
            keep.push_back(e);
        }
    }
    _entries.swap(keep);
}

}  // namespace Engine
