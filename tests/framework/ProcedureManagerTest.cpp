// The procedure manager: the order of the procedure callbacks through a chain of procedures, the
// update's elapsed times, and the shutdown when the world ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;

namespace {

// Records procedure callbacks as text and compares them with the expected order. Journaled appends
// "<Name>.<callback>" to the vector that g_journal points at. Launch moves to Splash from its own
// update, and Splash moves to Main once a test sets done, so running frames walks the chain. The
// pointer is shared by all journaled procedures and must outlast the world, because shutdown still
// calls OnLeave and OnDestroy; the first test therefore clears it only after the world's block has
// ended.
std::vector<std::string>* g_journal = nullptr;

class Journaled : public Procedure {
protected:
    void Note(const std::string& what) {
        // A test that keeps no journal leaves the pointer null, and the callbacks then record
        // nothing.
        if (g_journal) g_journal->push_back(Name() + "." + what);
    }
    virtual std::string Name() const = 0;
    void OnInit() override { Note("OnInit"); }
    void OnEnter() override { Note("OnEnter"); }
    void OnLeave(bool isShutdown) override { Note(isShutdown ? "OnLeave(shutdown)" : "OnLeave"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Declared ahead because Launch names Splash, and Splash names Main, before those classes are
// defined.
class Splash;
class Main;

class Launch : public Journaled {
    std::string Name() const override { return "Launch"; }
    void OnUpdate(float, float) override {
        Note("OnUpdate");
        ChangeState<Splash>();
    }
};

class Splash : public Journaled {
public:
    std::vector<float> elapsed, realElapsed;
    bool done = false;

private:
    std::string Name() const override { return "Splash"; }
    void OnUpdate(float e, float r) override {
        elapsed.push_back(e);
        realElapsed.push_back(r);
        if (done) ChangeState<Main>();
    }
};

class Main : public Journaled {
    std::string Name() const override { return "Main"; }
};

// Left out of Chain(), so the manager has to treat it as unknown.
class Unlisted : public Procedure {};

// The order of this list is also the order in which the manager calls OnInit and, at shutdown,
// OnDestroy.
std::vector<std::unique_ptr<Procedure>> Chain() {
    std::vector<std::unique_ptr<Procedure>> p;
    p.push_back(std::make_unique<Launch>());
    p.push_back(std::make_unique<Splash>());
    p.push_back(std::make_unique<Main>());
    return p;
}

TEST(ProcedureManager, RunsTheChainFromTheEntranceWithCallbacksInOrder) {
    std::vector<std::string> journal;
    g_journal = &journal;
    {
        Engine::World world;
        auto& procedures = GameEntry::Procedure();
        procedures.Initialize(Chain());
        EXPECT_EQ(journal, (std::vector<std::string>{"Launch.OnInit", "Splash.OnInit", "Main.OnInit"}));
        journal.clear();
        procedures.StartProcedure<Launch>();
        EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Launch>());

        world.Frame(FrameworkTest::kFrame);
        EXPECT_EQ(journal, (std::vector<std::string>{"Launch.OnEnter", "Launch.OnUpdate", "Launch.OnLeave",
                                                     "Splash.OnEnter"}));
        auto* splash = procedures.GetProcedure<Splash>();
        EXPECT_EQ(procedures.CurrentProcedure(), splash);
        EXPECT_TRUE(splash->elapsed.empty()) << "entered during this frame's update";

        Engine::Time::SetTimeScale(0.5f);
        // At time scale 0.5 a frame of 0.1 s gives Splash 0.05 s scaled and 0.1 s real. Two such
        // frames bring CurrentProcedureTime to 0.1, so it adds up scaled time.
        world.Frame(0.1);
        world.Frame(0.1);
        EXPECT_EQ(splash->elapsed, (std::vector<float>{0.05f, 0.05f}));
        EXPECT_EQ(splash->realElapsed, (std::vector<float>{0.1f, 0.1f}));
        EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0.1f);

        splash->done = true;
        // Splash sees done in this update and changes to Main, whose procedure time starts again
        // from 0.
        world.Frame(FrameworkTest::kFrame);
        EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Main>());
        EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0.f);
        // Emptied just before the world ends, so that the final comparison holds the shutdown
        // callbacks alone.
        journal.clear();
    }
    g_journal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.OnLeave(shutdown)", "Launch.OnDestroy",
                                                 "Splash.OnDestroy", "Main.OnDestroy"}))
        << "the world's end leaves the current procedure and destroys them all";
}

TEST(ProcedureManager, RefusesAnUnknownEntranceAndASecondInitialize) {
    Engine::World world;
    Engine::LogCapture log;
    auto& procedures = GameEntry::Procedure();
    procedures.Initialize(Chain());
    procedures.StartProcedure<Unlisted>();
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_TRUE(log.Contains("Entrance procedure"));
    EXPECT_FALSE(procedures.HasProcedure<Unlisted>());

    procedures.StartProcedure<Main>();
    // The refused call must leave the running chain in place. Taking over the new list would
    // destroy the Main that is current.
    procedures.Initialize(Chain());
    EXPECT_TRUE(log.Contains("initialised already"));
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Main>());
}

}  // namespace
