#pragma once
// A token standing in its stand. A kind of collection for the designers' templates; its worth, weight, effect
// and boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCoinEthereum : public Collection {};

}  // namespace KivGF
