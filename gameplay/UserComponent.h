#pragma once
// The player's progress store: the one record of gold, diamonds, levels and upgrade levels, kept in
// the settings store as JSON under "Setting.UserData". Every change goes through these operations;
// those that save write the whole record back and announce it (UserDataChangedEvent, next frame), and
// the upgrade operations also announce the changed level (UpgradeLevelChangedEvent). The sender of
// every event is this component.
//
// A component of the framework object: Framework::GameEntry::GetComponent<UserComponent>(). The record
// is read when the component is created; a store without one starts from the defaults and writes
// nothing until the first save. A stored record that cannot be read (a Gold that is no decimal, an
// integer field holding something else) is logged, copied aside under kUnreadableKey (or the first of
// kUnreadableKey + ".2", ".3", ... that is free) so it is never lost, and play starts from the defaults.
#include <memory>

#include "base/util/Decimal.h"
#include "gameplay/UpgradeType.h"
#include "gameplay/UserData.h"
#include "platform/engine/object/Component.h"

namespace KivGF {

class UserComponent : public Engine::Component {
public:
    static constexpr const char* kUnreadableKey = "Setting.UserData.unreadable";

    void Awake() override;

    // --- money ---
    Decimal GetGold() const;
    // A count of 0 or less is logged as an error and still applied. Saves.
    Decimal AddGold(const Decimal& count);
    // Applies whatever it is given (callers check the balance first). Saves.
    Decimal TakeGold(const Decimal& count);
    int GetDiamond() const;
    // A count of 0 or less is logged as an error and still applied. No save, no event.
    int AddDiamond(int count);
    // The balance less count; the balance changes only when that is not negative. No save, no event.
    int TakeDiamond(int count);

    // --- levels ---
    int GetCurLogicLevelId() const;
    // The row after the current one; past the last row the one before it, so the game goes on between
    // the last two rows.
    int GetNextLogicLevelId() const;
    int GetUILevelId() const;
    void SetLogicLevelId(int level);  // saves
    void AddLogicLevelId();           // logic id := next, shown level + 1; saves
    // Shown level + 1, then the logic id from it; the new logic id. No save.
    int AddLevelId();
    // (uiLevel - 1) modulo the number of level rows; 0 while the level table has no rows.
    int GetLogicLevelIdByUiLevel(int uiLevel) const;

    // --- upgrades: both counters + 1, the upgrade event next frame, then save ---
    void AddCapacity();
    void AddScale();
    void AddSpeed();
    // The counter over the whole game when ui is true, the one of the current level otherwise.
    int GetCapacity(bool ui) const;
    int GetScale(bool ui) const;
    int GetSpeed(bool ui) const;
    // The three logic counters back to 0; the upgrade events for Scale, Speed and Capacity at once, in
    // that order; then save.
    void ResetLogicLevel();

    // Writes the record under "Setting.UserData"; with msg, then announces it for the next frame.
    void Save(bool msg);
    // The record in memory; the same object every UserDataChangedEvent carries.
    const UserData& Data() const { return *Record(); }

private:
    void Load();
    void KeepAside(const Json::Value& record);
    UserData* Record() const;
    void AddUpgrade(int UserData::*ui, int UserData::*logic, UpgradeType type);
    void FireUpgrade(UpgradeType type, bool now);

    std::shared_ptr<UserData> _userData;  // null until loaded
};

}  // namespace KivGF
