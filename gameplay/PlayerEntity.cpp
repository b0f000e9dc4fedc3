/*
 * Keeps the hole's load and switches the hole between open and full. AddCollection adds weight and
 * GetCollection hands the oldest item back; both end in SetFull, which changes the mover's speed,
 * the doors, the text, the trigger layer and the indicator together. The hole does not steer
 * itself: after FollowMover it copies the mover's position whenever the mover reports it. Capacity
 * and scale come from the saved upgrade levels, on show and on upgrade events.
 */
#include "gameplay/PlayerEntity.h"

#include <algorithm>

#include "base/device/NativeComponent.h"
#include "base/setting/GameSetting.h"
#include "controller/Game.h"
#include "gameplay/ChangeLayer.h"
#include "gameplay/Collection.h"
#include "gameplay/DoorWhenFull.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerIndicator.h"
#include "gameplay/SoundExtension.h"
#include "gameplay/TransformFind.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "gameplay/UserComponent.h"
#include "gameplay/camera/CameraFollower.h"
#include "platform/engine/Random.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kPlayer = Engine::RegisterComponent<PlayerEntity>("PlayerEntity");

// ===================================================================================================
// [SECTION] what the hole reads of others
// ===================================================================================================

const UserData& Progress() {
    return Framework::GameEntry::GetComponent<UserComponent>().Data();
}
int LogicScaleLevel() {
    return Progress().LogicScaleLevel;
}
int LogicCapacityLevel() {
    return Progress().LogicCapacityLevel;
}
void SetCameraDistanceRate(float rate) {
    CameraFollower::Instance()->SetDistanceRate(rate);
}
void VibrateContinue(float interval) {
    Framework::GameEntry::GetComponent<NativeComponent>().VibrateContinue(interval);
}

// Null when there is no game or no mover at the moment, so callers have to check.
MoverEntity* Mover() {
    Game* game = Game::Instance();
    return game ? game->Mover.Get() : nullptr;
}
}  // namespace

// ===================================================================================================
// [SECTION] life
// ===================================================================================================

void PlayerEntity::Awake() {
    Entity::Awake();
    _doorWhenFull = GetComponentInChildren<DoorWhenFull>(true);
    _changeLayer = GetComponentInChildren<ChangeLayer>(true);
    _playerIndicator = GetComponentInChildren<PlayerIndicator>(true);
    _body = TransformFind::DirectChild(transform(), "Body");
    _fullText = TransformFind::DeepFind(transform(), "FullText");
    _originalParent = transform().parent();
}

void PlayerEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    InitIndicator();
    // The doors are set without a tween, so a hole that has just appeared does not play an opening
    // movement.
    OpenDoor(false);
    _upgradeChanged = Framework::EventSubscription(UpgradeLevelChangedEvent::EventId,
                                                   {this, &PlayerEntity::OnUpgradeLevelChanged});
    // Read again at each show, because upgrade events are not heard while the hole is hidden.
    _capacity = Upgrade::CapacityValue(LogicCapacityLevel());
    SetScale(Upgrade::ScaleValue(LogicScaleLevel()));
}

void PlayerEntity::OnHide(bool isShutdown, const Framework::UserDataPtr& userData) {
    Entity::OnHide(isShutdown, userData);
    _upgradeChanged.Reset();
}

void PlayerEntity::OnUpgradeLevelChanged(const void*, const Framework::GameEventArgs& args) {
    switch (static_cast<const UpgradeLevelChangedEvent&>(args).UpgradeType) {
        case UpgradeType::Scale:
            SetScale(Upgrade::ScaleValue(LogicScaleLevel()));
            break;
        case UpgradeType::Capacity:
            // The capacity boost raises this too: its start opens a full hole, its end closes an
            // over-full one.
            _capacity = Upgrade::CapacityValue(LogicCapacityLevel());
            // Forced, so the doors, layer and speed are applied again even if the full flag stays
            // the same.
            RefreshFullState(true);
            break;
        default:
            break;
    }
}

void PlayerEntity::Update() {
    // Development shortcuts: the look and the trigger layer only, not the full state.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::O)) OpenDoor(true);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) CloseDoor(true);
}

// ===================================================================================================
// [SECTION] the load
// ===================================================================================================

void PlayerEntity::AddCollection(Collection& collection) {
    SoundExtension::PlaySoundContinue(Engine::Random::Range(0, 2) == 0 ? 100 : 101);
    VibrateContinue(0.05f);
    // The list holds checked references, not ownership: a collection can be destroyed with its
    // level while it is still listed here.
    _collections.emplace_back(&collection);
    _currentWeight += collection.Weight();
    // The weight is added before the test, so the last item may overshoot. With capacity 10, a
    // load of 9 plus an item of 2 gives 11 and the hole is full.
    RefreshFullState(false);
}

