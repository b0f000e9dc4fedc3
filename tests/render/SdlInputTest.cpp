// The desktop input: SDL events pushed as the system would send them reach the engine's Input, the
// screen size and the components' focus callbacks.
#include <SDL.h>

#include "tests/render/OffscreenRender.h"

#include "platform/engine/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/SdlInput.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;

namespace {

// Pushes hand-made SDL events into SDL's queue, steps the world so that the input backend reads
// them, and checks what Input, Screen and Application then report. Key, Finger and Window just
// queue an event; it takes effect at the next Step, so everything pushed between two Steps falls
// into the same frame. The probe component keeps the focus callbacks in order, which makes a
// repeated one visible. Most tests use the backend installed in SetUp, while the cover test swaps
// in one it can reach directly.
class FocusProbe : public Engine::Component {
public:
    std::vector<bool> heard;
    void OnApplicationFocus(bool focus) override { heard.push_back(focus); }
};

class SdlInputTest : public OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        // Pumping first moves what the system still holds into SDL's queue, where the flush can
        // remove it. Otherwise those events would turn up in a test's first frame.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window said
        world->SetInputBackend(std::make_unique<Render::SdlInput>());
        // One frame with an empty queue, so that each test starts with the new backend already in
        // use.
        world->Frame(1.0 / 60);
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // Positions are fractions of the window from its top left corner, as SDL reports touches, not
    // pixels.
    static void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // The event carries the id of the fixture's own window. The two sizes matter for a resize and
    // stay 0 for focus changes.
    void Window(Uint8 event, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = window->windowId();
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
    }
    void Step() { world->Frame(1.0 / 60); }
    // Looks a finger up by id, so the tests do not depend on the order of the touch list. Returns
    // null when no current touch has that id.
    const Engine::Touch* TouchWithId(int id) {
        for (const Engine::Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    float W() const { return static_cast<float>(Engine::Screen::width()); }
    float H() const { return static_cast<float>(Engine::Screen::height()); }
};

TEST_F(SdlInputTest, KeysDriveKeyQueriesAndTheAxes) {
    Key(SDLK_w, true);
    Key(SDLK_LEFT, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // No event is pushed for this frame: the key is still held, but the down edge must last a
    // single frame.
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    Key(SDLK_w, false);
    Key(SDLK_LEFT, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

// Both events arrive in one frame. If the release were applied at once the press would be lost, so
// it has to show up a frame later.
TEST_F(SdlInputTest, AKeyTappedBetweenTwoFramesIsSeenDownThenUp) {
    Key(SDLK_m, true);
    Key(SDLK_m, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M)) << "the development shortcut still fires";
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
    // A key the engine has no code for maps to None.
    EXPECT_EQ(Render::SdlInput::KeyFor(SDLK_KP_ENTER), KeyCode::None);
}

TEST_F(SdlInputTest, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
    // SDL_MOUSE_TOUCHID is the device id SDL gives to touches it makes from the mouse.
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.75f);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 0.25f * W());
    // SDL counts y from the top and the engine from the bottom, so 0.75 becomes 1 - 0.75 = 0.25 of
    // the height.
    EXPECT_FLOAT_EQ(t.position.y, 0.25f * H());
    Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.75f);
    Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The finger went from 0.25 to 0.5 of the width, so the delta is a quarter of it in pixels.
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 0.25f * W());
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.75f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and is gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, ATapBetweenTwoFramesBeginsAndThenEnds) {
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Nothing new is pushed: the release from the first frame was held back and is delivered now,
    // as with a tapped key.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, TouchFingersTakeTheLowestFreeIds) {
    // A device id other than the mouse's, so these count as real fingers. SDL's ids 1001 and 1002
    // become the engine's 0 and 1.
    const SDL_TouchID screen = 7;
    Finger(SDL_FINGERDOWN, screen, 1001, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, screen, 1002, 0.9f, 0.9f);
    Step();
    ASSERT_TRUE(TouchWithId(0) && TouchWithId(1));
    EXPECT_FLOAT_EQ(TouchWithId(0)->position.x, 0.1f * W());
    EXPECT_FLOAT_EQ(TouchWithId(1)->position.x, 0.9f * W());
    Finger(SDL_FINGERUP, screen, 1001, 0.1f, 0.1f);
    Step();
    // The lifted finger still occupies id 0 in this frame, so the id becomes free for the next
    // one.
    EXPECT_EQ(TouchWithId(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchWithId(1)->phase, TouchPhase::Stationary);
    // A third finger gets 0 and not 2, since 1 is still down.
    Finger(SDL_FINGERDOWN, screen, 1003, 0.4f, 0.4f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_TRUE(TouchWithId(0));
    EXPECT_EQ(TouchWithId(0)->phase, TouchPhase::Began) << "a freed id is used again";
    EXPECT_FLOAT_EQ(TouchWithId(0)->position.x, 0.4f * W());
}

TEST_F(SdlInputTest, ACoverTakesItsPressesAndWhileItIsUpNothingReachesTheGame) {
    auto backend = std::make_unique<Render::SdlInput>();
    // The fixture gives no access to its backend, so a new one replaces it and its address is kept
    // before the move.
    Render::SdlInput* input = backend.get();
    world->SetInputBackend(std::move(backend));
    bool covering = false;
    const float half = W() / 2;
    // The first function says whether a press at a point belongs to the cover, here the left half
    // of the window. The second says whether the cover is up over everything; it reads covering by
    // reference, so the test can switch it midway.
    input->SetCover({[half](glm::vec2 p) { return p.x < half; }, [&covering] { return covering; }});

    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f);  // on what the cover takes
    Step();
    // Ownership is settled when the finger goes down: at 0.75 it is outside the left half, yet the
    // press still belongs to the cover.
    Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "a taken press, even when it moves out";
    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // This press starts in the right half, so the game receives it.
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    Key(SDLK_w, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    covering = true;  // an ad comes up under the finger
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so that the game can tell the interruption from a finger the
    // player lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the game lets go of it";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.8f, 0.5f);
    // A second finger goes down while the cover is up, to be checked again after it has gone.
    Finger(SDL_FINGERDOWN, 7, 1001, 0.9f, 0.9f);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    covering = false;
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "fingers that went down under the cover stay away";
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key held through the cover counts once released";
    // Everything held is released first, because a press counts again after its release has been
    // seen.
    Key(SDLK_w, false);
    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.8f, 0.5f);
    Finger(SDL_FINGERUP, 7, 1001, 0.9f, 0.9f);
    Step();
    Key(SDLK_w, true);
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    Step();
    // A fresh down edge, and finger id 0 again, show that nothing is left over from the covered
    // presses.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, WindowResizeFocusAndCloseReachTheGame) {
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<FocusProbe>();
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    EXPECT_EQ(Engine::Screen::width(), 400);
    EXPECT_EQ(Engine::Screen::height(), 700);
    EXPECT_FALSE(world->hasFocus());
    // Focus was already lost in the previous frame, so this one must not reach the probe again.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);  // told twice, heard once
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Engine::Application::quitRequested());
    // Quitting is an event of its own type and not a window event, so it is built here without the
    // helper.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Step();
    EXPECT_TRUE(Engine::Application::quitRequested());
}

}  // namespace
