// Callback lists whose subscribers die first: handlers of gone objects are skipped and dropped, and a
// scoped connection takes its registration out when its owner goes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ScopedConnection.h"

using namespace Engine;

namespace {

class Listener : public Component {
public:
    std::vector<int>* heard = nullptr;
    void Hear(int v) { heard->push_back(v); }
    int Answer() { return 42; }
    ScopedConnection connection;
};

class DelegateLifetime : public ::testing::Test {
protected:
    World world;
    std::vector<int> heard;
    Listener* Make(const char* name) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>();
        l->heard = &heard;
        return l;
    }
    void Kill(Listener* l) {
        Object::Destroy(&l->gameObject());
        world.Frame(0.02);
    }
};

TEST_F(DelegateLifetime, HandlerOfAGoneObjectIsSkippedAndDropsOut) {
    MulticastDelegate<int> list;
    Listener* a = Make("A");
    Listener* b = Make("B");
    const MulticastDelegate<int>::Handler hearA(a, &Listener::Hear);  // made while A lives
    list.Add(hearA);
    list.Add({b, &Listener::Hear});
    list.Add([this](int v) { heard.push_back(-v); });
    const Delegate<int()> answer(a, &Listener::Answer);
    Kill(a);

    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, -1})) << "B and the lambda, not the gone A";
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.Contains({b, &Listener::Hear}));
    EXPECT_FALSE(list.Contains(hearA));
    EXPECT_TRUE(answer.Expired());
    EXPECT_EQ(answer(), 0) << "a gone target gives the default value";

    list.Add(hearA);  // a handler of a gone object is not even added
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.Remove({b, &Listener::Hear})) << "a handler made anew still matches a live one";
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(DelegateLifetime, ScopedConnectionGoesWithItsOwnerAndOutlivesItsSource) {
    std::optional<MulticastDelegate<int>> source;
    source.emplace();
    Listener* a = Make("A");
    Listener* b = Make("B");
    a->connection = source->Connect({a, &Listener::Hear});
    b->connection = source->Connect({b, &Listener::Hear});
    EXPECT_TRUE(a->connection.Connected());
    source->Invoke(1);

    b->connection.Reset();
    EXPECT_FALSE(b->connection.Connected());
    source->Invoke(2);
    Kill(a);  // the connection goes with its owner's component
    EXPECT_EQ(source->Count(), 0u);
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));

    // The source goes first: the subscriber's connection is left with nothing to take out.
    Listener* c = Make("C");
    c->connection = source->Connect({c, &Listener::Hear});
    MulticastDelegate<int> copy = *source;  // a copy calls the handler but holds no connection
    source.reset();
    EXPECT_FALSE(c->connection.Connected());
    c->connection.Reset();
    copy.Invoke(3);
    EXPECT_EQ(heard.back(), 3);
}

TEST_F(DelegateLifetime, HandlerThatDestroysItsSourceDuringInvokeIsSafe) {
    auto source = std::make_unique<MulticastDelegate<int>>();
    Listener* a = Make("A");
    source->Add([&](int) { source.reset(); });
    source->Add({a, &Listener::Hear});
    source->Invoke(5);  // the snapshot goes on after the list itself is gone
    EXPECT_EQ(heard, (std::vector<int>{5}));
}

}  // namespace
