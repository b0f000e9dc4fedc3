#pragma once
// A stack of bronze ingots. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionIngotBronze : public Collection {};

}  // namespace KivGF
