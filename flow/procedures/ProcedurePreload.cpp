/*
 * Requests a batch of assets and waits until the flag of each is set. Expect enters an asset path
 * as not loaded before its read begins, the success handler for that path sets the flag, and
 * OnUpdate moves on when AllLoaded agrees. The config, the tables and the dictionary answer
 * through framework events, which are matched to this procedure by _token; the font answers
 * through callbacks given with its request. A failed load leaves its flag false, which holds the
 * procedure here.
 */
#include "flow/procedures/ProcedurePreload.h"

#include "base/setting/Constant.h"
#include "flow/LoadGuard.h"
#include "flow/procedures/ProcedureMain.h"
#include "level/DRLevel.h"
#include "platform/engine/Application.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"
#include "ui/UGuiForm.h"

namespace KivGF {

using Framework::AssetUtility;
using Framework::GameEntry;

namespace {
// The flow computes the next level as one of two neighbours, so it needs at least two rows; with fewer
// it would wait forever for a next level to preload. Levels are found by id, so a gap in the ids is a
// level that never loads.
bool CheckLevelTable(std::string& error) {
    const int rows = DRLevel::RowCount();
    if (rows < 2) {
        error = Engine::Text::Format("The level table needs at least two rows, it has {0}.", rows);
        return false;
    }
    // The row count sets the range: three rows must have the ids 0, 1 and 2. With the ids 0, 1 and
    // 3 the loop stops at 2 and reports it as missing.
    for (int id = 0; id < rows; ++id) {
        if (!DRLevel::AssetNameOf(id)) {
            error = Engine::Text::Format("level ids must run from 0 without gaps; {0} is missing.", id);
            return false;
        }
    }
    return true;
}
}  // namespace

void ProcedurePreload::OnEnter() {
    ProcedureBase::OnEnter();
    // Comes before the requests, so that an outcome sent while a request is still being made finds
    // its handler.
    Subscribe(true);
    // Both maps are filled by Expect during PreloadResources; clearing them after that would drop
    // the entries just made.
    _loadedFlag.clear();
    _assetNames.clear();
    PreloadResources();
}

// Undoes the subscription of OnEnter, so that no load event reaches these handlers once the
// procedure has been left.
void ProcedurePreload::OnLeave(bool isShutdown) {
    Subscribe(false);
    ProcedureBase::OnLeave(isShutdown);
}

// An empty map counts as not loaded; otherwise the answer would be true before anything had been
// asked for.
bool ProcedurePreload::AllLoaded() const {
    for (auto& [name, loaded] : _loadedFlag)
        if (!loaded) return false;
    return !_loadedFlag.empty();
}

void ProcedurePreload::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // The change is made here and not in a success handler, because leaving removes the handlers,
    // which would then happen while one of them is running.
    if (AllLoaded()) ChangeState<ProcedureMain>();
}

// One list serves both directions, so a handler added here is also removed on leaving.
void ProcedurePreload::Subscribe(bool on) {
    auto& ev = GameEntry::Event();
    auto apply = [&](int id, Framework::EventHandler h) {
        // The cast to void gives both branches of the conditional the same type. A handler is an
        // object with a member function, so an equal one can be built again for the removal.
        on ? ev.Subscribe(id, h) : (void)ev.Unsubscribe(id, h);
    };
    apply(Framework::LoadConfigSuccessEventArgs::EventId, {this, &ProcedurePreload::OnLoadConfigSuccess});
    apply(Framework::LoadConfigFailureEventArgs::EventId, {this, &ProcedurePreload::OnLoadConfigFailure});
    apply(Framework::LoadDataTableSuccessEventArgs::EventId,
          {this, &ProcedurePreload::OnLoadDataTableSuccess});
    apply(Framework::LoadDataTableFailureEventArgs::EventId,
          {this, &ProcedurePreload::OnLoadDataTableFailure});
    apply(Framework::LoadDictionarySuccessEventArgs::EventId,
          {this, &ProcedurePreload::OnLoadDictionarySuccess});
    apply(Framework::LoadDictionaryFailureEventArgs::EventId,
          {this, &ProcedurePreload::OnLoadDictionaryFailure});
}

// ===================================================================================================
// [SECTION] loads
// ===================================================================================================

const std::string& ProcedurePreload::Expect(const std::string& name, std::string asset) {
    // Has to precede the next line, which moves the path away. Asking for the same path again sets
    // it back to not loaded.
    _loadedFlag[asset] = false;
    // Returns the key stored in the map, not the parameter, which ends with this call. Map entries
    // do not move when others are added, so the reference holds until the entry is removed or the
    // map is cleared.
    return _assetNames.insert_or_assign(std::move(asset), name).first->first;
}

// For an unknown path the result is the argument itself, so it must not be kept longer than the
// argument lives.
const std::string& ProcedurePreload::NameOf(const std::string& asset) const {
    auto it = _assetNames.find(asset);
    return it == _assetNames.end() ? asset : it->second;
}

// Makes nine requests: one config, six tables, one dictionary and one font. An asset added here
// through Expect is waited for without a change to AllLoaded.
void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    for (const char* table : kDataTables) LoadDataTable(table);
    LoadDictionary("Default");
    LoadFont(kMainFont);
}

