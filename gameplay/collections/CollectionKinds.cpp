// The collection kinds that templates name; each reads the fields of Collection.
#include "gameplay/collections/CollectionAmethyst.h"
#include "gameplay/collections/CollectionCoinCopper.h"
#include "gameplay/collections/CollectionCoinDoge.h"
#include "gameplay/collections/CollectionCoinEthereum.h"
#include "gameplay/collections/CollectionCoinGold.h"
#include "gameplay/collections/CollectionCoinSilver.h"
#include "gameplay/collections/CollectionCrystal.h"
#include "gameplay/collections/CollectionEmerald.h"
#include "gameplay/collections/CollectionHeartStone.h"
#include "gameplay/collections/CollectionIngotBronze.h"
#include "gameplay/collections/CollectionIngotSilver.h"
#include "gameplay/collections/CollectionPearl.h"
#include "gameplay/collections/CollectionSapphire.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {
namespace {
// The registration happens in the initialiser, during static initialisation, and the constant
// itself is not read again here. Base links the kind to the fields of Collection; the class adds
// none of its own.
const auto kAmethyst = Engine::RegisterComponent<CollectionAmethyst>("CollectionAmethyst").Base<Collection>();
// The string is the name templates use for the kind, so changing it cuts off the templates that
// still hold the old one.
const auto kCoinCopper =
    Engine::RegisterComponent<CollectionCoinCopper>("CollectionCoinCopper").Base<Collection>();
const auto kCoinDoge = Engine::RegisterComponent<CollectionCoinDoge>("CollectionCoinDoge").Base<Collection>();
const auto kCoinEthereum =
    Engine::RegisterComponent<CollectionCoinEthereum>("CollectionCoinEthereum").Base<Collection>();
// Each kind is a class of its own even though the bodies are all empty, so the type alone tells a
// gold coin from a silver one.
const auto kCoinGold = Engine::RegisterComponent<CollectionCoinGold>("CollectionCoinGold").Base<Collection>();
const auto kCoinSilver =
    Engine::RegisterComponent<CollectionCoinSilver>("CollectionCoinSilver").Base<Collection>();
const auto kCrystal = Engine::RegisterComponent<CollectionCrystal>("CollectionCrystal").Base<Collection>();
const auto kEmerald = Engine::RegisterComponent<CollectionEmerald>("CollectionEmerald").Base<Collection>();
const auto kHeartStone =
    Engine::RegisterComponent<CollectionHeartStone>("CollectionHeartStone").Base<Collection>();
// The type argument and the string have to name the same kind; a copied line with only one of them
// changed would still compile.
const auto kIngotBronze =
    Engine::RegisterComponent<CollectionIngotBronze>("CollectionIngotBronze").Base<Collection>();
const auto kIngotSilver =
    Engine::RegisterComponent<CollectionIngotSilver>("CollectionIngotSilver").Base<Collection>();
const auto kPearl = Engine::RegisterComponent<CollectionPearl>("CollectionPearl").Base<Collection>();
// A new kind needs its header included above and a line of its own here.
const auto kSapphire = Engine::RegisterComponent<CollectionSapphire>("CollectionSapphire").Base<Collection>();
}  // namespace
}  // namespace KivGF
