#pragma once
// The game in a window: SDL input, the OpenGL renderer, sound on the audio device (silence without
// one), real frame times; or, for a screenshot, fixed frame times, no sound and a PNG of the chosen
// frame (offscreen when there is no display). The placeholders of the simulated ads take the mouse
// before the game does.
#include <string>

#include "app/Options.h"

class WindowLoop {
public:
    enum class Outcome { Finished, Failed, NoWindow, Stopped };

    explicit WindowLoop(const Options& options) : _o(options) {}
    // Plays until the window closes, the frames run out or the screenshot is written. NoWindow (with
    // the reason in `error`) means nothing ran and the caller may go on headless; Stopped, that the
    // automatic player gave up (it said why).
    Outcome Run(std::string& error);

private:
    const Options& _o;
};
