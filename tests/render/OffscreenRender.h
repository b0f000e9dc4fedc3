#pragma once
// A world drawn into an offscreen OpenGL window: the fixture of the render tests. SDL_VIDEODRIVER is set
// to "offscreen" and SDL_AUDIODRIVER to "dummy" unless the caller chose drivers, so the tests need no
// display and no sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 360, kHeight = 640;
    virtual glm::ivec2 WindowSize() const { return {kWidth, kHeight}; }
    virtual std::filesystem::path AssetRoot() const { return HOLE_TEST_FIXTURES; }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Render::WindowOptions wo;
        wo.width = WindowSize().x;
        wo.height = WindowSize().y;
        wo.msaaSamples = 0;  // exact pixels
        wo.vsync = false;
        std::string error;
        window = Render::Window::Open(wo, error);
        ASSERT_TRUE(window) << error;
        Engine::WorldOptions o;
        o.assetRoot = AssetRoot();
        o.screenWidth = window->drawableSize().x;
        o.screenHeight = window->drawableSize().y;
        world = std::make_unique<Engine::World>(o);
        renderer = Render::GlRenderer::Create(window->gl(), error);
        ASSERT_TRUE(renderer) << error;
        renderer->Attach(*world);
    }
    void TearDown() override {
        renderer.reset();
        world.reset();
        window.reset();
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(Engine::SceneManager::LoadScene(scene).IsValid()) << scene;
    }
    // Runs a frame and returns what it drew; with HOLE_RENDER_SHOTS set, also keeps it there as a PNG.
    Render::Bitmap Frame(const std::string& name = "") {
        world->Frame(1.0 / 60);
        Render::Bitmap img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("HOLE_RENDER_SHOTS"); dir && *dir && !name.empty()) {
            std::string error;
            EXPECT_TRUE(img.WritePng(std::string(dir) + "/" + name + ".png", error)) << error;
        }
        return img;
    }

    std::unique_ptr<Render::Window> window;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Render::GlRenderer> renderer;
};
