/*
 * Loads the project's assets the way the game would and collects what is wrong with them as a list
 * of problems instead of stopping at the first one. Run calls one check per area, and all of them
 * append to the same vector. The checks share two loaders: one parses a data table into the
 * framework's table service, the other builds a scene or template into objects that live only as
 * long as the check. A loader that fails records the problem itself, so its caller just skips the
 * checks that depend on the result.
 */
#include "flow/AssetValidator.h"

#include <fstream>
#include <set>
#include <string_view>

#include "base/setting/GameSetting.h"
#include "flow/BuiltinData.h"
#include "flow/GameLauncher.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/DREntity.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayerBornPosition.h"
#include "gameplay/TransformFind.h"
#include "gameplay/Upgrader.h"
#include "gameplay/camera/CameraFollower.h"
#include "gameplay/camera/CameraSetting.h"
#include "level/DRLevel.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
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

// Gives "file: where: what", without the middle part when where is empty. With file "a.txt" and
// what "a.txt:5: bad", the text is returned as it is, so the file is not named twice.
std::string AssetValidator::Problem::ToString() const {
    // A text table's errors name their file with the line ("file:5: ...").
    if (where.empty() && what.starts_with(file + ":")) return what;
    return file + ": " + (where.empty() ? "" : where + ": ") + what;
}

