#pragma once
// Gold: a large coin, or a chest full of it. A kind of collection for the designers' templates; its worth,
// weight, effect and boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionCoinGold : public Collection {};

}  // namespace KivGF
