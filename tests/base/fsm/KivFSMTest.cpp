// The game's state machine: changes, events to the current state only, subscriptions, data, shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fsm/KivFSM.h"
#include "platform/engine/io/Log.h"

namespace {

using namespace KivGF::Fsm;

// Drives the state machine with probe states that write their callbacks into a log held by the
// owner, so a test can compare the exact order of calls. The fixture adds two states; the third
// key is left without one for the failure case. A test launches the machine, then changes state,
// updates or fires events, which reach a probe through the handlers it has subscribed. Shutdown
// empties the machine's table of states but leaves the current and last state readable, and the
// last two tests rely on that.
enum class Key { Idle, Run, Missing };
std::string ToString(Key k) {
    return k == Key::Idle ? "Idle" : k == Key::Run ? "Run" : "Missing";
}

struct Owner {
    std::vector<std::string> log;
};
using Machine = KivFSM<Owner, Key>;

class Probe : public KivFSMState<Owner, Key> {
public:
    explicit Probe(std::string name) : _name(std::move(name)) {}
    void OnInit(Owner& o, Machine& fsm) override {
        KivFSMState::OnInit(o, fsm);
        o.log.push_back(_name + ".Init");
    }
    void OnEnter(Owner& o, Machine& fsm) override {
        KivFSMState::OnEnter(o, fsm);
        o.log.push_back(_name + ".Enter");
    }
    void OnUpdate(Owner& o, Machine& fsm, float dt) override {
        KivFSMState::OnUpdate(o, fsm, dt);
        o.log.push_back(_name + ".Update");
    }
    void OnExit(Owner& o, Machine& fsm, bool shutdown) override {
        KivFSMState::OnExit(o, fsm, shutdown);
        o.log.push_back(_name + (shutdown ? ".Exit(shutdown)" : ".Exit"));
    }
    void OnDestroy(Owner& o, Machine& fsm) override {
        KivFSMState::OnDestroy(o, fsm);
        o.log.push_back(_name + ".Destroy");
    }
    void Hear(Machine&, const void*, const std::any& data) {
        // A handler is given the machine but not the owner, so it uses the owner cached by the
        // base class. Data may be absent, but if present it must be an int, or any_cast throws.
        _cachedOwner->log.push_back(_name + ".Heard" +
                                    (data.has_value() ? std::to_string(std::any_cast<int>(data)) : ""));
    }
    void Sub(int id) { SubscribeEvent(id, {this, &Probe::Hear}); }
    void Unsub(int id) { UnsubscribeEvent(id, {this, &Probe::Hear}); }  // a handler made anew matches

private:
    std::string _name;
};

struct Fixture {
    // Declared before the machine, which is built with a reference to it: members are built in
    // this order and destroyed in reverse, so the owner outlives the machine.
    Owner owner;
    Machine fsm{owner};
    // These only point at the probes, which the machine owns once they are added. They are good
    // only as long as the machine keeps the state.
    Probe* idle;
    Probe* run;
    Fixture() {
        auto a = std::make_unique<Probe>("Idle");
        auto b = std::make_unique<Probe>("Run");
        idle = a.get();
        run = b.get();
        fsm.AddState(Key::Idle, std::move(a));
        fsm.AddState(Key::Run, std::move(b));
        // Drops what adding the states logged, so a test's log starts with its own calls.
        owner.log.clear();
    }
};

TEST(KivFSMTest, ChangeExitsBeforeSwitchingAndEntersAfter) {
    Fixture f;
    f.fsm.FireEvent(nullptr, 1);  // before launch: nothing happens
    f.fsm.LaunchWithState(Key::Idle);
    EXPECT_EQ(f.fsm.LastState(), nullptr);
    f.fsm.Update(0.1f);
    f.fsm.ChangeState(Key::Run);
    f.fsm.ChangeState(Key::Run);  // the current state again: exit and re-enter
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Idle.Enter", "Idle.Update", "Idle.Exit", "Run.Enter",
                                                     "Run.Exit", "Run.Enter"}));
    EXPECT_EQ(f.fsm.CurrentState(), f.run);
    // Re-entering Run counts as a change, so the last state is now Run as well and no longer Idle.
    EXPECT_EQ(f.fsm.LastState(), f.run);
    EXPECT_EQ(f.fsm.CurrentStateKey(), Key::Run);
}

