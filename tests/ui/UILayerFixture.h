#pragma once
// A world on the UI layer's fixture assets (tests/fixtures/uilayer): the UI form table with a form that
// allows one instance and one that allows several, the "Default" UI group, and a dictionary with two
// keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/World.h"
#include "platform/framework/GameEntry.h"
#include "ui/DRUIForm.h"

namespace UILayerTest {

constexpr double kFrame = 1.0 / 60;

inline Engine::WorldOptions Options() {
    Engine::WorldOptions o;
    o.assetRoot = std::filesystem::path(HOLE_TEST_FIXTURES) / "uilayer";
    return o;
}

class UILayer : public ::testing::Test {
protected:
    void SetUp() override {
        using Framework::GameEntry;
        GameEntry::Base().EditorResourceMode = true;
        GameEntry::UI().AddUIGroup("Default");
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().ParseDataTable<KivGF::DRUIForm>(
            "UIForm",
            "\t1\tdialog\tDialog\tDefault\ttrue\tfalse\n"
            "\t100\thome\tHome\tDefault\tfalse\tfalse\n",
            error))
            << error;
        GameEntry::Localization().AddRawString("Home_Title", "Collect them all");
        GameEntry::Localization().AddRawString("Loading.progress", "Loading {0}%");
    }

    Engine::World world{Options()};
};

}  // namespace UILayerTest
