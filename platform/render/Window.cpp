/*
 * Opens an SDL window with an OpenGL context by trying configurations in turn until one works.
 * Open starts SDL's video subsystem and calls TryCreate for each combination of API and sample
 * count; a failed attempt releases its window and context before the next one starts. The
 * resulting Window owns both handles and its hold on the video subsystem, and its destructor gives
 * them back.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <vector>

namespace Render {

namespace {
// SDL reads these attributes when a window and its context are created, so they must be set before
// SDL_CreateWindow. The reset keeps settings from an earlier attempt out of this one.
void SetAttributes(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the ground openings are cut through the stencil
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

void* Loader(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once SDL_InitSubSystem has succeeded, because the destructor calls
    // SDL_QuitSubSystem to balance it.
    std::unique_ptr<Window> w(new Window());
    std::vector<int> samples{0};
    // With 4 samples asked for, the attempts run: core 4, core 0, ES 4, ES 0. Desktop GL without
    // multisampling is thus preferred to ES with it.
    if (options.msaaSamples > 0) samples.insert(samples.begin(), options.msaaSamples);
    for (bool gles : {false, true})
        for (int s : samples)
            if (w->TryCreate(options, gles, s, error)) return w;
    return nullptr;  // the destructor leaves the video subsystem
}

bool Window::TryCreate(const WindowOptions& o, bool gles, int samples, std::string& error) {
    SetAttributes(gles, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    std::string missing;
    if (_context) {
        _gl = GlApi{};
        _gl.gles = gles;
        if (_gl.Load(&Loader, missing)) {
            SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
            int got = 0;
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
            // The driver may grant another count than the one asked for, so the granted one is
            // kept.
            _samples = samples > 0 ? got : 0;
            _description = std::string(reinterpret_cast<const char*>(_gl.GetString(GL_VERSION))) + ", " +
                           reinterpret_cast<const char*>(_gl.GetString(GL_RENDERER)) + ", video driver " +
                           SDL_GetCurrentVideoDriver();
            return true;
        }
        error = "the OpenGL driver lacks " + missing;
        // The context goes before its window, and both pointers return to null so that neither the
        // next attempt nor the destructor frees them again.
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    } else {
        error = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
    }
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

uint32_t Window::windowId() const {
    return SDL_GetWindowID(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace Render
