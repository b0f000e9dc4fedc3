#pragma once
// Finger notifications, fed every frame by the world's input (scripted fingers headless; touch or the
// mouse as finger 0 in the window), in the world's Input phase, after the UI has seen the touches:
//   OnFingerDown      a finger touched the screen
//   OnFingerUpdate    every frame while a finger touches, the frame it went down included
//   OnFingerUp        a finger was lifted
//   OnFingerInactive  a finger stopped touching without being lifted: its touch was cancelled, or the
//                     input stopped reporting it
// In one frame all downs come first, then the updates, then the ups, then the inactive ones; within each,
// fingers in the order the input reports them. Handlers may subscribe and unsubscribe during a
// notification (the change counts from the next one).
//
//   Touch::Fingers::OnFingerDown().Add({this, &Joystick::OnFingerDown});
#include <vector>

#include "platform/engine/object/Delegate.h"
#include "platform/touch/Finger.h"

namespace Touch {

class Fingers {
public:
    using Event = Engine::MulticastDelegate<const Finger&>;
    static Event& OnFingerDown();
    static Event& OnFingerUpdate();
    static Event& OnFingerUp();
    static Event& OnFingerInactive();

    // The fingers touching now.
    static std::vector<Finger> Touching();
};

}  // namespace Touch
