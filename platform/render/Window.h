#pragma once
// The game's window with its OpenGL context: OpenGL 3.3 core when the driver has it, OpenGL ES 3.0
// otherwise, with depth and stencil buffers and multisampling when available. Under
// SDL_VIDEODRIVER=offscreen the same code draws into an EGL surface with no display at all.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"

struct SDL_Window;

namespace Render {

struct WindowOptions {
    int width = 540;  // points; the drawable may have more pixels on high-density screens
    int height = 960;
    std::string title = "game";  // the app names its window
    int msaaSamples = 4;         // 0: none; dropped when the driver refuses it
    bool vsync = true;
    bool resizable = true;
};

class Window {
public:
    // Null with a reason when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const GlApi& gl() const { return _gl; }
    glm::ivec2 drawableSize() const;
    int msaaSamples() const { return _samples; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits), video driver offscreen"
    const std::string& description() const { return _description; }
    uint32_t windowId() const;
    void Swap();

private:
    Window() = default;
    bool TryCreate(const WindowOptions& o, bool gles, int samples, std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    GlApi _gl;
    int _samples = 0;
    std::string _description;
};

}  // namespace Render
