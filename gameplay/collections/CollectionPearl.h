#pragma once
// A pearl in its open shell. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionPearl : public Collection {};

}  // namespace KivGF