namespace {

using Framework::AssetUtility;
using Framework::GameEntry;

template <class Row>
Framework::DataTable<Row>* LoadTable(const std::string& name, Problems& out) {
    // The asset path, not the short table name, identifies the file in problems.
    const std::string asset = AssetUtility::GetDataTableAsset(name);
    std::string text, error;
    // Parsing runs only after a successful read, and both write to the same error string, so the
    // problem carries the message of whichever step failed.
    if (!Engine::Assets::ReadText(asset, text, error) ||
        !GameEntry::DataTable().ParseDataTable<Row>(name, text, error, asset)) {
        out.push_back({asset, "", error});
        return nullptr;
    }
    // The table stays in the framework's service, which is where the returned pointer leads;
    // callers must not delete it.
    return GameEntry::DataTable().GetDataTable<Row>(name);
}

// Only opens the template and drops the result at once. Its objects are not built here, so errors
// that show up during building are found only for the templates that also go through Build.
void CheckTemplate(const std::string& table, int row, const std::string& asset, Problems& out) {
    std::string error;
    if (!Engine::SceneBuild::Open(asset, true, error))
        out.push_back({table, Engine::Text::Format("row {0}", row), error});
}

using Roots = std::vector<std::unique_ptr<Engine::GameObject>>;

// Builds the objects of a scene or template asset outside every scene; false, with a problem, when it
// does not build.
bool Build(const std::string& path, bool isTemplate, Roots& roots, Problems& out) {
    std::string error;
    auto build = Engine::SceneBuild::Open(path, isTemplate, error);
    if (!build) {
        out.push_back({path, "", error});
        return false;
    }
    // The huge count is meant to finish the build in this one call, where a running game could
    // spread it over several. Resolve may only follow a build that has not failed, and the flag is
    // read again afterwards because Resolve can fail too.
    build->Step(1 << 30);
    if (!build->failed()) build->Resolve();
    if (build->failed()) {
        out.push_back({path, "", build->error()});
        return false;
    }
    // Ownership passes to the caller's vector. Raw pointers taken from these objects are valid
    // only while that vector lives, which is why each check keeps it in a local variable.
    roots = build->TakeRoots();
    return true;
}

// A trigger volume on the root that the hole's trigger volume meets: that needs a rigid body on one
// side, and the hole's may have none.
void CheckTriggerRoot(const std::string& asset, Engine::GameObject& root, Problems& out) {
    // The collider and the rigid body are tested separately, so a bare root yields two problems in
    // one run.
    auto* trigger = root.GetComponent<Engine::Collider>();
    if (!trigger || !trigger->isTrigger())
        out.push_back(
            {asset, root.name(), "no trigger collider on the root (the volume the hole drives onto)"});
    if (!root.GetComponent<Engine::Rigidbody>())
        out.push_back({asset, root.name(),
                       "no Rigidbody on the root (a trigger meets another one only "
                       "through a rigid body)"});
}

// A boost item: its root's trigger volume meets the hole's, which needs a rigid body on one side, and
// its first child is the visual that drops, bobs and flies away.
void CheckBoostItem(const Framework::DataTable<DREntity>& table, int typeId, const char* kind,
                    Problems& out) {
    const DREntity* row = table.GetDataRow(typeId);
    // Without the row there is no asset name to build, so the problem is reported against the
    // entity table instead of a template.
    if (!row) {
        out.push_back({AssetUtility::GetDataTableAsset("Entity"), "",
                       Engine::Text::Format("no row {0} ({1})", typeId, kind)});
        return;
    }
    // A template that cannot be opened appears twice in the list: under its row in the entity
    // table, from CheckTemplate, and here under its own path.
    const std::string asset = AssetUtility::GetEntityAsset(row->AssetName);
    Roots roots;
    if (!Build(asset, true, roots, out)) return;
    Engine::GameObject& root = *roots.front();
    CheckTriggerRoot(asset, root, out);
    if (root.transform().childCount() == 0)
        out.push_back({asset, root.name(), "no first child (the floating visual)"});
}

// The template that level scenes place as their upgrade zone.
void CheckUpgradeZone(Problems& out) {
    Roots roots;
    if (!Build(AssetValidator::kUpgradeZoneTemplate, true, roots, out)) return;
    Engine::GameObject& root = *roots.front();
    // A missing Upgrader does not end the check; the trigger volume is still examined.
    if (!root.GetComponent<Upgrader>())
        out.push_back({AssetValidator::kUpgradeZoneTemplate, root.name(), "no Upgrader on the root"});
    CheckTriggerRoot(AssetValidator::kUpgradeZoneTemplate, root, out);
}

// A sound row's file: there, and a RIFF WAVE file (the mixer reads nothing else).
void CheckSoundFile(const std::string& table, int row, const std::string& asset, Problems& out) {
    const std::string where = Engine::Text::Format("row {0}", row);
    std::ifstream in(Engine::Assets::Resolve(asset), std::ios::binary);
    // The problem names the table and the row, because that is where a wrong sound name is put
    // right; the sound's own path goes into the text.
    if (!in) return out.push_back({table, where, asset + ": file not found"});
    char header[12] = {};
    in.read(header, sizeof header);
    // A RIFF file starts with "RIFF" in bytes 0 to 3, a length in bytes 4 to 7, and the form type,
    // here "WAVE", in bytes 8 to 11. A file shorter than 12 bytes puts the stream into a failed
    // state and is reported the same way. Nothing beyond the header is read, so the sample format
    // is not checked.
    if (!in || std::string_view(header, 4) != "RIFF" || std::string_view(header + 8, 4) != "WAVE")
        out.push_back({table, where, asset + ": not a WAV file"});
}

// The three sound tables differ in row type and folder only, so the caller supplies both: the type
// as Row and the path builder as assetOf. A table that did not load has already been reported and
// is passed over.
template <class Row>
void CheckSounds(const std::string& name, std::string (*assetOf)(std::string_view), Problems& out) {
    if (auto* t = LoadTable<Row>(name, out))
        for (const Row* row : t->GetAllDataRows())
            CheckSoundFile(AssetUtility::GetDataTableAsset(name), row->Id(), assetOf(row->AssetName), out);
}

void CheckTables(Problems& out) {
    CheckSounds<Framework::DRMusic>("Music", AssetUtility::GetMusicAsset, out);
    CheckSounds<Framework::DRSound>("Sound", AssetUtility::GetSoundAsset, out);
    CheckSounds<Framework::DRUISound>("UISound", AssetUtility::GetUISoundAsset, out);
    const std::string entities = AssetUtility::GetDataTableAsset("Entity");
    if (auto* t = LoadTable<DREntity>("Entity", out)) {
        for (const DREntity* row : t->GetAllDataRows())
            CheckTemplate(entities, row->Id(), AssetUtility::GetEntityAsset(row->AssetName), out);
        // The boost items are looked up by fixed type ids, so these rows must exist whatever else
        // the table holds. The check needs the parsed table and therefore sits inside the branch.
        CheckBoostItem(*t, EntityExtension::kIncreaseCapacityTypeId, "capacity boost item", out);
        CheckBoostItem(*t, EntityExtension::kIncreaseScaleTypeId, "scale boost item", out);
    }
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

// Every collection sells for a positive worth and weighs at least 1.
void CheckCollections(const std::string& path, Engine::GameObject& level, Problems& out) {
    std::vector<Collection*> all;
    level.GetComponentsInChildren(all, true);
    for (Collection* c : all) {
        Decimal worth;
        // TryParse comes first, so worth is compared only when it holds a parsed number. "0.5"
        // passes, while "0", "-3" and "abc" are reported.
        if (!Decimal::TryParse(c->_worth, worth) || worth <= Decimal(0))
            out.push_back(
                {path, c->transform().Path(), "the worth \"" + c->_worth + "\" is no positive number"});
        // Independent of the worth, so one collection can give two problems.
        if (c->Weight() < 1)
            out.push_back(
                {path, c->transform().Path(), "the weight " + std::to_string(c->Weight()) + " is below 1"});
    }
}

// The sell point's machine: its collector below it, with a trigger volume the hole's meets (through a
// rigid body), and the four points the money travels by.
void CheckSellPoint(const std::string& path, Engine::GameObject& level, Problems& out) {
    std::vector<MoneyConverter*> converters;
    level.GetComponentsInChildren(converters, true);
    // No return is needed here: the loop below has nothing to visit.
    if (converters.empty()) out.push_back({path, "Level", "no MoneyConverter (the sell point's machine)"});
    for (MoneyConverter* m : converters) {
        const std::string where = m->transform().Path();
        // The points are matched by these exact strings, so the spelling here and in the scenes
        // must stay the same; changing one side alone makes each sell point fail.
        for (const char* point : {"CollectionEnter", "MoneyStart", "MoneyEnd", "MoneyStoack"})
            if (!TransformFind::DeepFind(m->transform(), point))
                out.push_back({path, where, std::string("the sell point has no \"") + point + "\""});
        Collector* collector = m->GetComponentInChildren<Collector>(true);
        if (!collector) {
            out.push_back({path, where, "the sell point has no Collector below it"});
            // The trigger check needs the collector, so it is skipped for this converter, but the
            // remaining converters are still checked.
            continue;
        }
        auto* trigger = collector->GetComponent<Engine::Collider>();
        if (!trigger || !trigger->isTrigger() || !collector->GetComponent<Engine::Rigidbody>())
            out.push_back({path, collector->transform().Path(),
                           "the Collector needs a trigger collider and a Rigidbody on its object (a trigger "
                           "meets the hole's only through a rigid body)"});
    }
}

void CheckLevel(const std::string& path, Problems& out) {
    Roots roots;
    if (!Build(path, false, roots, out)) return;
    Engine::GameObject* level = nullptr;
    // The first root named "Level" is the one examined; a second one with that name is ignored.
    for (auto& r : roots)
        if (r->name() == "Level" && !level) level = r.get();
    // Everything below searches under this object, so nothing more can be checked without it.
    if (!level) return out.push_back({path, "", "no root object named \"Level\""});
    // Records a failed requirement and carries on, so one run lists all that a level lacks.
    auto need = [&](bool ok, const char* what) {
        if (!ok) out.push_back({path, "Level", what});
    };
    need(level->transform().Find("Walls") != nullptr, "no child named \"Walls\"");
    std::vector<Bridge*> bridges;
    level->GetComponentsInChildren(bridges, true);
    need(!bridges.empty(), "no Bridge");
    // Each bridge is checked, not just the first, and the problem gives the bridge's own path so
    // that it can be found among several.
    for (Bridge* b : bridges)
        for (const char* part : {"BridgeStart", "BridgeEnd", "BridgeItems"})
            if (!b->transform().Find(part))
                out.push_back(
                    {path, b->transform().Path(), std::string("the Bridge has no child \"") + part + "\""});
    need(Has<PlayerBornPosition>(*level), "no PlayerBornPosition (born point)");
    need(Has<Collector>(*level), "no Collector (sell point)");
    need(Has<Upgrader>(*level), "no Upgrader (upgrade zone)");
    // Needed besides CheckCollections, which finds nothing to complain about when there are no
    // collections at all.
    need(Has<Collection>(*level), "no Collection");
    CheckCollections(path, *level, out);
    CheckSellPoint(path, *level, out);
    std::vector<NextItem*> items;
    level->GetComponentsInChildren(items, true);
    // Each of the two languages needs at least one item of its own. A level with English items
    // only gives one problem, for ChineseSimplified; several items for one language are accepted.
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
    // With n rows, the ids 0 to n - 1 must all be present. Rows 0, 1 and 3 make n = 3, so 0, 1 and
    // 2 are looked up and 2 is reported; the 3 needs no message of its own, as it is the other
    // half of the same gap.
    for (int id = 0; id < static_cast<int>(rows.size()); ++id)
        if (!table->HasDataRow(id))
            out.push_back(
                {asset, "",
                 Engine::Text::Format("level ids must run from 0 without gaps; {0} is missing", id)});
    // Runs even when ids are missing, so each listed level scene is still examined.
    for (const DRLevel* row : rows) CheckLevel(DRLevel::ScenePath(row->AssetName()), out);
}

// --- dictionaries and settings ---

std::set<std::string> DictionaryKeys(const std::string& asset, Problems& out) {
    std::set<std::string> keys;
    std::string text, error;
    if (!Engine::Assets::ReadText(asset, text, error)) {
        // The empty set returned here makes CheckBothLanguages report each key of the other
        // language as missing too. When a file cannot be read, deal with this problem first, as
        // the others may only follow from it.
        out.push_back({asset, "", error});
        return keys;
    }
    for (auto& row : Framework::TextTable::Rows(text)) {
        auto columns = Framework::TextTable::SplitColumns(row.text, true);
        // The key is in the second column, index 1; a row with fewer than two columns is skipped.
        // The set holds a repeated key once.
        if (columns.size() > 1) keys.insert(columns[1]);
    }
    return keys;
}

std::string DictionaryAsset(const char* language, const char* name) {
    return Engine::Text::Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.txt", language, name);
}

// Checks that both languages have the same keys; the keys of either.
std::set<std::string> CheckBothLanguages(const char* name, Problems& out) {
    const std::string en = DictionaryAsset("English", name), zh = DictionaryAsset("ChineseSimplified", name);
    const auto enKeys = DictionaryKeys(en, out), zhKeys = DictionaryKeys(zh, out);
    for (auto& k : enKeys)
        if (!zhKeys.contains(k)) out.push_back({zh, k, "key missing (English has it)"});
    for (auto& k : zhKeys)
        if (!enKeys.contains(k)) out.push_back({en, k, "key missing (ChineseSimplified has it)"});
    // The union lets the caller test for a clash with a key even if just one language has it.
    std::set<std::string> keys = enKeys;
    keys.insert(zhKeys.begin(), zhKeys.end());
    return keys;
}

void CheckDictionaries(Problems& out) {
    const auto main = CheckBothLanguages("Default", out);
    // The texts known before the main dictionary stay in the service: the main dictionary refuses a key
    // defined twice, and the app would wait in its preload for ever.
    auto before = CheckBothLanguages(BuiltinData::kBuiltinDictionaryName, out);
    // Merge moves over only the keys that are not there yet, so a key found in both sources counts
    // once and gives one problem below.
    before.merge(DictionaryKeys(BuiltinData::kDefaultDictionaryAsset, out));
    // A clash is filed under the English main dictionary whichever language has the key, since the
    // sets no longer tell the languages apart.
    for (auto& k : before)
        if (main.contains(k))
            out.push_back(
                {DictionaryAsset("English", "Default"), k,
                 "key also known before the dictionary loads (Builtin.txt or DefaultDictionary.txt)"});
}

void CheckCameraSettings(Problems& out) {
    std::string error;
    auto so = Engine::LoadSettingsAsset<CameraSettingSo>(CameraSetting::kAssetPath, error);
    if (!so) return out.push_back({CameraSetting::kAssetPath, "", error});
    // The pointers lead into the loaded settings object, so it has to stay alive until the loop is
    // done. A view added to the settings is checked only once it is listed here with its name.
    const std::pair<const char*, const CameraSettingSo::View*> views[] = {
        {"HomeView", &so->HomeView},       {"HomeView_Cpi", &so->HomeView_Cpi},
        {"RunningView", &so->RunningView}, {"RunningView_Cpi", &so->RunningView_Cpi},
        {"FailView", &so->FailView},       {"FailView_Cpi", &so->FailView_Cpi},
        {"Success", &so->Success},         {"Success_Cpi", &so->Success_Cpi}};
    for (const auto& [name, view] : views)
        if (!*view) out.push_back({CameraSetting::kAssetPath, name, "the view is not set"});
}

void CheckSettings(Problems& out) {
    std::string error;
    if (!Engine::LoadSettingsAsset<GameSettingSo>(GameSetting::kAssetPath, error))
        out.push_back({GameSetting::kAssetPath, "", error});
    // Runs whether or not the game settings loaded, as the two assets do not depend on each other.
    CheckCameraSettings(out);
}

// The base scene carries the camera rig: root, yaw joint, pitch joint, camera point, and the main camera
// under the camera point; and the camera settings in use.
void CheckBaseScene(Problems& out) {
    const std::string path = DRLevel::ScenePath("LevelBase");
    std::string error;
    auto build = Engine::SceneBuild::Open(path, false, error);
    if (!build) return out.push_back({path, "", error});
    // The same sequence as in Build: Step, then Resolve only if nothing failed, then a second look
    // at the flag, and the roots are taken only from a successful build.
    build->Step(1 << 30);
    if (!build->failed()) build->Resolve();
    if (build->failed()) return out.push_back({path, "", build->error()});
    auto roots = build->TakeRoots();
    CameraFollower* rig = nullptr;
    bool hasSetting = false;
    for (auto& r : roots) {
        // The first rig found is kept and later roots are not searched for another. The camera
        // setting, in contrast, is looked for in each root, and one with a Setting asset is
        // enough.
        if (!rig) rig = r->GetComponentInChildren<CameraFollower>(true);
        if (auto* s = r->GetComponentInChildren<CameraSetting>(true))
            hasSetting |= static_cast<bool>(s->Setting);
    }
    if (!hasSetting) out.push_back({path, "", "no CameraSetting with a Setting asset"});
    // The missing setting is reported before this return, so a scene lacking both gives both
    // problems.
    if (!rig) return out.push_back({path, "", "no CameraFollower (the camera rig)"});
    Engine::Transform* joint = &rig->transform();
    // Walks down from the rig through first children, one level per name. The names serve the
    // message only; the objects may be called anything. With a yaw joint that has no child, the
    // second round stops with "the rig has no pitch joint", and the camera point is not mentioned,
    // since it could not be looked for.
    for (const char* part : {"yaw joint", "pitch joint", "camera point"}) {
        joint = joint->childCount() > 0 ? joint->GetChild(0) : nullptr;
        if (!joint)
            return out.push_back(
                {path, rig->transform().Path(),
                 std::string("the rig has no ") + part + " (each the first child of the one before)"});
    }
    std::vector<Engine::Camera*> cameras;
    // After three rounds joint is the camera point, so a main camera elsewhere in the scene does
    // not count.
    joint->gameObject().GetComponentsInChildren(cameras, true);
    bool main = false;
    for (Engine::Camera* c : cameras) main |= c->CompareTag("MainCamera");
    if (!main) out.push_back({path, joint->Path(), "no camera tagged \"MainCamera\" at the camera point"});
}

// The scene the game starts from, with the framework object.
void CheckLaunchScene(Problems& out) {
    Roots roots;
    // The result can be ignored: Build has already recorded a failure, and there is nothing
    // further to check in the objects.
    Build(GameLauncher::kLaunchScene, false, roots, out);
}

void CheckConfig(Problems& out) {
    const std::string asset = AssetUtility::GetConfigAsset("DefaultConfig");
    std::string text, error;
    // Parsing goes through the framework's config service, so a config that passes has also been
    // handed to that service.
    if (!Engine::Assets::ReadText(asset, text, error) || !GameEntry::Config().ParseData(text, error, asset))
        out.push_back({asset, "", error});
}

// Physics and layers: lines of "file: what".
void CheckProjectSettings(Problems& out) {
    auto add = [&](const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            // Splits at the first ": " and skips its two characters. "a.asset: no layer" is cut at
            // 7, giving the file "a.asset" and the text from index 9, "no layer". A line without
            // the separator is kept whole under "ProjectSettings".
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
    // Problems are listed in the order of these calls, and no check is skipped because an earlier
    // one found something.
    Problems out;
    CheckProjectSettings(out);
    CheckLaunchScene(out);
    CheckConfig(out);
    CheckTables(out);
    CheckUpgradeZone(out);
    CheckLevels(out);
    CheckDictionaries(out);
    CheckSettings(out);
    CheckBaseScene(out);
    // The readers below name the file in their own messages; the problem names it already.
    for (Problem& p : out) {
        // With file "x.txt", the text "x.txt: cannot open" becomes "cannot open". A text with a
        // line number, such as "x.txt:5: bad", does not start with "x.txt: " and stays whole,
        // which is the form ToString looks for.
        const std::string own = p.file + ": ";
        if (p.what.starts_with(own)) p.what.erase(0, own.size());
    }
    return out;
}

}  // namespace KivGF
