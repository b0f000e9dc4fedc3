// The UI form service: asynchronous opens with serial ids, look-ups by asset and group, pooled form
// instances, covering and pausing within a group, the fade-out of Close, and the world's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::EventLog;
using FrameworkTest::kFrame;

namespace {

const std::string kTestForm = "Assets/GameMain/UI/UIForms/TestForm.prefab";
const std::string kOtherForm = "Assets/GameMain/UI/UIForms/OtherForm.prefab";

// The world creates the forms, so a test can't hand them a journal directly. Null means nothing is
// recorded; whoever sets it must reset it before the vector dies.
std::vector<std::string>* g_journal = nullptr;

// Travels through the service as a shared UserDataBase and is turned back into a Note with
// UserDataAs.
struct Note : UserDataBase {
    explicit Note(std::string t) : text(std::move(t)) {}
    std::string text;
};

// Journals its life-cycle hooks, so that tests can compare the exact order of calls, and keeps
// counters for what the journal leaves out.
class TestForm : public UIFormLogic {
public:
    int initCount = 0;
    int updates = 0;
    std::string openedWith;

protected:
    // Writes entries such as "TestForm#1.OnOpen": object name, serial id, hook. The id tells apart
    // two openings of one pooled instance.
    void Log(const std::string& what) {
        if (g_journal)
            g_journal->push_back(gameObject().name() + "#" + std::to_string(SerialId()) + "." + what);
    }
    void OnInit(const UserDataPtr&) override {
        ++initCount;
        Log("OnInit");
    }
    void OnOpen(const UserDataPtr& data) override {
        auto note = UserDataAs<Note>(data);
        // Opening without data clears the text, so a reused form doesn't keep the note of its
        // previous opening.
        openedWith = note ? note->text : "";
        Log("OnOpen");
    }
    void OnClose(bool isShutdown, const UserDataPtr&) override {
        Log(isShutdown ? "OnClose(shutdown)" : "OnClose");
    }
    void OnCover() override { Log("OnCover"); }
    void OnReveal() override { Log("OnReveal"); }
    void OnPause() override {
        Log("OnPause");
        // The base call keeps the default pause behaviour, which a test below relies on when it
        // expects a paused form to be hidden.
        UIFormLogic::OnPause();
    }
    void OnResume() override {
        Log("OnResume");
        UIFormLogic::OnResume();
    }
    void OnRecycle() override { Log("OnRecycle"); }
    // Counted and not journalled, because one entry per frame would break the exact journal
    // comparisons.
    void OnUpdate(float, float) override { ++updates; }
};

// Stands in for the UI canvas group until the canvas exists.
class TestCanvasGroup : public Engine::Component, public AlphaTarget {
public:
    // Starts opaque, so a fade runs from 1 down to 0.
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Registration happens during static initialisation, before any test builds a world.
const auto kTestFormType = Engine::RegisterComponent<TestForm>("FrameworkTestForm");
const auto kCanvasGroupType = Engine::RegisterComponent<TestCanvasGroup>("FrameworkTestCanvasGroup");

class UIFormServiceTest : public ::testing::Test {
protected:
    // The groups must exist before a form is opened into them; an open into an unknown group ends
    // in the failure event.
    UIFormServiceTest() : world(FrameworkTest::Options()) {
        g_journal = &journal;
        GameEntry::UI().AddUIGroup("Default", 0);
        GameEntry::UI().AddUIGroup("Dialog", 10);
    }
    // Members die in reverse order, so journal is gone before world, whose end still closes open
    // forms and calls their hooks. Clearing the pointer here stops those hooks from writing to a
    // dead vector.
    ~UIFormServiceTest() override { g_journal = nullptr; }
    // Gives null when the id has no open form or the form is of another class.
    TestForm* Form(int serialId) { return dynamic_cast<TestForm*>(GameEntry::UI().GetUIForm(serialId)); }

