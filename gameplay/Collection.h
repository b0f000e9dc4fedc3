#pragma once
// A collectable object of a level: it counts toward the level's share once it takes part.
#include "gameplay/DropInHoleAble.h"

namespace KivGF {

class Collection : public DropInHoleAble {
public:
    int Weight = 1;  // what it adds to the hole's load

protected:
    void OnActive() override;  // registers with the level reader
};

}  // namespace KivGF
