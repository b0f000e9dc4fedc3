#pragma once
// The shipped game started as the launch scene starts it, run to the first touch, with taps on the
// controls of open forms as a player makes them: a finger down on the middle of the control, up on the
// same spot a frame later. A run may keep its data in a folder of the test's, so a second run can read
// what the first stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "controller/Game.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "tests/ShippedStart.h"
#include "ui/SplashView.h"
#include "ui/UIExtension.h"

namespace ScreensTest {

using ShippedStart::kFrame;
using ShippedStart::State;
constexpr glm::vec2 kLane{540, 500};  // screen pixels on the 1080 x 1920 screen: the lower middle

struct ShippedRun {
    explicit ShippedRun(std::filesystem::path dataDir = {}) : world(Options(std::move(dataDir))) {
        ShippedStart::Launch(world, input, sound);
    }

    static Engine::WorldOptions Options(std::filesystem::path dataDir) {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        o.dataDir = std::move(dataDir);
        return o;
    }

    bool RunUntil(KivGF::GameFsmState state, int limit = 3000) {
        return ShippedStart::RunUntil(world, state, limit);
    }
    bool RunUntilSplashGone(int limit = 600) { return ShippedStart::RunUntilSplashGone(world, limit); }

    // Waiting for the first touch with nothing over the screen.
    bool RunUntilReady() {
        return RunUntil(KivGF::GameFsmState::GameFsmStateReadyGo) && RunUntilSplashGone();
    }

    template <class T = Framework::UIFormLogic>
    T* Form(KivGF::UIFormId id) {
        return dynamic_cast<T*>(KivGF::UIExtension::GetUIForm(Framework::GameEntry::UI(), id));
    }
    template <class T = Engine::GameObject>
    T* Part(KivGF::UIFormId id, const std::string& path) {
        Framework::UIFormLogic* form = Form(id);
        Engine::Transform* t = form ? form->transform().Find(path) : nullptr;
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return &t->gameObject();
        else
            return t->gameObject().GetComponent<T>();
    }
    // Screen pixels, origin bottom left; none while the part is not shown.
    std::optional<glm::vec2> ScreenPoint(KivGF::UIFormId id, const std::string& path) {
        auto* rect = Part<Engine::RectTransform>(id, path);
        if (!rect || !rect->gameObject().activeInHierarchy()) return std::nullopt;
        return ScreenPointOf(*rect);
    }
    static glm::vec2 ScreenPointOf(const Engine::Component& element) {
        return ShippedStart::ScreenPointOf(element);
    }
    void TapAt(glm::vec2 point) {
        input->FingerDown(0, point);
        world.Frame(kFrame);
        input->FingerUp(0);
        world.Frame(kFrame);
    }
    // False (and a test failure) when the part is not on screen.
    bool Tap(KivGF::UIFormId id, const std::string& path) {
        const auto point = ScreenPoint(id, path);
        EXPECT_TRUE(point) << path << " is not on screen";
        if (point) TapAt(*point);
        return point.has_value();
    }
    // Until the form is open and has faded in.
    bool RunUntilOpen(KivGF::UIFormId id, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (Framework::UIFormLogic* f = Form(id); f && f->Available()) {
                world.Frames(20, kFrame);
                return true;
            }
            world.Frame(kFrame);
        }
        return false;
    }
    bool RunUntilClosed(KivGF::UIFormId id, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (!Form(id)) return true;
            world.Frame(kFrame);
        }
        return false;
    }
    // The UI sounds played since the backend was last cleared, by asset name.
    std::vector<std::string> UISounds() const {
        std::vector<std::string> names;
        for (const auto& r : sound->played())
            if (r.groupName == "UISound") names.push_back(r.assetName);
        return names;
    }

    Engine::World world;
    Engine::ScriptedInput* input = nullptr;
    Framework::NullSoundBackend* sound = nullptr;
};

// A run of its own per test, waiting for the first touch.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<ShippedRun>();
        ASSERT_TRUE(run->RunUntilReady());
    }
    void TearDown() override { run.reset(); }

    std::unique_ptr<ShippedRun> run;
};

inline const char* kClick = "Assets/GameMain/UI/UISounds/Click.wav";
inline const char* kSwitch = "Assets/GameMain/UI/UISounds/Switch.wav";

}  // namespace ScreensTest
