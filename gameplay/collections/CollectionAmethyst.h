#pragma once
// A purple crystal cluster. A kind of collection for the designers' templates; its worth, weight, effect and
// boost come from the template.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionAmethyst : public Collection {};

}  // namespace KivGF
