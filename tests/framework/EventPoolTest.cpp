// The event pool and the reference pool: deferred and immediate delivery, registrations, handlers
// that fail or change the subscriptions while an event is delivered, and arguments that are cleared
// and reused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ReferencePool.h"

using namespace Framework;

namespace {

// Drives the event pool of a live Engine::World and checks what handlers receive, in which order
// and in which frame. A test takes arguments from the reference pool through Score(), hands them
// to Fire or FireNow, and reads the outcome from a Listener, an EventLog or a captured vector.
// Fire needs a later world.Frame before handlers run, while FireNow has run them when it returns.
// Both pools start afresh with a world, so a test that uses them builds its World first. The last
// tests follow a ScoreEvent through acquire, release and reuse.
class ScoreEvent : public GameEventArgsOf<ScoreEvent> {
public:
    int Score = 0;
    std::string Label;
    // Runs when the object goes back to the pool. A field left out here would carry its old value
    // into the next event that reuses the object.
    void Clear() override {
        Score = 0;
        Label.clear();
    }
};

class OtherEvent : public GameEventArgsOf<OtherEvent> {
public:
    void Clear() override {}
};

// The Pooled handle owns the arguments. Moving it into Fire or FireNow passes them on to the event
// pool; letting it go out of scope gives them back to the ReferencePool.
Pooled<ScoreEvent> Score(int score, std::string label = "") {
    auto e = ReferencePool::Acquire<ScoreEvent>();
    e->Score = score;
    e->Label = std::move(label);
    return e;
}

// A subscriber whose handler is a member function, so a fresh Delegate equals the subscribed one.
struct Listener {
    std::vector<int> got;
    // The cast is unchecked, so this handler may only be subscribed under ScoreEvent::EventId.
    void OnScore(const void*, const GameEventArgs& e) {
        got.push_back(static_cast<const ScoreEvent&>(e).Score);
    }
    // Binds to this object's address, so a Listener has to stay alive and in place for as long as
    // events can reach it.
    EventHandler Handler() { return EventHandler(this, &Listener::OnScore); }
};

// The static_asserts also prove that EventId is a compile-time constant. The runtime check ties an
// instance's Id() to the same number, which lets a subscription made by class meet an event known
// only by its base type.
TEST(EventIds, AreFixedPerClassAndDifferBetweenClasses) {
    static_assert(ScoreEvent::EventId > 0 && OtherEvent::EventId > 0);
    static_assert(ScoreEvent::EventId != OtherEvent::EventId);
    static_assert(ScoreEvent::EventId == EventIdOf<ScoreEvent>());
    ScoreEvent e;
    EXPECT_EQ(e.Id(), ScoreEvent::EventId);
}

TEST(EventPool, FireDeliversOnTheNextFrameInOrderAndFireNowAtOnce) {
    Engine::World world;
    auto& pool = GameEntry::Event();
    Listener l;
    pool.Subscribe(ScoreEvent::EventId, l.Handler());
    int sender = 0;
    pool.Fire(&sender, Score(1));
    pool.Fire(&sender, Score(2));
    pool.FireNow(&sender, Score(3));
    EXPECT_EQ(l.got, std::vector<int>{3});
    // FireNow bypasses the queue, so only events 1 and 2 are counted. The frame delivers them in
    // the order fired, after the 3 that is already in got.
    EXPECT_EQ(pool.EventCount(), 2);
    world.Frame(FrameworkTest::kFrame);
    EXPECT_EQ(l.got, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(pool.EventCount(), 0);
}

// A component that fires from its Update, before the framework's update of the same frame.
class FiresInUpdate : public Engine::Component {
public:
    void Update() override {
        if (fire) GameEntry::Event().Fire(this, Score(7));
        // Fires once only. Firing in each frame would queue more ScoreEvents, and the refire
        // handler below would then push delivered past 1.
        fire = false;
    }
    bool fire = true;
};

// Within a frame the components' Update runs before the framework's update, so a pool that simply
// emptied its queue would deliver the event in frame 1. It has to leave events of the current
// frame for the next one.
TEST(EventPool, AnEventFiredDuringAFrameWaitsForTheNextOne) {
    Engine::World world;
    FrameworkTest::EventLog<ScoreEvent> log;
    Engine::GameObject::Create("Firer")->AddComponent<FiresInUpdate>();
    world.Frame(FrameworkTest::kFrame);  // Start, then Update fires, then the framework's update
    EXPECT_TRUE(log.events.empty()) << "fired in this frame's Update";
    world.Frame(FrameworkTest::kFrame);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.last().Score, 7);
    EXPECT_EQ(log.frames[0], 2);

    // Fired from a handler while queued events are delivered: next frame again.
    int delivered = 0;
    EventSubscription chain(OtherEvent::EventId, [&](const void*, const GameEventArgs&) { ++delivered; });
    // Score(8) is delivered in frame 3, and this handler fires OtherEvent in the middle of that
    // delivery. delivered is therefore 0 after frame 3 and 1 after frame 4.
    EventSubscription refire(ScoreEvent::EventId, [&](const void*, const GameEventArgs&) {
        GameEntry::Event().Fire(nullptr, ReferencePool::Acquire<OtherEvent>());
    });
    GameEntry::Event().Fire(nullptr, Score(8));
    world.Frame(FrameworkTest::kFrame);
    EXPECT_EQ(delivered, 0);
    world.Frame(FrameworkTest::kFrame);
    EXPECT_EQ(delivered, 1);
}

// Registrations are not merged: a handler subscribed twice is called twice per event. Each
// Unsubscribe takes out one, so got grows by two for event 1, by one for event 2 and not at all
// for event 3.
TEST(EventPool, TwoSubscriptionsAreTwoRegistrationsAndUnsubscribeTakesOutOne) {
    Engine::World world;
    auto& pool = GameEntry::Event();
    Listener l;
    pool.Subscribe(ScoreEvent::EventId, l.Handler());
    pool.Subscribe(ScoreEvent::EventId, l.Handler());
    EXPECT_EQ(pool.Count(ScoreEvent::EventId), 2);
    pool.FireNow(nullptr, Score(1));
    EXPECT_EQ(l.got, (std::vector<int>{1, 1}));

    EXPECT_TRUE(pool.Unsubscribe(ScoreEvent::EventId, l.Handler()));
    EXPECT_TRUE(pool.Check(ScoreEvent::EventId, l.Handler()));
    pool.FireNow(nullptr, Score(2));
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, 2}));

    EXPECT_TRUE(pool.Unsubscribe(ScoreEvent::EventId, l.Handler()));
    EXPECT_FALSE(pool.Unsubscribe(ScoreEvent::EventId, l.Handler()));
    EXPECT_FALSE(pool.Check(ScoreEvent::EventId, l.Handler()));
    pool.FireNow(nullptr, Score(3));
    EXPECT_EQ(l.got.size(), 3u);
    EXPECT_FALSE(pool.Unsubscribe(OtherEvent::EventId, l.Handler())) << "never subscribed to that id";
}