    // Must stay the first member: the event logs are built after the world and destroyed before
    // it.
    Engine::World world;
    std::vector<std::string> journal;
    EventLog<OpenUIFormSuccessEventArgs> opened;
    EventLog<OpenUIFormFailureEventArgs> failed;
};

TEST_F(UIFormServiceTest, OpenReturnsASerialIdAndTheFormOpensOnTheNextFrame) {
    auto& ui = GameEntry::UI();
    const int id = ui.OpenUIForm(kTestForm, "Default", 50, false, std::make_shared<Note>("hello"));
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(ui.IsLoadingUIForm(id));
    EXPECT_TRUE(ui.IsLoadingUIForm(kTestForm));
    EXPECT_FALSE(ui.HasUIForm(kTestForm));

    // The open is only a request until a frame runs; this one loads the form and calls its opening
    // hooks.
    world.Frame(kFrame);
    TestForm* form = Form(id);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ui.IsLoadingUIForm(kTestForm));
    EXPECT_TRUE(ui.HasUIForm(kTestForm));
    EXPECT_EQ(ui.GetUIForm(kTestForm), form);
    EXPECT_EQ(form->openedWith, "hello");
    EXPECT_EQ(form->GetUIGroup(), ui.GetUIGroup("Default"));
    EXPECT_TRUE(ui.GetUIGroup("Default")->HasUIForm(kTestForm));
    EXPECT_FALSE(ui.GetUIGroup("Dialog")->HasUIForm(kTestForm));
    EXPECT_EQ(ui.GetUIGroup("Nope"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"TestForm#1.OnInit", "TestForm#1.OnOpen",
                                                 "TestForm#1.OnResume", "TestForm#1.OnReveal"}));
    // The success event is read after one more frame, not in the frame that opened the form.
    world.Frame(kFrame);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.last().UIForm.Get(), form);
    EXPECT_EQ(UserDataAs<Note>(opened.last().UserData)->text, "hello");
    // The same asset may be opened again while its first form is still open, and it gets its own
    // id.
    EXPECT_EQ(ui.OpenUIForm(kTestForm, "Default"), 2) << "serial ids grow";
}

TEST_F(UIFormServiceTest, AClosedFormIsReusedAndInitialisedOnce) {
    auto& ui = GameEntry::UI();
    const int first = ui.OpenUIForm(kTestForm, "Default");
    world.Frame(kFrame);
    TestForm* form = Form(first);
    ui.CloseUIForm(*form);
    // The close takes effect inside the call, before another frame runs.
    EXPECT_FALSE(ui.HasUIForm(first));
    EXPECT_FALSE(form->gameObject().activeSelf());
    // The closed instance is counted in the pool after this frame.
    world.Frame(kFrame);
    EXPECT_EQ(ui.PooledCount(), 1);

    // Another group on purpose: the pooled instance has to be moved under the new group's object
    // as well as opened again.
    const int second = ui.OpenUIForm(kTestForm, "Dialog", 50, false, std::make_shared<Note>("again"));
    world.Frame(kFrame);
    EXPECT_EQ(Form(second), form);
    EXPECT_EQ(form->initCount, 1);
    EXPECT_EQ(form->openedWith, "again");
    EXPECT_EQ(form->GetUIGroup()->Name(), "Dialog");
    EXPECT_EQ(form->transform().parent()->gameObject().name(), "UI Group - Dialog");

    Engine::LogCapture log;
    // The instance is open once more, but under the second id. An old id stays dead and can't
    // close the new opening.
    ui.CloseUIForm(first);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Can not find UI form '1'."));
}

TEST_F(UIFormServiceTest, ClosingWhileLoadingCancelsTheOpen) {
    auto& ui = GameEntry::UI();
    const int id = ui.OpenUIForm(kTestForm, "Default");
    ui.CloseUIForm(id);
    EXPECT_FALSE(ui.IsLoadingUIForm(id));
    // Two frames are what a normal open needs for both the form and its event to show up, so
    // silence after them means the open was cancelled.
    world.Frames(2, kFrame);
    EXPECT_FALSE(ui.HasUIForm(kTestForm));
    EXPECT_TRUE(opened.events.empty());
    EXPECT_TRUE(failed.events.empty());
}