TEST(KivFSMTest, UnknownKeyAndDuplicateKeyOnlyWarn) {
    Fixture f;
    f.fsm.LaunchWithState(Key::Idle);
    f.owner.log.clear();
    Engine::LogCapture log;
    f.fsm.ChangeState(Key::Missing);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "State <color=#F8F868>Missing</color> Not Exist!!"));
    EXPECT_EQ(f.fsm.CurrentState(), f.idle);
    EXPECT_EQ(f.fsm.CurrentStateKey(), Key::Idle);
    // The failed change must not record Idle as the last state, since it was never left.
    EXPECT_EQ(f.fsm.LastState(), nullptr);

    f.fsm.AddState(Key::Run, std::make_unique<Probe>("Other"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "State <color=#F8F868>Run</color> is already exist!!"));
    // The log was cleared before the failed change, so this also shows that Idle was neither
    // exited nor entered again.
    EXPECT_TRUE(f.owner.log.empty()) << "the rejected state is not initialised";
}

TEST(KivFSMTest, EventsReachOnlyTheCurrentStateAndSubscriptionsCount) {
    Fixture f;
    f.idle->Sub(7);
    f.idle->Sub(7);
    f.run->Sub(7);
    f.fsm.LaunchWithState(Key::Idle);
    f.owner.log.clear();
    f.fsm.FireEvent(nullptr, 7, 1);
    // Idle subscribed twice and hears the event twice, with the data 1 at the end of each entry.
    // Run subscribed to the same id but is not current, so it stays silent.
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Idle.Heard1", "Idle.Heard1"}));
    f.owner.log.clear();
    f.idle->Unsub(7);  // one of the two
    f.fsm.FireEvent(nullptr, 7, 2);
    f.fsm.FireEvent(nullptr, 8, 2);  // nobody subscribed: dropped
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Idle.Heard2"}));
    f.idle->Unsub(7);
    EXPECT_TRUE(f.idle->EventHandlers().count(7)) << "the id stays with an empty list";
    f.idle->Sub(7);
    f.owner.log.clear();
    f.fsm.FireEvent(nullptr, 7, 3);
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Idle.Heard3"}));
}

TEST(KivFSMTest, DataStoreAndShutdown) {
    Fixture f;
    EXPECT_FALSE(f.fsm.GetData("x").has_value());
    f.fsm.SetData("x", 1);
    f.fsm.SetData("x", std::string("two"));
    EXPECT_EQ(std::any_cast<std::string>(f.fsm.GetData("x")), "two");
    f.run->Sub(3);
    f.fsm.LaunchWithState(Key::Run);
    f.owner.log.clear();
    f.fsm.Shutdown();
    // Only the current state is exited, while both are destroyed. Idle was never entered and gets
    // no exit.
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Run.Exit(shutdown)", "Idle.Destroy", "Run.Destroy"}));
    EXPECT_TRUE(f.fsm.States().empty());
    EXPECT_FALSE(f.fsm.GetData("x").has_value());
    EXPECT_EQ(f.fsm.CurrentStateKey(), Key::Run) << "current and last stay as they were";
    // The pointer may still be used because Run is the current state, which the machine keeps
    // alive.
    EXPECT_TRUE(f.run->EventHandlers().empty());
}

// After a shutdown the current and last state are still named by the machine: a second shutdown, and
// updates, events and LastState() after it, must reach live states (AddressSanitizer watches this).
TEST(KivFSMTest, ShutdownTwiceKeepsTheStatesTheMachineStillNames) {
    Fixture f;
    f.run->Sub(7);
    f.fsm.LaunchWithState(Key::Idle);
    f.fsm.ChangeState(Key::Run);
    f.fsm.Shutdown();
    f.fsm.Update(0.1f);
    f.owner.log.clear();
    f.fsm.Shutdown();
    f.fsm.Update(0.1f);
    f.fsm.FireEvent(nullptr, 7, 1);  // the first shutdown emptied the state's table
    // The table is already empty, so the second shutdown destroys nothing, but the current state
    // is exited once more and still takes updates.
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Run.Exit(shutdown)", "Run.Update"}));
    ASSERT_EQ(f.fsm.LastState(), f.idle);
    EXPECT_EQ(f.fsm.CurrentState(), f.run);

    // A machine filled and shut down again frees what no pointer names any more, and keeps the rest.
    auto again = std::make_unique<Probe>("Again");
    Probe* againState = again.get();
    // The key is free again since the shutdown emptied the table; otherwise this would be refused
    // as a duplicate.
    f.fsm.AddState(Key::Idle, std::move(again));
    // Current becomes Again and last becomes Run. The old Idle is named by neither now, so f.idle
    // must not be used from here on.
    f.fsm.ChangeState(Key::Idle);
    f.fsm.Shutdown();
    f.fsm.Shutdown();
    f.owner.log.clear();
    f.fsm.Update(0.1f);
    // Calls into the last state instead of only comparing its pointer, so a freed state would be
    // noticed.
    f.fsm.LastState()->OnUpdate(f.owner, f.fsm, 0.1f);
    EXPECT_EQ(f.owner.log, (std::vector<std::string>{"Again.Update", "Run.Update"}));
    EXPECT_EQ(f.fsm.CurrentState(), againState);
}

}  // namespace
