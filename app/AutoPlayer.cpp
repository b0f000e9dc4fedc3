#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdComponent.h"
#include "app/UiButtons.h"
#include "controller/Game.h"
#include "gameplay/Collection.h"
#include "gameplay/IncreaseItemEntity.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyEntity.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayStats.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/TransformFind.h"
#include "gameplay/Upgrade.h"
#include "gameplay/Upgrader.h"
#include "gameplay/UserComponent.h"
#include "platform/bridge/AdPlaceholders.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/GroundOpening.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/framework/GameEntry.h"

using namespace KivGF;

namespace {

// ===================================================================================================
// [SECTION] tuning
// ===================================================================================================

constexpr float kWaypointMetres = 0.35f;  // a leg of the way is done this close to its end
constexpr float kFitRoom = 0.05f;         // metres an object needs besides its reach to drop in
constexpr float kGridMargin = 0.1f;       // metres kept from obstacles besides the ball's radius
constexpr float kHoverSeconds = 2.5f;     // on top of a collection this long and it is still there: too big
constexpr float kBlockedSeconds = 1.5f;   // steering this long without getting 0.3 m further: blocked
constexpr float kZoneMetres = 0.8f;       // near enough to the middle of the sell point or upgrade zone
constexpr float kBoostNearMetres = 14;    // boost items farther than this are left for later
constexpr double kChoiceSeconds = 1.0;    // a collection chosen is kept this long before choosing again
constexpr double kDialogSeconds = 2.5;    // on a boost item this long without a dialog: none will come
constexpr double kPanelSeconds = 2.5;     // in the upgrade zone this long without a panel: none will come
constexpr double kAfterTapSeconds = 0.25;
constexpr double kVideoGraceSeconds = 1;   // after a video's cover goes, before the next look
constexpr double kSellStallSeconds = 1.5;  // in the sell point this long and nothing taken out
constexpr float kStepOutMetres = 4.5f;     // from the middle of the sell point: out of its zone

glm::vec2 XZ(const glm::vec3& p) {
    return {p.x, p.z};
}

Game* TheGame() {
    return Game::TryInstance();
}

GameFsmState FlowState() {
    Game* g = TheGame();
    return g && g->Fsm ? g->Fsm->CurrentStateKey() : GameFsmState::GameFsmStateLoadNextLevel;
}

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}

bool Live(const DropInHoleAble& d) {
    return d.Active() && !d.Dead() && d.gameObject().activeInHierarchy();
}

bool VideoReady() {
    AdComponent* ads = AdComponent::TryInstance();
    return ads && ads->IsVideoReady();
}

// A button that shows its film icon pays with a video.
bool AsksForVideo(const UiButton& button) {
    Engine::Transform* film = TransformFind::DeepFind(button.control->transform(), "Film");
    return film && film->gameObject().activeInHierarchy();
}

bool AdCovering() {
    auto ads = Bridge::AdPlaceholders::Current();
    return ads && ads->covering();
}

