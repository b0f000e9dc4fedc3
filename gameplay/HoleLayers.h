#pragma once
// The physics layers the hole plays with (assets/ProjectSettings/Layers.json names them; Physics.json
// says which meet which):
//   Default       the ground, the walls, objects not yet in play;
//   LayerChanger  the open hole's trigger volume: objects react only to contacts with it;
//   InHole        an object inside the open hole: it passes through the ground but rests on the rim;
//   OutHole       an object in play outside the hole: it rests on the ground;
//   HoleRim       the rim around the opening, moving with the hole: it meets InHole only, so an object
//                 half over the opening rests on the rim and tips over its edge into the hole;
//   Mover         the invisible body the joystick drives: it meets the ground and walls only.
#include "platform/engine/object/LayerMask.h"

namespace KivGF {

class HoleLayers {
public:
    static int Default() { return Engine::LayerMask::NameToLayer("Default"); }
    static int LayerChanger() { return Engine::LayerMask::NameToLayer("LayerChanger"); }
    static int InHole() { return Engine::LayerMask::NameToLayer("InHole"); }
    static int OutHole() { return Engine::LayerMask::NameToLayer("OutHole"); }
    static int HoleRim() { return Engine::LayerMask::NameToLayer("HoleRim"); }
    static int Mover() { return Engine::LayerMask::NameToLayer("Mover"); }
};

}  // namespace KivGF