// The exception has to be caught around each handler call, not around the whole delivery.
// Otherwise "last" would be missing from order.
TEST(EventPool, AHandlerThatThrowsIsLoggedAndTheOthersStillHearTheEvent) {
    Engine::World world;
    Engine::LogCapture log;
    std::vector<std::string> order;
    auto& pool = GameEntry::Event();
    pool.Subscribe(ScoreEvent::EventId, [&](const void*, const GameEventArgs&) { order.push_back("first"); });
    pool.Subscribe(ScoreEvent::EventId, [&](const void*, const GameEventArgs&) -> void {
        order.push_back("thrower");
        throw std::runtime_error("bad handler");
    });
    pool.Subscribe(ScoreEvent::EventId, [&](const void*, const GameEventArgs&) { order.push_back("last"); });
    pool.Fire(nullptr, Score(1));
    world.Frame(FrameworkTest::kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "thrower", "last"}));
    EXPECT_TRUE(log.Contains("bad handler"));
}

TEST(EventPool, HandlersTakenOutDuringDeliveryAreNotCalledAndNewOnesWaitForTheNextEvent) {
    Engine::World world;
    auto& pool = GameEntry::Event();
    Listener closed;
    std::vector<std::string> calls;
    EventHandler late = [&](const void*, const GameEventArgs&) { calls.push_back("late"); };
    pool.Subscribe(ScoreEvent::EventId, [&](const void*, const GameEventArgs&) {
        calls.push_back("closer");
        pool.Unsubscribe(ScoreEvent::EventId, closed.Handler());  // a form closing another
        pool.Subscribe(ScoreEvent::EventId, late);
    });
    pool.Subscribe(ScoreEvent::EventId, closed.Handler());
    // closer was subscribed first, so it runs before closed and removes it ahead of its turn. The
    // late handler it adds is not called for this event.
    pool.FireNow(nullptr, Score(1));
    EXPECT_TRUE(closed.got.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"closer"});
    pool.FireNow(nullptr, Score(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"closer", "closer", "late"}))
        << "the handler added by the first event hears the second; the one added now waits";
    // These are closer and two registrations of late, one added by each event. In the second event
    // the Unsubscribe of closed found nothing left to remove.
    EXPECT_EQ(pool.Count(ScoreEvent::EventId), 3);
}