template <class T>
std::vector<T*> Entities() {
    std::vector<T*> out;
    for (Framework::EntityLogic* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
        if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
}

const char* UpgradeName(std::string_view component) {
    if (component.ends_with("Capacity")) return "Capacity";
    if (component.ends_with("Scale")) return "Scale";
    if (component.ends_with("Speed")) return "Speed";
    return "";
}

// The logic level of an upgrade by its name, for its price.
int LogicLevel(const UserData& d, std::string_view upgrade) {
    if (upgrade == "Capacity") return d.LogicCapacityLevel;
    if (upgrade == "Scale") return d.LogicScaleLevel;
    return d.LogicSpeedLevel;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

AutoPlayer::AutoPlayer(Engine::ScriptedInput& input, glm::vec2 screenPixels, Settings settings)
    : _settings(settings), _thumb(input), _screen(screenPixels) {
    _thumb.SetScreen(screenPixels);
    _thumb.OverUi = [](glm::vec2 point) { return UiButtons::OverUi(point); };
}

AutoPlayer::~AutoPlayer() = default;

// ===================================================================================================
// [SECTION] the moments of the flow
// ===================================================================================================

void AutoPlayer::BeforeFrame() {
    if (_thumb.ContinueTap()) return;
    // An ad over the whole screen (the splash, an interstitial, a video) takes every touch: wait.
    if (_gaveUp || AdCovering()) {
        _thumb.Lift();
        if (AdCovering()) {
            _waitUntil = std::max(_waitUntil, Engine::Time::time() + kVideoGraceSeconds);
            // Watching an ad is no stall: its time does not count towards one.
            _progressAt += Engine::Time::deltaTime();
        }
        return;
    }
    switch (FlowState()) {
        case GameFsmState::GameFsmStateReadyGo:
            StartLevel();
            break;
        case GameFsmState::GameFsmStatePlaying:
            Play();
            break;
        default:
            // Carried over the bridge, loading, or the success form: hands off, then continue.
            _goal = Goal::None;
            if (!TapContinue()) {
                _thumb.Lift();
                WaitOutOfPlay();
            }
            return;
    }
    _outOfPlaySince = -1;
}

// Out of play the flow moves on by itself, or once the success form's button is tapped: waiting much
// longer than a ride over the bridge means there is nothing to tap.
void AutoPlayer::WaitOutOfPlay() {
    const double now = Engine::Time::time();
    if (_outOfPlaySince < 0) _outOfPlaySince = now;
    if (now - _outOfPlaySince < _settings.stallSeconds) return;
    Game* game = TheGame();
    _gaveUp = true;
    _gaveUpReason = fmt::format(
        "the game has waited {:.0f} s in {} after {} with nothing to tap (no button \"ButtonContinue\")",
        now - _outOfPlaySince, ToString(FlowState()), game ? game->CurrentLevelName : "");
    Note("stopping: " + _gaveUpReason);
}

void AutoPlayer::StartLevel() {
    ReadLevel();
    if (_thumb.Down() && !_thumb.Tapping()) {
        _thumb.Lift();  // the first touch of a level is a new one
        return;
    }
    _thumb.Steer({0, 0});
    _progressAt = Engine::Time::time();
}

void AutoPlayer::Play() {
    Game* game = TheGame();
    if (!game || !game->Player || !game->Mover) return;
    ReadLevel();
    WatchProgress();
    if (_gaveUp) return;
    const double now = Engine::Time::time();
    if (UseScreens()) return;
    if (now < _waitUntil) {
        _thumb.Steer({0, 0});
        return;
    }
    // Choosing looks over the whole level: every tenth of a second, or at once when the goal is done.
    ++_frames;
    auto* drop = _target ? _target->GetComponent<DropInHoleAble>() : nullptr;
    const bool targetDone = _target ? (!_target->activeInHierarchy() || (drop && drop->Dead())) : false;
    const bool full = game->Player->Full();
    if (_frames % 6 == 0 || _goal == Goal::None || _path.empty() || targetDone || full != _wasFull) Choose();
    _wasFull = full;
    Drive();
}

bool AutoPlayer::TapButton(const UiButton& button) {
    // A button still sliding in would move away between the finger going down and coming up, and
    // the tap would press nothing: it is tapped once it stands where it stood the frame before.
    const bool steady = _tapAim.control == button.control && _tapAim.screenPoint == button.screenPoint;
    _tapAim = button;
    if (!steady) {
        _thumb.Lift();
        return false;
    }
    if (!_thumb.Tap(button.screenPoint)) return false;  // lifting the finger first; tap next frame
    _lastUiTap = Engine::Time::time();
    _waitUntil = _lastUiTap + kAfterTapSeconds;
    return true;
}

bool AutoPlayer::TapContinue() {
    UiButton b;
    if (!UiButtons::Named("ButtonContinue", b)) return false;
    if (Engine::Time::time() - _lastUiTap < kAfterTapSeconds) return true;
    TapButton(b);
    return true;
}

// The boost dialog and the upgrade panel, when they are up for the player: true while they take the
// finger.
bool AutoPlayer::UseScreens() {
    const double now = Engine::Time::time();
    if (now - _lastUiTap < kAfterTapSeconds) {
        _thumb.Lift();
        return true;
    }
    // The boost dialog, up while the hole stands on a boost item: claim the boost (free, or by video
    // when one is ready), else close it; one look at a time (it slides away afterwards, still tappable
    // for a moment). Still offered after a claim, the claim did not take: close it then.
    const bool onItem = IncreaseItemEntity::Entered();
    if (!onItem) _claimTaps = 0;
    std::vector<UiButton> dialog;
    if (onItem && now - _lastDialogTap > kDialogSeconds) dialog = UiButtons::AllUnder("IncreaseDialog");
    const UiButton *confirm = nullptr, *close = nullptr;
    for (const UiButton& b : dialog)
        (ContainsNoCase(b.control->gameObject().name(), "close") ? close : confirm) = &b;
    if (confirm || close) {
        const bool canClaim = confirm && _claimTaps == 0 && (!AsksForVideo(*confirm) || VideoReady());
        const UiButton& pick = canClaim || !close ? *confirm : *close;
        _dialogSince = -1;
        if (TapButton(pick)) {
            _lastDialogTap = now;
            if (&pick == confirm) ++_claimTaps;
        }
        return true;
    }
    if (_goal == Goal::Boost && onItem && now - _lastDialogTap > kDialogSeconds) {
        if (_dialogSince < 0) _dialogSince = now;
        if (now - _dialogSince < kDialogSeconds) {
            _thumb.Lift();
            return true;
        }
        _dialogSince = -1;
        // Said once; boost items are left alone for the rest of the level.
        if (!_noDialog) Note("standing on a boost item brings up no boost dialog");
        _noDialog = true;
        GiveUpTarget("no boost dialog came up on the boost item", 60);
    }
    // The upgrade panel, while the hole stands in the zone.
    if (!*Upgrader::Enter) {
        _zoneSince = -1;
        _videoThisVisit = false;
        return false;
    }
    if (_zoneSince < 0) _zoneSince = now;
    std::vector<UiButton> panel = UiButtons::AllUnder("UpgradeView");
    if (panel.empty()) {
        if (_goal == Goal::Upgrade && now - _zoneSince > kPanelSeconds) {
            // Said once; the zone is left alone for the rest of the level.
            Note("the upgrade zone shows no upgrade panel");
            _upgradeRestUntil = INFINITY;
            _goal = Goal::None;
        }
        return false;
    }
    const UserData& d = User().Data();
    const Decimal gold = User().GetGold();
    const bool needScale = CollectionCounts().fitting < CollectionCounts().live;
    // Cheapest first; on a tie the size when something does not fit, then room, then speed.
    const UiButton* best = nullptr;
    Decimal bestPrice;
    int bestRank = 0;
    for (const UiButton& b : panel) {
        const char* kind = UpgradeName(UiButtons::ComponentAbove(*b.control, "UpgradeButton"));
        if (!*kind) continue;
        const Decimal price = Upgrade::Price4Upgrade(LogicLevel(d, kind), d.LogicLevelId);
        const int rank = std::string_view(kind) == "Scale"      ? (needScale ? 0 : 2)
                         : std::string_view(kind) == "Capacity" ? 1
                                                                : 3;
        if (!best || price < bestPrice || (price == bestPrice && rank < bestRank))
            best = &b, bestPrice = price, bestRank = rank;
    }
    if (!best) return false;
    if (gold >= bestPrice) {
        TapButton(*best);
        return true;
    }
    if (!_videoThisVisit && _goal == Goal::Upgrade && VideoReady()) {
        // Short of gold the button offers a video: one a visit.
        if (TapButton(*best)) _videoThisVisit = true;
        return true;
    }
    if (_goal == Goal::Upgrade) {
        _upgradeRestUntil = now + 20;
        _goal = Goal::None;
    }
    return false;
}

// ===================================================================================================
// [SECTION] choosing where to go
// ===================================================================================================

bool AutoPlayer::WantUpgrade() const {
    const double now = Engine::Time::time();
    if (now < _upgradeRestUntil) return false;
    LevelReader* reader = LevelReader::TryInstance();
    if (!reader || !reader->UpgradePoint) return false;
    const UserData& d = User().Data();
    const Decimal gold = User().GetGold();
    for (const char* kind : {"Capacity", "Scale", "Speed"})
        if (gold >= Upgrade::Price4Upgrade(LogicLevel(d, kind), d.LogicLevelId)) return true;
    // Nothing left that fits: a video for a wider opening.
    return CollectionCounts().fitting == 0 && CollectionCounts().live > 0;
}

void AutoPlayer::Choose() {
    Game* game = TheGame();
    PlayerEntity& hole = *game->Player.Get();
    LevelReader* reader = LevelReader::TryInstance();
    if (!reader) return;
    const double now = Engine::Time::time();
    const bool targetGone = _target ? !_target->activeInHierarchy() : _goal == Goal::Collect;
    auto targetDead = [&] {
        if (!_target) return true;
        auto* d = _target->GetComponent<DropInHoleAble>();
        return !_target->activeInHierarchy() || (d && d->Dead());
    };
    // 1. A full hole goes to be emptied, and stays until it is.
    if (hole.Full() || (_goal == Goal::Sell && hole.CollectionCount() > 0)) {
        if (_goal != Goal::Sell && reader->SellPoint)
            ChoosePoint(Goal::Sell, XZ(reader->SellPoint->position()), nullptr);
        return;
    }
    // 2. A boost item close by; once chosen it is kept while it is there.
    if (_goal == Goal::Boost && !targetGone && !Skipped(_target.Get())) return;
    std::vector<Engine::GameObject*> boosts;
    for (IncreaseItemEntity* item : Entities<IncreaseItemEntity>())
        if (item->gameObject().activeInHierarchy() && !item->Leaving() && !Skipped(&item->gameObject()) &&
            glm::length(XZ(item->transform().position()) - HoleXZ()) < kBoostNearMetres)
            boosts.push_back(&item->gameObject());
    if (!boosts.empty() && !_noDialog && ChooseNearest(Goal::Boost, boosts, 0.3f, kBoostNearMetres * 1.5f))
        return;
    // 3. Money on the pile, or on its way there.
    std::vector<Engine::GameObject*> money;
    bool sliding = false;
    for (MoneyEntity* m : Entities<MoneyEntity>()) {
        if (!m->gameObject().activeInHierarchy() || m->Dead()) continue;
        if (!m->Active())
            sliding = true;
        else if (!Skipped(&m->gameObject()))
            money.push_back(&m->gameObject());
    }
    if (!money.empty()) {
        if (_goal != Goal::Money || targetDead() || now - _lastChoice > kChoiceSeconds)
            ChooseNearest(Goal::Money, money, 0.5f);
        if (_goal == Goal::Money) return;
    }
    if (sliding) {
        // The pile is beside the converter that owns the sell point's collector.
        Engine::Transform* pile = reader->SellPoint && reader->SellPoint->parent()
                                      ? TransformFind::DeepFind(*reader->SellPoint->parent(), "MoneyStoack")
                                      : nullptr;
        if ((_goal != Goal::Money || _target) && pile)
            ChoosePoint(Goal::Money, XZ(pile->position()), nullptr);
        if (_goal == Goal::Money) return;
    }
    // 4. Upgrades the gold buys.
    if (WantUpgrade()) {
        if (_goal != Goal::Upgrade) ChoosePoint(Goal::Upgrade, XZ(reader->UpgradePoint->position()), nullptr);
        if (_goal == Goal::Upgrade) return;
    }
    // 5. The way on, once it has risen.
    std::vector<Engine::GameObject*> next;
    for (const auto& item : reader->NextItems())
        if (item && Live(*item.Get()) && !Skipped(&item->gameObject())) next.push_back(&item->gameObject());
    if (!next.empty()) {
        if (_goal != Goal::NextItem || targetDead()) ChooseNearest(Goal::NextItem, next, 0.3f);
        if (_goal == Goal::NextItem) return;
    }
    // 6. The nearest collection that fits.
    if (_goal != Goal::Collect || targetDead() || now - _lastChoice > kChoiceSeconds * 3) {
        if (ChooseCollection()) return;
    } else {
        return;
    }
    // 7. What the hole holds is worth gold.
    if (hole.CollectionCount() > 0 && reader->SellPoint) {
        ChoosePoint(Goal::Sell, XZ(reader->SellPoint->position()), nullptr);
        return;
    }
    if (_goal != Goal::Wander || _path.empty()) {
        // Nothing to do from here: somewhere else may show what this place hides.
        _goal = Goal::None;
    }
}

bool AutoPlayer::ChooseCollection() {
    const std::vector<Engine::GameObject*> targets = LiveCollections(true);
    if (targets.empty()) {
        if (_goal == Goal::Collect) _goal = Goal::None;
        return false;
    }
    return ChooseNearest(Goal::Collect, targets, 0.3f);
}

// The nearest of the targets along the ground, reached when the hole is over its cell (or over a free
// cell within `slack` plus what the opening leaves when the target lies against an obstacle).
bool AutoPlayer::ChooseNearest(Goal goal, const std::vector<Engine::GameObject*>& targets, float slack,
                               float maxMetres) {
    _lastChoice = Engine::Time::time();
    std::vector<int> byCell(static_cast<size_t>(_grid.CellCount()), -1);
    const float room = std::max(slack, Opening() - 0.4f);
    for (size_t i = 0; i < targets.size(); ++i) {
        glm::vec2 at = XZ(targets[i]->transform().position()), free;
        if (!_grid.NearestFree(at, room, free)) {
            _skips[targets[i]] = {Engine::Time::time() + 60, Opening()};
            continue;
        }
        const int c = _grid.CellOf(free);
        if (c >= 0 && byCell[c] < 0) byCell[c] = static_cast<int>(i);
    }
    int cell = -1;
    std::vector<glm::vec2> way = _grid.Search(
        HoleXZ(), [&](int c) { return byCell[c] >= 0; }, maxMetres, &cell);
    if (way.empty()) {
        if (_goal == goal) _goal = Goal::None;
        return false;
    }
    Engine::GameObject* target = targets[byCell[cell]];
    if (_goal == goal && _target.Get() == target && !_path.empty()) return true;  // the same: keep going
    if (Engine::Log::Enabled(Engine::LogLevel::Debug))
        Engine::Log::Debug(
            "autoplay: {0}",
            fmt::format("{:.2f} s, {} from ({:.1f}, {:.1f}): {} at ({:.1f}, {:.1f}), {} legs",
                        Engine::Time::time(), GoalName(goal), HoleXZ().x, HoleXZ().y, target->name(),
                        target->transform().position().x, target->transform().position().z, way.size()));
    SetGoal(goal, target, XZ(target->transform().position()), std::move(way));
    return true;
}

bool AutoPlayer::ChoosePoint(Goal goal, glm::vec2 point, Engine::GameObject* target) {
    _stepOut = false;
    _sellWeight = -1;
    std::vector<glm::vec2> way = _grid.PathTo(HoleXZ(), point);
    if (way.empty()) {
        Note(fmt::format("no way from {} to ({:.1f}, {:.1f}) for {}", Where(), point.x, point.y,
                         goal == Goal::Sell      ? "selling"
                         : goal == Goal::Upgrade ? "upgrading"
                                                 : "the money"));
        if (goal == Goal::Upgrade) _upgradeRestUntil = Engine::Time::time() + 60;
        return false;
    }
    if (Engine::Log::Enabled(Engine::LogLevel::Debug))
        Engine::Log::Debug("autoplay: {0}",
                           fmt::format("{:.2f} s, {}: to ({:.1f}, {:.1f}), {} legs", Engine::Time::time(),
                                       GoalName(goal), point.x, point.y, way.size()));
    SetGoal(goal, target, point, std::move(way));
    return true;
}

// A new goal starts with its first leg and a fresh watch on progress.
void AutoPlayer::SetGoal(Goal goal, Engine::GameObject* target, glm::vec2 point, std::vector<glm::vec2> way) {
    _goal = goal;
    _target = target;
    _goalPoint = point;
    _path = std::move(way);
    _leg = 0;
    _goalSince = Engine::Time::time();
    _arrivedAt = -1;
    _blockedTimes = 0;
    _checkAt = _goalSince;
    _checkPos = HoleXZ();
}

// ===================================================================================================
// [SECTION] driving
// ===================================================================================================

void AutoPlayer::Drive() {
    if (_goal == Goal::None || _path.empty()) {
        if (_goal == Goal::None) {
            // Nothing chosen: somewhere far off, away from here.
            const glm::vec2 at = HoleXZ();
            glm::vec2 best = at;
            float bestD = 0;
            for (int c = static_cast<int>(_progressAt * 7.0) % 97; c < _grid.CellCount(); c += 97) {
                const glm::vec2 p = _grid.CentreOf(c);
                if (!_grid.Blocked(p) && glm::length(p - at) > bestD) best = p, bestD = glm::length(p - at);
            }
            if (bestD > 2) ChoosePoint(Goal::Wander, best, nullptr);
        }
        if (_path.empty()) {
            _thumb.Steer({0, 0});
            return;
        }
    }
    const double now = Engine::Time::time();
    const glm::vec2 at = HoleXZ();
    // A moving target (a collection nudged, a bundle on its slide) is followed to where it is now.
    if (_target) {
        const glm::vec2 now2 = XZ(_target->transform().position());
        if (glm::length(now2 - _goalPoint) > 1.0f) {
            _goalPoint = now2;
            _path = _grid.PathTo(at, now2);
            _leg = 0;
            if (_path.empty()) {
                GiveUpTarget("it moved out of reach", 30);
                return;
            }
        }
    }
    while (_leg + 1 < _path.size() && glm::length(_path[_leg] - at) < kWaypointMetres) ++_leg;
    // Straight on when the rest of the way has become clear.
    if (now - _lastShortcut > 0.5 && _leg + 1 < _path.size() && _grid.Clear(at, _path.back())) {
        _lastShortcut = now;
        _path = {at, _path.back()};
        _leg = 1;
    }
    // The target itself when the hole can stand on it; against an obstacle, the nearest free point.
    glm::vec2 end = _path.back();
    if (_target) {
        const glm::vec2 exact = XZ(_target->transform().position());
        if (!_grid.Blocked(exact)) end = exact;
    }
    const bool lastLeg = _leg + 1 >= _path.size();
    const glm::vec2 aim = lastLeg ? end : _path[_leg];
    const float near = _goal == Goal::Sell || _goal == Goal::Upgrade ? kZoneMetres : 0.15f;
    if (lastLeg && glm::length(aim - at) < near) {
        Arrived();
        return;
    }
    _arrivedAt = -1;
    // Blocked against something the grid does not know: plan again, then give up on it.
    if (now - _checkAt > kBlockedSeconds) {
        if (glm::length(at - _checkPos) < 0.3f) {
            if (++_blockedTimes >= 3) {
                GiveUpTarget("the way there is blocked", 30);
                return;
            }
            _path = _grid.PathTo(at, _path.back());
            _leg = 0;
        }
        _checkAt = now;
        _checkPos = at;
    }
    // Screen right is world +x, screen up is world +z.
    _thumb.Steer(aim - at);
}

void AutoPlayer::Arrived() {
    const double now = Engine::Time::time();
    if (_arrivedAt < 0) _arrivedAt = now;
    _checkAt = now;
    _checkPos = HoleXZ();
    switch (_goal) {
        case Goal::Sell:
            // Standing in the zone the collector empties the hole. When it takes nothing for a while
            // the zone has lost sight of the hole: out and in again, as a player would.
            _thumb.Steer({0, 0});
            if (_stepOut) {
                _stepOut = false;
                ChoosePoint(Goal::Sell, _zoneMiddle, nullptr);
                break;
            }
            if (const int weight = TheGame()->Player->CurrentWeight(); weight != _sellWeight) {
                _sellWeight = weight;
                _sellWeightAt = now;
            } else if (now - _sellWeightAt > kSellStallSeconds) {
                SellAgain();
            }
            break;
        case Goal::Upgrade:
            // Standing in the zone: the panel comes up.
            _thumb.Steer({0, 0});
            break;
        case Goal::Boost:
            _thumb.Steer({0, 0});
            if (now - _arrivedAt > kDialogSeconds + 1 && !IncreaseItemEntity::Entered())
                GiveUpTarget("standing on the boost item does not take it", 60);
            break;
        case Goal::Wander:
            _goal = Goal::None;
            _path.clear();
            _thumb.Steer({0, 0});
            break;
        default:
            // Over a collection, a bundle or the next item: it drops in, or it does not fit.
            _thumb.Steer({0, 0});
            if (now - _arrivedAt > kHoverSeconds) GiveUpTarget("it does not drop through the opening", 120);
            break;
    }
}

void AutoPlayer::SellAgain() {
    Engine::Log::Debug(
        "autoplay: {0}",
        fmt::format("the sell point takes nothing at ({:.1f}, {:.1f}): out and in", HoleXZ().x, HoleXZ().y));
    _zoneMiddle = _goalPoint;
    // Back the way it came, far enough to leave the zone.
    glm::vec2 away = _path.size() >= 2 ? _path[_path.size() - 2] - _goalPoint : glm::vec2(0, -1);
    if (glm::length(away) < 1e-3f) away = {0, -1};
    glm::vec2 out = _goalPoint + glm::normalize(away) * kStepOutMetres, free;
    if (!_grid.NearestFree(out, 3, free)) free = _goalPoint + glm::vec2(0, -kStepOutMetres);
    _sellWeightAt = Engine::Time::time();
    if (ChoosePoint(Goal::Sell, free, nullptr)) _stepOut = true;
}

void AutoPlayer::GiveUpTarget(const std::string& why, double seconds) {
    if (_target) {
        _skips[_target.Get()] = {Engine::Time::time() + seconds, Opening()};
        Engine::Log::Debug("autoplay: {0}",
                           fmt::format("leaving {} at ({:.1f}, {:.1f}) after {:.1f} s: {}", _target->name(),
                                       _goalPoint.x, _goalPoint.y, Engine::Time::time() - _goalSince, why));
    } else {
        Note(fmt::format("gave up {} at {}: {}", GoalText(), Where(), why));
        if (_goal == Goal::Upgrade) _upgradeRestUntil = Engine::Time::time() + 30;
    }
    _goal = Goal::None;
    _target = {};
    _path.clear();
}

// ===================================================================================================
// [SECTION] what the level holds
// ===================================================================================================

void AutoPlayer::ReadLevel() {
    LevelReader* reader = LevelReader::TryInstance();
    Engine::Transform* level = reader ? reader->CurrentLevel() : nullptr;
    if (!level) return;
    if (_level.Get() != level) {
        _level = level;
        _known.clear();
        _counts = {};
        _noDialog = false;
        _skips.clear();
        _goal = Goal::None;
        _path.clear();
        _target = {};
        _upgradeRestUntil = 0;
        std::vector<Collection*> all;
        level->gameObject().GetComponentsInChildren(all, false);
        for (Collection* c : all) {
            std::vector<Engine::Collider*> colliders;
            c->gameObject().GetComponentsInChildren(colliders, false);
            float reach = 0;
            const glm::vec2 centre = XZ(c->transform().position());
            for (Engine::Collider* col : colliders)
                if (!col->isTrigger()) reach = std::max(reach, ColliderFootprint::Of(*col).ReachFrom(centre));
            _known.push_back({c, reach});
        }
        _gridRadius = 0;
    }
    BuildGrid();
}

void AutoPlayer::BuildGrid() {
    Game* game = TheGame();
    MoverEntity* mover = game ? game->Mover.Get() : nullptr;
    if (!mover || !_level) return;
    auto* ball = mover->gameObject().GetComponent<Engine::SphereCollider>();
    const glm::vec3 s = glm::abs(mover->transform().lossyScale());
    NavGrid::Body body;
    if (ball) {
        body.radius = ball->radius() * std::max({s.x, s.y, s.z});
        body.centreY = mover->transform().TransformPoint(ball->center()).y;
    }
    if (std::abs(body.radius - _gridRadius) < 0.05f) return;
    _gridRadius = body.radius;
    // What stops the ball: the level's fixed colliders on layers the mover's layer meets.
    const int moverLayer = mover->gameObject().layer();
    std::vector<Engine::Collider*> colliders;
    _level->gameObject().GetComponentsInChildren(colliders, false);
    std::vector<ColliderFootprint> obstacles;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (Engine::Collider* c : colliders) {
        if (c->isTrigger() || c->attachedRigidbody() ||
            Engine::Physics::GetIgnoreLayerCollision(moverLayer, c->gameObject().layer()))
            continue;
        ColliderFootprint f = ColliderFootprint::Of(*c);
        for (const glm::vec2& p : f.outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
        obstacles.push_back(std::move(f));
    }
    if (!(lo.x < hi.x)) return;
    _grid.Build(obstacles, lo, hi, body, kGridMargin);
    _path.clear();
    if (_goal != Goal::None) _goal = Goal::None;
}

std::vector<Engine::GameObject*> AutoPlayer::LiveCollections(bool fitting) const {
    std::vector<Engine::GameObject*> out;
    for (const Known& k : _known) {
        Collection* c = k.collection.Get();
        if (!c || !Live(*c)) continue;
        if (fitting && (!Fits(k) || Skipped(&c->gameObject()))) continue;
        out.push_back(&c->gameObject());
    }
    return out;
}

const AutoPlayer::Counts& AutoPlayer::CollectionCounts() const {
    const double now = Engine::Time::time();
    if (_counts.at >= 0 && now - _counts.at < 0.5) return _counts;
    _counts = {0, 0, now};
    for (const Known& k : _known) {
        Collection* c = k.collection.Get();
        if (!c || !Live(*c)) continue;
        ++_counts.live;
        if (Fits(k) && !Skipped(&c->gameObject())) ++_counts.fitting;
    }
    return _counts;
}

bool AutoPlayer::Fits(const Known& k) const {
    return k.reach + kFitRoom <= Opening();
}

bool AutoPlayer::Skipped(const Engine::GameObject* go) const {
    auto it = _skips.find(go);
    // A wider opening than when it was given up tries it again.
    return it != _skips.end() && Engine::Time::time() < it->second.until &&
           Opening() < it->second.opening + 0.04f;
}

float AutoPlayer::Opening() const {
    Game* game = TheGame();
    PlayerEntity* hole = game ? game->Player.Get() : nullptr;
    if (!hole) return 0;
    auto* opening = hole->Body().gameObject().GetComponent<Engine::GroundOpening>();
    return opening ? opening->worldRadius() : 0;
}

glm::vec2 AutoPlayer::HoleXZ() const {
    Game* game = TheGame();
    return game && game->Player ? XZ(game->Player->transform().position()) : glm::vec2(0.f);
}

// ===================================================================================================
// [SECTION] progress
// ===================================================================================================

void AutoPlayer::WatchProgress() {
    const PlayStatsData& s = PlayStats::Get();
    const long long mark = s.swallowed + s.sold + s.moneyCredited;
    const Decimal gold = User().GetGold();
    const double now = Engine::Time::time();
    if (mark != _progressMark || gold != _goldMark) {
        _progressMark = mark;
        _goldMark = gold;
        _progressAt = now;
        _stallNoted = false;
        return;
    }
    const double idle = now - _progressAt;
    if (idle >= _settings.giveUpSeconds) {
        _gaveUp = true;
        _gaveUpReason = fmt::format("no progress for {:.0f} s at {} while {}", idle, Where(), GoalText());
        Note("stopping: " + _gaveUpReason);
        _thumb.Lift();
        return;
    }
    if (!_stallNoted && idle >= _settings.stallSeconds) {
        _stallNoted = true;
        Note(fmt::format("no progress for {:.0f} s at {} while {}; trying everything again", idle, Where(),
                         GoalText()));
        _skips.clear();
        _upgradeRestUntil = 0;
        _goal = Goal::None;
        _path.clear();
        _target = {};
    }
}

void AutoPlayer::Note(const std::string& text) {
    Engine::Log::Warning("autoplay: {0}", text);
    if (OnNote) OnNote(text);
}

std::string AutoPlayer::Where() const {
    Game* game = TheGame();
    const glm::vec2 at = HoleXZ();
    PlayerEntity* hole = game ? game->Player.Get() : nullptr;
    return fmt::format(
        "({:.1f}, {:.1f}) in {} (hole {}/{}{}, opening {:.2f} m, gold {}, {} of {} collections fit)", at.x,
        at.y, game ? game->CurrentLevelName : "", hole ? hole->CurrentWeight() : 0,
        hole ? hole->Capacity() : 0, hole && hole->Full() ? " full" : "", Opening(),
        User().GetGold().ToString(), CollectionCounts().fitting, CollectionCounts().live);
}

const char* AutoPlayer::GoalName(Goal goal) {
    switch (goal) {
        case Goal::None:
            return "looking for something to do";
        case Goal::Collect:
            return "going for a collection";
        case Goal::Sell:
            return "selling";
        case Goal::Money:
            return "collecting the money";
        case Goal::Upgrade:
            return "upgrading";
        case Goal::Boost:
            return "taking a boost item";
        case Goal::NextItem:
            return "taking the next item";
        case Goal::Wander:
            return "looking around";
    }
    return "";
}

std::string AutoPlayer::GoalText() const {
    return std::string(GoalName(_goal)) + (_target ? " (" + _target->name() + ")" : "");
}
