#pragma once
// A heart-shaped stone. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionHeartStone : public Collection {};

}  // namespace KivGF
