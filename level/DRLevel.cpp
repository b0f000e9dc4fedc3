/*
 * Parses level rows from text or binary and translates between level ids and asset names. The
 * look-ups fetch the table anew on each call and treat an absent table like an absent row, giving
 * none, -1 or 0.
 */
#include "level/DRLevel.h"

#include "platform/framework/BinaryReader.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/TextTable.h"

namespace KivGF {

namespace {
// Initialising this constant registers the row type during static initialisation, so no explicit
// call is needed.
const bool kRegistered = Framework::DataTableService::RegisterDataRowType<DRLevel>("KivGF.DRLevel");

Framework::DataTable<DRLevel>* Table() {
    return Framework::GameEntry::DataTable().GetDataTable<DRLevel>("Level");
}
}  // namespace

bool DRLevel::ParseDataRow(std::string_view dataRowString) {
    const auto columns = SplitDataRow(dataRowString);
    // Column 0 is the framework's leading column and column 2 a comment.
    if (columns.size() < 4) return false;
    if (!Framework::TextTable::ParseInt(columns[1], _id)) return false;
    _assetName = columns[3];
    return true;
}

bool DRLevel::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    Framework::BinaryReader reader(dataRowBytes);
    // The chain fixes the read order, id before name, and stops at the first failed read. AtEnd
    // then rejects a row with bytes left over.
    return reader.Read7BitEncodedInt32(_id) && reader.ReadString(_assetName) && reader.AtEnd();
}

std::optional<std::string> DRLevel::AssetNameOf(int id) {
    auto* table = Table();
    const DRLevel* row = table ? table->GetDataRow(id) : nullptr;
    if (!row) return std::nullopt;
    return row->AssetName();
}

int DRLevel::IdOf(const std::string& assetName) {
    auto* table = Table();
    // The name must match exactly, including case.
    const DRLevel* row =
        table ? table->GetDataRow([&](const DRLevel& r) { return r.AssetName() == assetName; }) : nullptr;
    return row ? row->Id() : -1;
}

int DRLevel::RowCount() {
    auto* table = Table();
    return table ? table->Count() : 0;
}

std::string DRLevel::ScenePath(const std::string& assetName) {
    return "Assets/GameMain/Scenes/Level/" + assetName + ".scene";
}

}  // namespace KivGF
