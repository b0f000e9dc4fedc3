/*
 * Registers the valuables and carries one through its life in a level. ActiveRigidBody leads to
 * OnActive, which reports it to the LevelReader; the depth check in DropInHoleAble leads to
 * OnDead, which counts it and takes it off the reader again. MoveToCollector later brings the
 * swallowed object back into view and flies it to the belt.
 */
#include "gameplay/Collection.h"

#include "gameplay/CollectionKinds.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/HoleLayers.h"
#include "gameplay/LevelReader.h"
#include "gameplay/PlayStats.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {

template <class T>
Engine::ComponentRegistration<T> RegisterKind(const char* name) {
    // The word template is needed because the registration's type depends on T; without it the <
    // would be read as less-than.
    return Engine::RegisterComponent<T>(name).template Base<Collection>();
}

const bool kUpgradeTypeNames = Engine::RegisterEnum<UpgradeType>({{"None", UpgradeType::None},
                                                                  {"Speed", UpgradeType::Speed},
                                                                  {"Scale", UpgradeType::Scale},
                                                                  {"Capacity", UpgradeType::Capacity}});

const auto kCollection = Engine::RegisterComponent<Collection>("Collection")
                             .Field("_worth", &Collection::_worth)
                             .Field("_weight", &Collection::_weight)
                             .Field("_effectIdCollect", &Collection::_effectIdCollect)
                             .Field("_upgradeType", &Collection::_upgradeType);
const auto kAmethyst = RegisterKind<CollectionAmethyst>("CollectionAmethyst");
const auto kCoinCopper = RegisterKind<CollectionCoinCopper>("CollectionCoinCopper");
const auto kCoinDoge = RegisterKind<CollectionCoinDoge>("CollectionCoinDoge");
const auto kCoinEthereum = RegisterKind<CollectionCoinEthereum>("CollectionCoinEthereum");
const auto kCoinGold = RegisterKind<CollectionCoinGold>("CollectionCoinGold");
const auto kCoinSilver = RegisterKind<CollectionCoinSilver>("CollectionCoinSilver");
const auto kCrystal = RegisterKind<CollectionCrystal>("CollectionCrystal");
const auto kEmerald = RegisterKind<CollectionEmerald>("CollectionEmerald");
const auto kHeartStone = RegisterKind<CollectionHeartStone>("CollectionHeartStone");
const auto kIngotBronze = RegisterKind<CollectionIngotBronze>("CollectionIngotBronze");
const auto kIngotSilver = RegisterKind<CollectionIngotSilver>("CollectionIngotSilver");
const auto kPearl = RegisterKind<CollectionPearl>("CollectionPearl");
const auto kSapphire = RegisterKind<CollectionSapphire>("CollectionSapphire");

constexpr float kFlightSeconds = 1;
constexpr float kFlightTopHeight = 5;    // world height of the curve's middle point
constexpr float kFlightTopShare = 0.7f;  // how far along the middle point lies

}  // namespace

// The text is parsed on every call, so a bad one logs its error each time.
Decimal Collection::Worth() const {
    Decimal d;
    if (!Decimal::TryParse(_worth, d)) {
        Engine::Log::Error("Collection '{0}': worth '{1}' is not a number; it sells for 0.",
                           gameObject().name(), _worth);
        return Decimal();
    }
    return d;
}

void Collection::SetWorth(const Decimal& worth) {
    _worth = worth.ToString();
}

// "Pearl (12)" gives "Pearl"; with no " (" find returns npos and the whole name is kept.
std::string Collection::KindName() const {
    const std::string& name = gameObject().name();
    return name.substr(0, name.find(" ("));
}

// Runs on each ActiveRigidBody call, so that must be called once per collection for AddCollection
// here to pair with SubCollection in OnDead.
void Collection::OnActive() {
    DropInHoleAble::OnActive();
    LevelReader::Instance()->AddCollection();
}

// CheckDepth calls this only while _dead is false, and the base call sets it, so one fall counts
// once. Ordinary collections also reach the last call, with UpgradeType::None.
void Collection::OnDead() {
    DropInHoleAble::OnDead();
    PlayStats::CountSwallowed(KindName());
    // Read before the reader is handed the object, so the boost item's place doesn't depend on
    // what happens to it there. Its height is then replaced by 0, as the object itself is already
    // at −3 or lower.
    const glm::vec3 at = transform().position();
    LevelReader::Instance()->SubCollection(*this);
    // A special one leaves its boost item on the ground where it went down.
    EntityExtension::ShowIncreaseEntity(_upgradeType, glm::vec3(at.x, 0, at.z));
}

void Collection::MoveToCollector(const glm::vec3& start, const glm::vec3& end,
                                 std::function<void()> complete) {
    // From here the tween sets the position; a live body would also fall under gravity and fight
    // it.
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
    SetLayerRecursively(gameObject(), HoleLayers::Default());
    // The fall ends with the object switched off at −7, so it must be switched on again to be
    // seen.
    gameObject().SetActive(true);
    transform().SetLocalScale(_originalScale * 0.5f);
    transform().SetPosition(start);

    // From (0, 0, 0) to (10, 2, 0) the middle point is (7, 5, 0): only x and z follow the share,
    // the height is fixed.
    const glm::vec3 along = start + (end - start) * kFlightTopShare;
    const glm::vec3 top(along.x, kFlightTopHeight, along.z);
    Tween::DOPath(&transform(), {top, end}, kFlightSeconds, Tween::PathType::CatmullRom,
                  Tween::PathMode::Full3D, 10)
        .OnComplete([done = std::move(complete)] {
            if (done) done();
        });
    // Runs beside the path and takes 0.6 + 0.3 = 0.9 s, so the last size is reached 0.1 s before
    // landing. That size is a local scale of 1/3, whatever _originalScale is.
    Tween::Sequence()
        .Append(Tween::DOScale(&transform(), _originalScale, 0.6f))
        .Append(Tween::DOScale(&transform(), glm::vec3(1.f / 3), 0.3f));
}

}  // namespace KivGF
