#pragma once
// The game in a window: SDL input, the OpenGL renderer, sound on the audio device (silence without
// one), real frame times; or, for a screenshot, fixed frame times, no sound and a PNG of the chosen
// frame (offscreen when there is no display). The placeholders of the simulated ads take the mouse
// before the game does.
#include <string>

#include "app/Options.h"

class WindowLoop {
public:
    // Stopped: the session ended on a failure of its own (the automatic player stopped). LoadFailed: an asset
    // the game needs did not load (the message in `error`); the window showed it until it was closed, or the
    // screenshot shows it.
    enum class Outcome { Finished, Failed, NoWindow, Stopped, LoadFailed };

    explicit WindowLoop(const Options& options) : _o(options) {}
    // Plays until the window closes, the frames run out or the screenshot is written. NoWindow (with
    // the reason in `error`) means nothing ran and the caller may go on headless; Stopped, that the
    // automatic player gave up (it said why).
    Outcome Run(std::string& error);

private:
    const Options& _o;
};
