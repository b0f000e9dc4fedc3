#pragma once
// A step-cut emerald. A kind of collection for the designers' templates; its worth, weight, effect and boost
// come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionEmerald : public Collection {};

}  // namespace KivGF
