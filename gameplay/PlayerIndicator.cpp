/*
 * Shows, hides and turns three arrows, and pulses the indicator's own transform while the hole is
 * full. OnFull and the level reader's collect-enough event set flags and show arrows when
 * something changes, and Update reads the flags each frame to turn the arrows to their targets.
 * The next-item arrow stays up until play stops or no living item is left.
 */
#include "gameplay/PlayerIndicator.h"

#include <algorithm>

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/NextItem.h"
#include "gameplay/Upgrade.h"
#include "gameplay/Upgrader.h"
#include "gameplay/UserComponent.h"
#include "gameplay/UserDataChangedEvent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kIndicator = Engine::RegisterComponent<PlayerIndicator>("PlayerIndicator")
                            .Field("_sellIndicator", &PlayerIndicator::_sellIndicator)
                            .Field("_upgradeIndicator", &PlayerIndicator::_upgradeIndicator)
                            .Field("_nextIndicator", &PlayerIndicator::_nextIndicator);
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

// An arrow left unset is skipped here and in LookAt, so callers pass their references unchecked.
void PlayerIndicator::Show(Engine::Transform* arrow, bool visible) {
    if (arrow) arrow->gameObject().SetActive(visible);
}

void PlayerIndicator::LookAt(Engine::Transform* arrow, const glm::vec3& target) {
    if (!arrow) return;
    const glm::vec3 along = target - arrow->position();
    // The squared distance is tested, so 1e-8 means 0.1 mm. So close to the target there is no
    // usable direction, and the arrow keeps its last rotation.
    if (glm::dot(along, along) < 1e-8f) return;
    arrow->SetRotation(Engine::Rotation::LookRotation(along, {0, 1, 0}));
}

void PlayerIndicator::Init() {
    Show(_sellIndicator.Get(), false);
    Show(_upgradeIndicator.Get(), false);
    Show(_nextIndicator.Get(), false);
}

void PlayerIndicator::OnFull(bool full) {
    _isFull = full;
    Show(_sellIndicator.Get(), full);
    if (full) {
        // A forced refresh of a full hole calls this again: one pulse only, so the next open stops it.
        if (_pulsing && _punchScale.IsActive()) return;
        // The endless yoyo grows to 1.2 in half a second and shrinks back in the next, so one beat
        // takes a second.
        _punchScale =
            Tween::DOScale(&transform(), kPulseScale, kPulseSeconds).SetLoops(-1, Tween::LoopType::Yoyo);
        _pulsing = true;
    } else if (_pulsing) {
        // The kill can stop the scale anywhere between 1 and 1.2, so it is put back to 1 by hand.
        _punchScale.Kill(false);
        _pulsing = false;
        transform().SetLocalScale({1, 1, 1});
    }
}

void PlayerIndicator::OnEnable() {
    if (LevelReader* reader = LevelReader::Instance())
        reader->CollectEnoughEvent +=
            Engine::MulticastDelegate<>::Handler(this, &PlayerIndicator::OnCollectEnough);
}

void PlayerIndicator::OnDisable() {
    if (LevelReader* reader = LevelReader::Instance())
        reader->CollectEnoughEvent -=
            Engine::MulticastDelegate<>::Handler(this, &PlayerIndicator::OnCollectEnough);
}

void PlayerIndicator::OnCollectEnough() {
    _goNext = true;
    Show(_nextIndicator.Get(), true);
}

void PlayerIndicator::RefreshUpgradeArrow() {
    Show(_upgradeIndicator.Get(), _canUpgrade && !*Upgrader::Enter);
}

void PlayerIndicator::Update() {
    Game* game = Game::Instance();
    // Outside the playing state the goal is dropped, not paused: the arrow returns only when the
    // collect event fires again.
    if (!game || !game->Fsm || game->Fsm->CurrentStateKey() != GameFsmState::GameFsmStatePlaying) {
        _goNext = false;
        Show(_nextIndicator.Get(), false);
        return;
    }
    LevelReader* reader = LevelReader::Instance();
    if (!reader) return;
    if (_isFull && reader->SellPoint) LookAt(_sellIndicator.Get(), reader->SellPoint->position());
    if (_canUpgrade && reader->UpgradePoint)
        LookAt(_upgradeIndicator.Get(), reader->UpgradePoint->position());
    if (!_goNext || reader->NextItems().empty()) return;
    // List order decides, not distance. An empty list returned above with the goal kept, while a
    // list of dead items ends it below.
    for (const auto& item : reader->NextItems()) {
        NextItem* next = item.Get();
        if (next && !next->Dead()) {
            LookAt(_nextIndicator.Get(), next->transform().position());
            return;
        }
    }
    _goNext = false;
    Show(_nextIndicator.Get(), false);
}

}  // namespace KivGF
