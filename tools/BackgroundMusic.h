#pragma once
// The background music: a light, bouncy loop in C major at 120 beats a minute, twelve bars (24 s) of
// mallet melody with an echo, offbeat chords, a soft pad, a plucked bass and gentle drums. It loops
// without a seam: the notes ringing past the end are wrapped round to the start.
#include "tools/ClipBuffer.h"

namespace Tools {

class BackgroundMusic {
public:
    static constexpr double kBeatsPerMinute = 120;
    static constexpr int kBars = 12;

    static ClipBuffer Make();
};

}  // namespace Tools
