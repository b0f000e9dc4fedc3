/*
 * Keeps the player's record in memory, changes it and writes it to the settings store. Reads and
 * changes go through Record(), which loads the record on first need, so no caller depends on Awake
 * having run. Gold, level and upgrade changes mostly end in Save(true), which stores the whole
 * record and queues the change event; the diamond operations and AddLevelId leave saving to the
 * caller. The upgrade operations also fire a level event, queued or at once.
 */
#include "gameplay/UserComponent.h"

#include "base/setting/Constant.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "gameplay/UserDataChangedEvent.h"
#include "level/DRLevel.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ReferencePool.h"

namespace KivGF {

namespace {
const auto kUser = Engine::RegisterComponent<UserComponent>("UserComponent");

Framework::SettingStore& Settings() {
    return Framework::GameEntry::Setting();
}
}  // namespace

// ===================================================================================================
// [SECTION] loading and saving
// ===================================================================================================

void UserComponent::Awake() {
    // Record() may have loaded already. A second load would replace the object that others hold
    // and drop changes not yet saved.
    if (!_userData) Load();
}

UserData* UserComponent::Record() const {
    // Loaded on first use as well, for a component whose object was inactive when it was added.
    if (!_userData) const_cast<UserComponent*>(this)->Load();
    return _userData.get();
}

void UserComponent::Load() {
    // The defaults are in place before anything is read. FromJson writes to the record only when
    // it succeeds, so each early return and each failure leaves a usable one.
    _userData = std::make_shared<UserData>();
    const char* key = Constant::Setting::UserData;
    if (!Settings().HasSetting(key)) return;  // a new player: nothing is written until the first save
    const auto stored = Settings().GetObject(key);
    // This reason stands when the store gives no object at all, since FromJson is then not called
    // to set a better one.
    std::string why = "it is not a JSON object";
    if (stored && UserData::FromJson(*stored, *_userData, why)) return;
    // Without an object the raw stored text is taken, so that it can still be logged and kept
    // aside.
    const Json::Value record = stored ? *stored : Json::Value(Settings().GetString(key));
    Engine::Log::Error("The stored progress '{0}' can not be read: {1}. Play starts from a new record.",
                       Json::Compact(record), why);
    KeepAside(record);
}

void UserComponent::KeepAside(const Json::Value& record) {
    // Never over an earlier unreadable record: the first free key.
    std::string aside = kUnreadableKey;
    // With the plain key and ".2" taken, the loop stops at ".3".
    for (int n = 2; Settings().HasSetting(aside); ++n)
        aside = Engine::Text::Format("{0}.{1}", kUnreadableKey, n);
    // An object is stored as an object and a string as its bare text, without added JSON quotes.
    if (record.is_object())
        Settings().SetObject(aside, record);
    else
        Settings().SetString(aside, record.is_string() ? record.get<std::string>() : Json::Compact(record));
    Engine::Log::Warning("The unreadable progress record is kept under '{0}'.", aside);
}

void UserComponent::Save(bool msg) {
    Settings().SetObject(Constant::Setting::UserData, Record()->ToJson());
    if (!msg) return;
    auto e = Framework::ReferencePool::Acquire<UserDataChangedEvent>();
    // The event shares the record instead of copying it, so a handler that runs later sees changes
    // made in between as well.
    e->Data = _userData;
    Framework::GameEntry::Event().Fire(this, std::move(e));
}

// ===================================================================================================
// [SECTION] money
// ===================================================================================================

Decimal UserComponent::GetGold() const {
    Decimal gold;
    if (!Decimal::TryParse(Record()->Gold, gold))
        Engine::Log::Error("The gold balance '{0}' is not a decimal number; it reads as 0.", Record()->Gold);
    return gold;
}

Decimal UserComponent::AddGold(const Decimal& count) {
    if (count <= Decimal(0)) Engine::Log::Error("要增加的金币数量为负数,如果是消耗货币请使用TakeXxx");
    const Decimal gold = GetGold() + count;
    // The balance is stored as decimal text, so it never passes through a floating-point number.
    Record()->Gold = gold.ToString();
    Save(true);
    return gold;
}

Decimal UserComponent::TakeGold(const Decimal& count) {
    // No check for a negative rest: taking 80 from 50 stores and returns -30.
    const Decimal gold = GetGold() - count;
    Record()->Gold = gold.ToString();
    Save(true);
    return gold;
}

int UserComponent::GetDiamond() const {
    return Record()->Diamond;
}

int UserComponent::AddDiamond(int count) {
    if (count <= 0) Engine::Log::Error("要增加的砖石数量为负数,如果是消耗货币请使用TakeXxx");
    return Record()->Diamond += count;
}

int UserComponent::TakeDiamond(int count) {
    const int rest = Record()->Diamond - count;
    // A negative result tells the caller that nothing was taken: 8 from a balance of 5 returns -3
    // and leaves 5.
    if (rest >= 0) Record()->Diamond = rest;
    return rest;
}

// ===================================================================================================
// [SECTION] levels
// ===================================================================================================

int UserComponent::GetCurLogicLevelId() const {
    return Record()->LogicLevelId;
}

int UserComponent::GetNextLogicLevelId() const {
    const int cur = Record()->LogicLevelId;
    // With 10 rows, id 8 leads to 9, and 9 leads back to 8.
    return cur < DRLevel::RowCount() - 1 ? cur + 1 : cur - 1;
}

int UserComponent::GetUILevelId() const {
    return Record()->UiLevelId;
}

void UserComponent::SetLogicLevelId(int level) {
    Record()->LogicLevelId = level;
    Save(true);
}

void UserComponent::AddLogicLevelId() {
    // The next id follows from the current logic id, not from the shown level as in AddLevelId, so
    // the two ways can reach different rows once the table has been played through.
    Record()->LogicLevelId = GetNextLogicLevelId();
    Record()->UiLevelId += 1;
    Save(true);
}

int UserComponent::AddLevelId() {
    Record()->UiLevelId += 1;
    // The shown level must be raised first, because the new logic id is computed from it.
    Record()->LogicLevelId = GetLogicLevelIdByUiLevel(Record()->UiLevelId);
    return Record()->LogicLevelId;
}

int UserComponent::GetLogicLevelIdByUiLevel(int uiLevel) const {
    const int rows = DRLevel::RowCount();
    // Also keeps the modulo below from dividing by zero.
    if (rows <= 0) {
        Engine::Log::Error("There is no level row to map the level number {0} to.", uiLevel);
        return 0;
    }
    // Shown levels count from 1 and rows from 0: with 10 rows, level 1 gives row 0, 10 gives row
    // 9, and 11 starts over at row 0.
    return (uiLevel - 1) % rows;
}

// ===================================================================================================
// [SECTION] upgrades
// ===================================================================================================

void UserComponent::AddUpgrade(int UserData::*ui, int UserData::*logic, UpgradeType type) {
    // The member pointers choose the pair of counters, so one body serves all three upgrades.
    Record()->*ui += 1;
    Record()->*logic += 1;
    // Queued ahead of the save's own event. Handlers run later and find both counters raised and
    // the record stored.
    FireUpgrade(type, false);
    Save(true);
}

void UserComponent::AddCapacity() {
    AddUpgrade(&UserData::UICapacityLevel, &UserData::LogicCapacityLevel, UpgradeType::Capacity);
}
void UserComponent::AddScale() {
    AddUpgrade(&UserData::UIScaleLevel, &UserData::LogicScaleLevel, UpgradeType::Scale);
}
void UserComponent::AddSpeed() {
    AddUpgrade(&UserData::UISpeedLevel, &UserData::LogicSpeedLevel, UpgradeType::Speed);
}

int UserComponent::GetCapacity(bool ui) const {
    return ui ? Record()->UICapacityLevel : Record()->LogicCapacityLevel;
}
int UserComponent::GetScale(bool ui) const {
    return ui ? Record()->UIScaleLevel : Record()->LogicScaleLevel;
}
int UserComponent::GetSpeed(bool ui) const {
    return ui ? Record()->UISpeedLevel : Record()->LogicSpeedLevel;
}

void UserComponent::ResetLogicLevel() {
    // All three counters are cleared before the first event, so a handler for one upgrade never
    // reads an old level of another. The whole-game counters stay as they are.
    UserData& d = *Record();
    d.LogicScaleLevel = 0;
    d.LogicCapacityLevel = 0;
    d.LogicSpeedLevel = 0;
    // At once, so the hole and the mover shrink back and slow down before this returns.
    FireUpgrade(UpgradeType::Scale, true);
    FireUpgrade(UpgradeType::Speed, true);
    FireUpgrade(UpgradeType::Capacity, true);
    // Saved after the handlers have run, so whatever they change in the record is stored too.
    Save(true);
}

void UserComponent::FireUpgrade(UpgradeType type, bool now) {
    // The type is set before the event is moved away; after the move it belongs to the event
    // system.
    auto e = Framework::ReferencePool::Acquire<UpgradeLevelChangedEvent>();
    e->UpgradeType = type;
    if (now)
        Framework::GameEntry::Event().FireNow(this, std::move(e));
    else
        Framework::GameEntry::Event().Fire(this, std::move(e));
}

}  // namespace KivGF