TEST_F(UIFormServiceTest, BadOpensRaiseTheFailureEventWithTheirSerialId) {
    struct Case {
        std::string asset, group, message;
    };
    // One case for each way to fail: no such asset, a prefab without form logic, and an unknown
    // group.
    const std::vector<Case> cases = {
        {"Assets/GameMain/UI/UIForms/Missing.prefab", "Default", "Missing.prefab"},
        {"Assets/GameMain/UI/UIForms/NoLogic.prefab", "Default", "can not get UI form logic"},
        {kTestForm, "NoSuchGroup", "UI group 'NoSuchGroup' does not exist."},
    };
    std::vector<int> ids;
    // Even an open that is bound to fail returns a serial id; the error arrives later through the
    // event, which carries that id.
    for (auto& c : cases) ids.push_back(GameEntry::UI().OpenUIForm(c.asset, c.group));
    world.Frames(2, kFrame);
    ASSERT_EQ(failed.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].asset);
        // Matching by index also checks that failures are raised in the order of the opens.
        EXPECT_EQ(failed.events[i].SerialId, ids[i]);
        EXPECT_EQ(failed.events[i].UIFormAssetName, cases[i].asset);
        EXPECT_NE(failed.events[i].ErrorMessage.find(cases[i].message), std::string::npos)
            << failed.events[i].ErrorMessage;
    }
    EXPECT_TRUE(GameEntry::UI().GetAllLoadedUIForms().empty());
}

TEST_F(UIFormServiceTest, AFormThatPausesCoveredFormsStopsTheirUpdatesUntilItCloses) {
    auto& ui = GameEntry::UI();
    const int home = ui.OpenUIForm(kTestForm, "Default");
    world.Frame(kFrame);
    // The last argument asks the group to pause the forms this one covers.
    const int setting = ui.OpenUIForm(kOtherForm, "Default", 50, true);
    world.Frame(kFrame);
    TestForm* homeForm = Form(home);
    TestForm* settingForm = Form(setting);
    EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm(), settingForm);
    // Depth counts from 1 at the bottom, so the covered form has 1 and the top form 2.
    EXPECT_EQ(homeForm->DepthInUIGroup(), 1);
    EXPECT_EQ(settingForm->DepthInUIGroup(), 2);
    EXPECT_LT(homeForm->transform().GetSiblingIndex(), settingForm->transform().GetSiblingIndex())
        << "the top form draws last";
    EXPECT_FALSE(homeForm->gameObject().activeSelf()) << "a paused form hides by default";
    // A snapshot to compare with: three more frames must leave it unchanged, and the frame after
    // the close must raise it.
    const int homeUpdates = homeForm->updates;
    world.Frames(3, kFrame);
    EXPECT_EQ(homeForm->updates, homeUpdates);
    EXPECT_GT(settingForm->updates, 0);

    journal.clear();
    ui.CloseUIForm(setting);
    // All five hooks run inside CloseUIForm. The closing form is covered, paused and closed first,
    // and after that the form below resumes and is revealed. OnRecycle is not among them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OtherForm#2.OnCover", "OtherForm#2.OnPause", "OtherForm#2.OnClose",
                                        "TestForm#1.OnResume", "TestForm#1.OnReveal"}));
    EXPECT_TRUE(homeForm->gameObject().activeSelf());
    world.Frame(kFrame);
    EXPECT_GT(homeForm->updates, homeUpdates);
}