void ProcedurePreload::LoadConfig(const std::string& name) {
    // Entered before the read starts, so the entry is already there if the outcome arrives during
    // the call. The same order is kept in the other load methods.
    const std::string& asset = Expect(name, AssetUtility::GetConfigAsset(name));
    GameEntry::Config().ReadData(asset, Constant::AssetPriority::ConfigAsset, _token);
}

void ProcedurePreload::LoadDataTable(const std::string& name) {
    const std::string& asset = Expect(name, AssetUtility::GetDataTableAsset(name));
    // The row class is found by its registered name: "Music" gives "KivGF.DRMusic", the name
    // flow/DataRows.cpp registers. A new table needs a row class registered under the matching
    // name.
    GameEntry::DataTable().LoadDataTable("KivGF.DR" + name, name, asset,
                                         Constant::AssetPriority::DataTableAsset, _token);
}

void ProcedurePreload::LoadDictionary(const std::string& name) {
    const std::string& asset = Expect(name, AssetUtility::GetDictionaryAsset(name));
    GameEntry::Localization().ReadData(asset, Constant::AssetPriority::DictionaryAsset, _token);
}

void ProcedurePreload::LoadFont(const std::string& name) {
    const std::string& asset = Expect(name, AssetUtility::GetFontAsset(name));
    Framework::LoadAssetCallbacks callbacks;
    // These callbacks belong to this one request, so they need no check against _token. The name
    // is captured by value because the parameter may be gone when the font arrives; this is
    // captured as a pointer, so the procedure has to outlive the load.
    callbacks.LoadAssetSuccessCallback = [this, name](const std::string& assetName, const auto&, float,
                                                      const auto&) {
        _loadedFlag[assetName] = true;
        UGuiForm::SetMainFont(assetName);
        Engine::Log::Info("Load font '{0}' OK.", name);
    };
    callbacks.LoadAssetFailureCallback = [name](const std::string& assetName, Framework::LoadResourceStatus,
                                                const std::string& error, const auto&) {
        Engine::Log::Error("Can not load font '{0}' from '{1}' with error message '{2}'.", name, assetName,
                           error);
        // LoadGuard has no subscription for a font failure, so it is reported from here.
        Engine::Application::FailLoad(LoadGuard::Named(assetName, error));
    };
    GameEntry::Resource().LoadAsset(asset, Constant::AssetPriority::FontAsset, std::move(callbacks), _token);
}

// ===================================================================================================
// [SECTION] outcomes
// ===================================================================================================

void ProcedurePreload::OnLoadConfigSuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadConfigSuccessEventArgs&>(args);
    // The event also tells of reads that others asked for. Without this check the assignment below
    // would add an entry for an asset that is not part of the preload.
    if (!Mine(e.UserData)) return;
    _loadedFlag[e.AssetName] = true;
    Engine::Log::Info("Load config '{0}' OK.", e.AssetName);
}

void ProcedurePreload::OnLoadConfigFailure(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadConfigFailureEventArgs&>(args);
    // What follows is just the log entry: the flag stays false, and LoadGuard hears the same event
    // and ends the load.
    if (!Mine(e.UserData)) return;
    Engine::Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.", NameOf(e.AssetName),
                       e.AssetName, e.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableSuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadDataTableSuccessEventArgs&>(args);
    if (!Mine(e.UserData)) return;
    std::string error;
    // The name is compared first, so the level rows are looked at when their own table has been
    // read and not on the success of another table, when they may not be there yet.
    if (e.AssetName == AssetUtility::GetDataTableAsset("Level") && !CheckLevelTable(error)) {
        Engine::Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                           NameOf(e.AssetName), e.AssetName, error);
        // Reading the table succeeded, so no failure event tells LoadGuard about its bad contents;
        // the failure has to be raised here.
        Engine::Application::FailLoad(e.AssetName + ": " + error);
        return;  // the entry stays not loaded
    }
    _loadedFlag[e.AssetName] = true;
    Engine::Log::Info("Load data table '{0}' OK.", e.AssetName);
}

void ProcedurePreload::OnLoadDataTableFailure(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadDataTableFailureEventArgs&>(args);
    if (!Mine(e.UserData)) return;
    Engine::Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                       NameOf(e.AssetName), e.AssetName, e.ErrorMessage);
}

void ProcedurePreload::OnLoadDictionarySuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadDictionarySuccessEventArgs&>(args);
    if (!Mine(e.UserData)) return;
    // The order in which outcomes arrive does not matter: each success marks its own path, and
    // AllLoaded looks at the map as a whole.
    _loadedFlag[e.AssetName] = true;
    Engine::Log::Info("Load dictionary '{0}' OK.", e.AssetName);
}

void ProcedurePreload::OnLoadDictionaryFailure(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadDictionaryFailureEventArgs&>(args);
    if (!Mine(e.UserData)) return;
    // NameOf turns the path back into the short name, here "Default", so the message shows both
    // what was asked for and where it was looked for.
    Engine::Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                       NameOf(e.AssetName), e.AssetName, e.ErrorMessage);
}

}  // namespace KivGF