// Takes items out in the order they were swallowed and returns null once the list is empty. The
// caller gets a pointer to an object that still exists, and the hole no longer tracks it.
Collection* PlayerEntity::GetCollection() {
    while (!_collections.empty()) {
        Collection* oldest = _collections.front().Get();
        _collections.erase(_collections.begin());
        if (!oldest) continue;  // its level went away meanwhile
        _currentWeight -= oldest->Weight();
        // Taking an item out opens the hole without comparing the remaining load with the
        // capacity; the next AddCollection or capacity change makes that comparison again.
        // Unforced, so a hole that is already open does not replay its tween.
        SetFull(false, false);
        return oldest;
    }
    return nullptr;
}

// Forgets the load without touching the collections themselves, then applies the resulting state
// even if the flag was already right.
void PlayerEntity::ClearCollection() {
    _collections.clear();
    _currentWeight = 0;
    RefreshFullState(true);
}

void PlayerEntity::RefreshFullState(bool force) {
    Game* game = Game::Instance();
    const bool noLimit = game && game->CapacityNoLimit;
    // Reaching the capacity exactly counts as full. CapacityNoLimit overrides any load, and
    // without a game the limit applies.
    SetFull(_currentWeight >= _capacity && !noLimit, force);
}

// State changes go through here so that speed and doors cannot disagree with _full. The early
// return keeps each further swallowed item from restarting the door tween; force skips it when the
// looks must be set again.
void PlayerEntity::SetFull(bool full, bool force) {
    if (full == _full && !force) return;
    _full = full;
    // The extra speed is assigned, not added, so repeated forced calls do not pile it up.
    if (MoverEntity* mover = Mover()) mover->SpeedAppend = full ? kFullSpeedAppend : 0;
    if (full) {
        CloseDoor(true);
    } else {
        OpenDoor(true);
    }
}

// ===================================================================================================
// [SECTION] the looks
// ===================================================================================================

void PlayerEntity::ShowFullText(bool show) {
    if (Engine::Transform* label = _fullText.Get()) label->gameObject().SetActive(show);
}

// Sets the looks and the layer but not _full or the speed, so game logic goes through SetFull
// instead. The layer matters beyond looks: objects such as Ob compare the layer of the collider
// they touch before they react.
void PlayerEntity::CloseDoor(bool tween) {
    ShowFullText(true);
    if (DoorWhenFull* doors = _doorWhenFull.Get()) doors->Close(tween);
    if (ChangeLayer* layer = _changeLayer.Get()) layer->ChangeLayerToDefault();
    if (PlayerIndicator* indicator = _playerIndicator.Get()) indicator->OnFull(true);
}

void PlayerEntity::OpenDoor(bool tween) {
    ShowFullText(false);
    if (DoorWhenFull* doors = _doorWhenFull.Get()) doors->Open(tween);
    if (ChangeLayer* layer = _changeLayer.Get()) layer->ChangeLayerToChanger();
    if (PlayerIndicator* indicator = _playerIndicator.Get()) indicator->OnFull(false);
}

void PlayerEntity::InitIndicator() {
    if (PlayerIndicator* indicator = _playerIndicator.Get()) indicator->Init();
}

// The camera follows the upgrade's scale alone, while the body also gets the game's scale boost.
// With s 2 and a boost of 1.5 the body is scaled to 3, but the camera rate is 2 times the setting.
void PlayerEntity::SetScale(float s) {
    SetCameraDistanceRate(std::max(0.f, s) * GameSetting::Current().CameraDistanceRateWhenScaleUpgrade);
    Game* game = Game::Instance();
    Body().SetLocalScale(glm::vec3(s) * (game ? game->ScaleIncrease() : 1.f));
}

// Multiplies the upgrade's scale, not the body's current one, so calling it again with another
// factor replaces the earlier factor.
void PlayerEntity::IncreaseScale(float scale) {
    Body().SetLocalScale(glm::vec3(Upgrade::ScaleValue(LogicScaleLevel())) * scale);
}

// ===================================================================================================
// [SECTION] place
// ===================================================================================================

void PlayerEntity::MoverHandler(Engine::Transform& moverTransform) {
    // The position alone is taken over; the mover's scale and rotation are not.
    transform().SetPosition(moverTransform.position());
}

void PlayerEntity::FollowMover(MoverEntity& mover) {
    // Following the same mover twice must not connect the handler a second time.
    if (_moverFollow && _followed == &mover) return;
    _followed = &mover;
    _moverFollow = mover.MoverTransformUpdateEvent.Connect({this, &PlayerEntity::MoverHandler});
}

// Returns to the parent remembered in Awake, for use after the hole was attached elsewhere. If
// there was none, or it is gone, the current parent stays.
void PlayerEntity::ResetParent() {
    if (Engine::Transform* p = _originalParent.Get(); p && transform().parent() != p)
        transform().SetParent(p);
}

// Falls back to the hole's own transform when there is no "Body" child, so scaling works either
// way; the whole object is then scaled instead of the child alone.
Engine::Transform& PlayerEntity::Body() const {
    Engine::Transform* body = _body.Get();
    return body ? *body : transform();
}

}  // namespace KivGF
