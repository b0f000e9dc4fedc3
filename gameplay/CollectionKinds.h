#pragma once
// The collection kinds designers choose from for each template. They differ only by class: their
// values come from the template's fields.
#include "gameplay/Collection.h"

namespace KivGF {

class CollectionAmethyst : public Collection {};
class CollectionCoinCopper : public Collection {
protected:
    void OnCreate() override { Collection::OnCreate(); }
};
class CollectionCoinDoge : public Collection {};
class CollectionCoinEthereum : public Collection {};
class CollectionCoinGold : public Collection {};
class CollectionCoinSilver : public Collection {};
class CollectionCrystal : public Collection {};
class CollectionEmerald : public Collection {};
class CollectionHeartStone : public Collection {};
class CollectionIngotBronze : public Collection {};
class CollectionIngotSilver : public Collection {};
class CollectionPearl : public Collection {};
class CollectionSapphire : public Collection {};

}  // namespace KivGF
