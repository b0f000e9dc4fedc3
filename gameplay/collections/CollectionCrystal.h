#pragma once
// A great crystal cluster on its rock. A kind of collection for the designers' templates; its worth, weight,
// effect and boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCrystal : public Collection {};

}  // namespace KivGF