TEST(EventPool, ASubscriptionObjectTakesItselfOutAndOutlivesItsWorldSafely) {
    std::vector<int> got;
    EventSubscription kept;
    {
        Engine::World world;
        {
            EventSubscription scoped(ScoreEvent::EventId, [&](const void*, const GameEventArgs& e) {
                got.push_back(static_cast<const ScoreEvent&>(e).Score);
            });
            GameEntry::Event().FireNow(nullptr, Score(1));
            EXPECT_EQ(GameEntry::Event().Count(ScoreEvent::EventId), 1);
        }
        EXPECT_EQ(GameEntry::Event().Count(ScoreEvent::EventId), 0);
        GameEntry::Event().FireNow(nullptr, Score(2));
        // Assigned to an object declared outside the world's block, so the registration is still
        // held when its world ends. A -1 in got would show that this handler had been reached.
        kept = EventSubscription(ScoreEvent::EventId,
                                 [&](const void*, const GameEventArgs&) { got.push_back(-1); });
    }
    Engine::World next;
    GameEntry::Event().FireNow(nullptr, Score(3));
    EXPECT_EQ(got, std::vector<int>{1}) << "the old world's subscription does not reach the new pool";
    // Reset runs when the pool it subscribed to is gone, so it must not depend on that pool.
    kept.Reset();
    EXPECT_EQ(GameEntry::Event().Count(ScoreEvent::EventId), 0);
}

TEST(ReferencePool, ReleasedArgumentsAreClearedAndReused) {
    Engine::World world;
    ScoreEvent* first = nullptr;
    {
        auto e = Score(5, "five");
        first = e.get();
        EXPECT_EQ(ReferencePool::UsingCount<ScoreEvent>(), 1);
    }
    EXPECT_EQ(ReferencePool::UsingCount<ScoreEvent>(), 0);
    EXPECT_EQ(ReferencePool::UnusedCount<ScoreEvent>(), 1);
    auto again = ReferencePool::Acquire<ScoreEvent>();
    EXPECT_EQ(again.get(), first) << "the released object is handed out again";
    EXPECT_EQ(again->Score, 0);
    EXPECT_TRUE(again->Label.empty());

    // An event's arguments go back once delivered, cleared: a handler that kept a pointer sees nothing
    // of the old values.
    const ScoreEvent* seen = nullptr;
    GameEntry::Event().Subscribe(ScoreEvent::EventId, [&](const void*, const GameEventArgs& e) {
        // The released object stays allocated in the pool, which is why seen can still be read
        // after FireNow returns.
        seen = &static_cast<const ScoreEvent&>(e);
        EXPECT_EQ(seen->Label, "delivered");
    });
    GameEntry::Event().FireNow(nullptr, Score(9, "delivered"));
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->Label.empty());
    // again still holds the first object, so Score(9) needed a second one. Only that second one is
    // back in the pool, which makes the count 1 and not 2.
    EXPECT_EQ(ReferencePool::UnusedCount<ScoreEvent>(), 1);
}

TEST(ReferencePool, ANewWorldStartsWithAnEmptyPool) {
    {
        Engine::World world;
        { auto e = Score(1); }
        EXPECT_EQ(ReferencePool::UnusedCount<ScoreEvent>(), 1);
    }
    Engine::World world;
    EXPECT_EQ(ReferencePool::UnusedCount<ScoreEvent>(), 0);
}

TEST(ReferencePool, ASecondReleaseOfTheSameObjectIsRefused) {
    Engine::World world;
    Engine::LogCapture log;
    // release() takes the object out of its handle without returning it to the pool, so the two
    // explicit calls below are the only releases.
    ScoreEvent* raw = Score(1).release();
    ReferencePool::Release(raw);
    ReferencePool::Release(raw);
    // Were the object listed twice, two later Acquire calls could hand the same arguments to two
    // owners.
    EXPECT_EQ(ReferencePool::UnusedCount<ScoreEvent>(), 1);
    EXPECT_TRUE(log.Contains("has been released already"));
}

}  // namespace
