#pragma once
// A large silver ingot. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionIngotSilver : public Collection {};

}  // namespace KivGF
