/*
 * Turns collections handed over by the collector into money bundles that slide onto a pile.
 * OnCollected starts a flight; when it ends, its callback switches the collection off, shows the
 * effect and calls ShowMoney. That call merely requests an entity, so the work resumes in
 * OnShowEntitySuccess, which recognises the converter's own bundles by the Sender stamp and moves
 * them in two legs. Awake attaches the two handlers that drive this, and OnDestroy detaches them.
 */
#include "gameplay/MoneyConverter.h"

#include <algorithm>

#include "controller/Game.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/EffectData.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyEntity.h"
#include "gameplay/MoneyEntityData.h"
#include "gameplay/PlayStats.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/TransformFind.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kConverter =
    Engine::RegisterComponent<MoneyConverter>("MoneyConverter").Field("UnitSize", &MoneyConverter::UnitSize);

constexpr float kSlideSeconds = 0.5f;  // each of the two legs: to the belt's end, then onto the pile
}  // namespace

// Keeps the low 31 bits of the instance id, so the result is never negative as an int. It must
// stay the same between ShowMoney and the later event, where it tells one converter's bundles from
// another's.
int MoneyConverter::Sender() const {
    return static_cast<int>(GetInstanceID() & 0x7fffffff);
}

// The markers are found by name in the object's own hierarchy. The methods below test each one
// before use, so a level without a marker still works from a fallback position.
void MoneyConverter::Awake() {
    _collector = GetComponentInChildren<Collector>(true);
    _collectionEnterPoint = TransformFind::DeepFind(transform(), "CollectionEnter");
    _moneyStartPoint = TransformFind::DeepFind(transform(), "MoneyStart");
    _moneyEndPoint = TransformFind::DeepFind(transform(), "MoneyEnd");
    _moneyStoack = TransformFind::DeepFind(transform(), "MoneyStoack");
    if (Collector* collector = _collector.Get())
        collector->CollectedEvent +=
            Engine::MulticastDelegate<Collection&>::Handler(this, &MoneyConverter::OnCollected);
    Framework::GameEntry::Event().Subscribe(Framework::ShowEntitySuccessEventArgs::EventId,
                                            {this, &MoneyConverter::OnShowEntitySuccess});
    _subscribed = true;
}

void MoneyConverter::OnDestroy() {
    // Without a finished Awake there is nothing to detach.
    if (!_subscribed) return;
    if (Collector* collector = _collector.Get())
        collector->CollectedEvent -=
            Engine::MulticastDelegate<Collection&>::Handler(this, &MoneyConverter::OnCollected);
    // The framework's event service is left alone while the world is quitting.
    if (!Engine::World::Current().isQuitting())
        Framework::GameEntry::Event().Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId,
                                                  {this, &MoneyConverter::OnShowEntitySuccess});
    _subscribed = false;
}

void MoneyConverter::Update() {
    // Development shortcut: a bundle of price 1 from every converter.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::M)) ShowMoney(Decimal(1));
}

void MoneyConverter::OnCollected(Collection& collection) {
    Game* game = Game::Instance();
    PlayerEntity* player = game ? game->Player.Get() : nullptr;
    // The flight starts at the hole, or at the collection's own place when there is no player.
    const glm::vec3 start = player ? player->transform().position() : collection.transform().position();
    const glm::vec3 end = _collectionEnterPoint ? _collectionEnterPoint->position() : transform().position();
    // The callback runs when the flight ends, and either object may be destroyed by then. Checked
    // references are captured instead of a raw this and a raw pointer, which could dangle.
    Engine::Ref<MoneyConverter> self(this);
    Engine::Ref<Collection> sold(&collection);
    collection.MoveToCollector(start, end, [self, sold] {
        MoneyConverter* converter = self.Get();
        Collection* c = sold.Get();
        if (!converter || !c) return;  // the level went away during the flight
        c->gameObject().SetActive(false);
        PlayStats::CountSold(c->KindName());
        converter->PlayCollectEffect(c->EffectIdCollect());
        converter->ShowMoney(c->Worth());
    });
}

void MoneyConverter::PlayCollectEffect(int id) {
    auto data = std::make_shared<EffectData>(id);
    if (_collectionEnterPoint) data->Position = _collectionEnterPoint->position();
    EntityExtension::ShowEffect(std::move(data));
}

// The pile cell is not chosen here, because the bundle does not exist yet. Price and Sender travel
// in the record and come back with the show event.
void MoneyConverter::ShowMoney(const Decimal& price) {
    ++_moneyIndex;
    auto data = std::make_shared<MoneyEntityData>(EntityExtension::kMoneyTypeId);
    if (_moneyStartPoint) data->Position = _moneyStartPoint->position();
    data->Price = price;
    data->Sender = Sender();
    EntityExtension::ShowMoney(std::move(data));
}

// The event reports other entities too, so a bundle has to carry the right record type, this
// converter's stamp and the MoneyEntity type before it is moved.
void MoneyConverter::OnShowEntitySuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::ShowEntitySuccessEventArgs&>(args);
    auto data = Framework::UserDataAs<MoneyEntityData>(e.UserData);
    auto* money = dynamic_cast<MoneyEntity*>(e.Entity.Get());
    if (!data || data->Sender != Sender() || !money) return;
    LevelReader* reader = LevelReader::Instance();
    // The clamp matters because a negative index would give a negative remainder and a cell
    // outside the pile.
    const int index = std::max(0, reader ? reader->MoneyCount : 0);  // already counts this bundle
    const glm::vec3 end = _moneyEndPoint ? _moneyEndPoint->position() : money->transform().position();
    Engine::Ref<MoneyEntity> bundle(money);
    // The target cell is computed while the sequence is built, so later changes of the count do
    // not redirect a bundle already on its way. The whole slide takes 1 second.
    Tween::Sequence()
        .Append(Tween::DOMove(&money->transform(), end, kSlideSeconds))
        .Append(Tween::DOMove(&money->transform(), GetLolcalPositionForIndex(index), kSlideSeconds))
        .AppendCallback([bundle] {
            // The bundle may be gone before the slide ends, hence the check.
            if (MoneyEntity* m = bundle.Get()) m->ActiveRigidBody();
        });
}

// Splits the index into a layer and a cell within it. With 5 by 5 cells, index 32 gives layer 1
// and j 7, so x step 1 and z step 2. With the default UnitSize that is 1 left of the marker in x,
// 0.2 above it and level with it in z.
glm::vec3 MoneyConverter::GetLolcalPositionForIndex(int index) const {
    const int cells = _columCount * _rowCount;
    const int j = index % cells, layer = index / cells;
    const glm::vec3 s = _moneyStoack ? _moneyStoack->position() : transform().position();
    // Half a cell minus half the pile's width centres the grid on the marker: along x the five
    // cell centres lie at -2, -1, 0, 1 and 2 units.
    return {s.x + UnitSize.x * 0.5f - UnitSize.x * static_cast<float>(_rowCount) * 0.5f +
                UnitSize.x * static_cast<float>(j / _rowCount),
            s.y + UnitSize.y * static_cast<float>(layer),
            s.z + UnitSize.z * 0.5f - UnitSize.z * static_cast<float>(_columCount) * 0.5f +
                UnitSize.z * static_cast<float>(j % _columCount)};
}

}  // namespace KivGF
