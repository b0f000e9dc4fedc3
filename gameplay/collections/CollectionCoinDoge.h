#pragma once
// The lucky star coin. A kind of collection for the designers' templates; its worth, weight, effect and boost
// come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCoinDoge : public Collection {};

}  // namespace KivGF
