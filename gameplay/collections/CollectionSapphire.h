#pragma once
// A round-cut sapphire. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionSapphire : public Collection {};

}  // namespace KivGF
