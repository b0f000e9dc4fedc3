#pragma once
// A copper coin. A kind of collection for the designers' templates; its worth, weight, effect and boost
// come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCoinCopper : public Collection {};

}  // namespace KivGF