TEST_F(UIFormServiceTest, CloseFadesTheCanvasGroupOutOverItsTimeThenCloses) {
    auto& ui = GameEntry::UI();
    const int id = ui.OpenUIForm(kTestForm, "Default");
    world.Frame(kFrame);
    TestForm* form = Form(id);
    auto* group = form->GetComponent<TestCanvasGroup>();
    form->FadeTime = 0.3f;
    // Takes its first step inside the call: with a frame of 1/60 s and a fade of 0.3 s, alpha
    // drops by about 0.056 to 0.944.
    form->Close();
    // The first step comes at once with the last frame's time, as the game's own fades do.
    EXPECT_NEAR(group->alpha, 1 - (1 / 60.f) / 0.3f, 1e-5);
    std::vector<float> alphas;
    int frames = 0;
    // The limit of 20 frames keeps the test from hanging if the form never closes.
    while (ui.HasUIForm(id) && frames < 20) {
        // Each frame takes 0.1 / 0.3 = 0.333 off: 0.944, 0.611, 0.278, then 0, since the last step
        // would go below zero. The fourth frame closes the form.
        world.Frame(0.1);
        alphas.push_back(group->alpha);
        ++frames;
    }
    EXPECT_FALSE(ui.HasUIForm(id));
    ASSERT_GE(alphas.size(), 3u);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
    EXPECT_FLOAT_EQ(alphas.back(), 0.f);
    EXPECT_EQ(frames, 4) << "alpha reaches 0 in the third frame's end; the close follows one frame later";

    // Reopened from the pool, the form is opaque again.
    const int again = ui.OpenUIForm(kTestForm, "Default");
    world.Frames(2, kFrame);
    ASSERT_EQ(Form(again), form);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    // True skips the fade, so the form is gone without a frame in between.
    form->Close(true);
    EXPECT_FALSE(ui.HasUIForm(again)) << "ignoring the fade closes at once";
}

TEST_F(UIFormServiceTest, CloseAllClosesEveryOpenFormAndAFadeInProgressStops) {
    auto& ui = GameEntry::UI();
    ui.OpenUIForm(kTestForm, "Default");
    ui.OpenUIForm(kOtherForm, "Dialog");
    world.Frame(kFrame);
    // Relies on the first open in a fresh world getting serial id 1.
    TestForm* fading = Form(1);
    fading->Close();
    // A short frame, so that the fade is under way when everything is closed.
    world.Frame(0.05);
    ui.CloseAllLoadedUIForms();
    EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
    // Capturing starts after the close, so anything found comes from the frames below.
    Engine::LogCapture log;
    // A further second of frames gives a leftover fade the time to try a second close.
    world.Frames(10, 0.1);
    EXPECT_FALSE(log.Contains("is not open")) << "the stopped fade does not close the form again";
}

// Doesn't use the fixture, because the world has to end inside the test while the journal is still
// alive to be read.
TEST(UIFormServiceShutdown, TheWorldsEndClosesOpenFormsWithTheShutdownFlag) {
    std::vector<std::string> journal;
    g_journal = &journal;
    {
        Engine::World world(FrameworkTest::Options());
        GameEntry::UI().AddUIGroup("Default");
        GameEntry::UI().OpenUIForm(kTestForm, "Default");
        world.Frame(kFrame);
        // Drops the opening entries, leaving just what the world's destruction adds at the end of
        // this block.
        journal.clear();
    }
    // Reset after the world has ended, so its closing hooks are recorded, and before the local
    // vector goes out of scope.
    g_journal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"TestForm#1.OnCover", "TestForm#1.OnPause",
                                                 "TestForm#1.OnClose(shutdown)"}));
}

}  // namespace

// A form drawn on the canvas fades through its canvas group.
namespace {
// The using declaration makes FadeTarget public here, so the test can call it from outside the
// class.
struct FadeProbe : Framework::UIFormLogic {
    using UIFormLogic::FadeTarget;
};
}  // namespace

TEST(UIFormFade, FadeGoesThroughTheFormsCanvasGroup) {
    // No service opens this form; the components are put together by hand, as the fade target
    // needs just the object they share.
    Engine::World world;
    auto* go = Engine::GameObject::Create("Form");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* form = go->AddComponent<FadeProbe>();
    // Written through the form and read back from both sides, which shows that the target keeps no
    // alpha of its own apart from the group's.
    form->FadeTarget().SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(form->FadeTarget().Alpha(), 0.5f);
}
