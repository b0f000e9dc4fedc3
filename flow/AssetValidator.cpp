#include "flow/AssetValidator.h"

#include <memory>
#include <set>

#include "base/setting/GameSetting.h"
#include "flow/GameLauncher.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/DREntity.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayerBornPosition.h"
#include "gameplay/Upgrader.h"
#include "level/DRLevel.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SettingsAsset.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/TextTable.h"
#include "ui/DRUIForm.h"

namespace KivGF {

using Problems = std::vector<AssetValidator::Problem>;

std::string AssetValidator::Problem::ToString() const {
    // Most errors of the loaders name their file already.
    if (where.empty() && what.starts_with(file + ":")) return what;
    return file + ": " + (where.empty() ? "" : where + ": ") + what;
}

namespace {

using Framework::AssetUtility;
using Framework::GameEntry;

template <class Row>
Framework::DataTable<Row>* LoadTable(const std::string& name, Problems& out) {
    const std::string asset = AssetUtility::GetDataTableAsset(name);
    std::string text, error;
    if (!Engine::Assets::ReadText(asset, text, error) ||
        !GameEntry::DataTable().ParseDataTable<Row>(name, text, error, asset)) {
        out.push_back({asset, "", error});
        return nullptr;
    }
    return GameEntry::DataTable().GetDataTable<Row>(name);
}

void CheckTemplate(const std::string& table, int row, const std::string& asset, Problems& out) {
    std::string error;
    if (!Engine::SceneBuild::Open(asset, true, error))
        out.push_back({table, Engine::Text::Format("row {0}", row), error});
}

void CheckTables(Problems& out) {
    LoadTable<Framework::DRMusic>("Music", out);
    LoadTable<Framework::DRSound>("Sound", out);
    LoadTable<Framework::DRUISound>("UISound", out);
    const std::string entities = AssetUtility::GetDataTableAsset("Entity");
    if (auto* t = LoadTable<DREntity>("Entity", out))
        for (const DREntity* row : t->GetAllDataRows())
            CheckTemplate(entities, row->Id(), AssetUtility::GetEntityAsset(row->AssetName), out);
    const std::string forms = AssetUtility::GetDataTableAsset("UIForm");
    if (auto* t = LoadTable<DRUIForm>("UIForm", out))
        for (const DRUIForm* row : t->GetAllDataRows())
            CheckTemplate(forms, row->Id(), AssetUtility::GetUIFormAsset(row->AssetName), out);
}

// --- levels ---

template <class T>
bool Has(Engine::GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return !found.empty();
}

// The scene's objects, built and resolved outside the world; none with the problem told.
std::vector<std::unique_ptr<Engine::GameObject>> BuildScene(const std::string& path, Problems& out) {
    std::string error;
    auto build = Engine::SceneBuild::Open(path, false, error);
    if (!build) return out.push_back({path, "", error}), std::vector<std::unique_ptr<Engine::GameObject>>{};
    build->Step(1 << 30);
    if (!build->failed()) build->Resolve();
    if (build->failed())
        return out.push_back({path, "", build->error()}), std::vector<std::unique_ptr<Engine::GameObject>>{};
    return build->TakeRoots();
}

void CheckLevel(const std::string& path, Problems& out) {
    const size_t before = out.size();
    auto roots = BuildScene(path, out);
    if (out.size() != before) return;
    Engine::GameObject* level = nullptr;
    for (auto& r : roots)
        if (r->name() == "Level" && !level) level = r.get();
    if (!level) return out.push_back({path, "", "no root object named \"Level\""});
    auto need = [&](bool ok, const char* what) {
        if (!ok) out.push_back({path, "Level", what});
    };
    need(level->transform().Find("Walls") != nullptr, "no child named \"Walls\"");
    std::vector<Bridge*> bridges;
    level->GetComponentsInChildren(bridges, true);
    need(!bridges.empty(), "no Bridge");
    for (Bridge* b : bridges)
        if (!b->StartPoint || !b->EndPoint)
            out.push_back({path, b->transform().Path(), "the Bridge needs StartPoint and EndPoint"});
    need(Has<PlayerBornPosition>(*level), "no PlayerBornPosition (born point)");
    need(Has<Collector>(*level), "no Collector (sell point)");
    need(Has<Upgrader>(*level), "no Upgrader (upgrade zone)");
    need(Has<Collection>(*level), "no Collection");
    std::vector<NextItem*> items;
    level->GetComponentsInChildren(items, true);
    for (auto language : {Framework::Language::English, Framework::Language::ChineseSimplified}) {
        bool found = false;
        for (NextItem* i : items) found |= i->Language == language;
        if (!found)
            out.push_back(
                {path, "Level", std::string("no NextItem for ") + Framework::LanguageName(language)});
    }
}

void CheckLevels(Problems& out) {
    const std::string asset = AssetUtility::GetDataTableAsset("Level");
    auto* table = LoadTable<DRLevel>("Level", out);
    if (!table) return;
    const auto rows = table->GetAllDataRows();
    if (rows.size() < 2) out.push_back({asset, "", "the level table needs at least two rows"});
    for (int id = 0; id < static_cast<int>(rows.size()); ++id)
        if (!table->HasDataRow(id))
            out.push_back(
                {asset, "",
                 Engine::Text::Format("level ids must run from 0 without gaps; {0} is missing", id)});
    for (const DRLevel* row : rows) CheckLevel(DRLevel::ScenePath(row->AssetName()), out);
}

// --- dictionaries and settings ---

std::set<std::string> DictionaryKeys(const std::string& asset, Problems& out) {
    std::set<std::string> keys;
    std::string text, error;
    if (!Engine::Assets::ReadText(asset, text, error)) {
        out.push_back({asset, "", error});
        return keys;
    }
    for (auto& row : Framework::TextTable::Rows(text)) {
        auto columns = Framework::TextTable::SplitColumns(row.text, true);
        if (columns.size() > 1) keys.insert(columns[1]);
    }
    return keys;
}

void CheckDictionaries(Problems& out) {
    const std::string en = "Assets/GameMain/Localization/English/Dictionaries/Default.txt";
    const std::string zh = "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.txt";
    const auto enKeys = DictionaryKeys(en, out), zhKeys = DictionaryKeys(zh, out);
    for (auto& k : enKeys)
        if (!zhKeys.contains(k)) out.push_back({zh, k, "key missing (English has it)"});
    for (auto& k : zhKeys)
        if (!enKeys.contains(k)) out.push_back({en, k, "key missing (ChineseSimplified has it)"});
}

void CheckSettings(Problems& out) {
    std::string error;
    if (!Engine::LoadSettingsAsset<GameSettingSo>(GameSetting::kAssetPath, error))
        out.push_back({GameSetting::kAssetPath, "", error});
}

// The scenes the game starts from: the launch scene with the framework object, and the base level.
void CheckStartScenes(Problems& out) {
    BuildScene(GameLauncher::kLaunchScene, out);
    BuildScene(DRLevel::ScenePath("LevelBase"), out);
}

void CheckConfig(Problems& out) {
    const std::string asset = AssetUtility::GetConfigAsset("DefaultConfig");
    std::string text, error;
    if (!Engine::Assets::ReadText(asset, text, error) || !GameEntry::Config().ParseData(text, error, asset))
        out.push_back({asset, "", error});
}

// Physics and layers: lines of "file: what".
void CheckProjectSettings(Problems& out) {
    auto add = [&](const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            const size_t cut = line.find(": ");
            if (cut == std::string::npos)
                out.push_back({"ProjectSettings", "", line});
            else
                out.push_back({line.substr(0, cut), "", line.substr(cut + 2)});
        }
    };
    add(Engine::LayerMask::SettingsProblems());
    add(Engine::PhysicsWorld::SettingsProblems());
}

}  // namespace

std::vector<AssetValidator::Problem> AssetValidator::Run() {
    Problems out;
    CheckProjectSettings(out);
    CheckStartScenes(out);
    CheckConfig(out);
    CheckTables(out);
    CheckLevels(out);
    CheckDictionaries(out);
    CheckSettings(out);
    return out;
}

}  // namespace KivGF
