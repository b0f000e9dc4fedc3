#pragma once
// A stack of silver coins. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCoinSilver : public Collection {};

}  // namespace KivGF
