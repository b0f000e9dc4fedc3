/*
 * Fills a row from a text line or a binary record, returning false if either is malformed.
 */
#include "gameplay/DREntity.h"

#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/TextTable.h"

namespace KivGF {

namespace {
const bool kRegistered = Framework::DataTableService::RegisterDataRowType<DREntity>("KivGF.DREntity");
}  // namespace

bool DREntity::ParseDataRow(std::string_view dataRowString) {
    const auto c = SplitDataRow(dataRowString);
    if (c.size() < 4) return false;
    // Already overwritten if the id then fails to parse, so use the row only after true.
    AssetName = c[3];
    return Framework::TextTable::ParseInt(c[1], _id);
}

bool DREntity::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    Framework::BinaryReader r(dataRowBytes);
    // Reads in stored order, id then name; leftover bytes reject the row.
    return r.Read7BitEncodedInt32(_id) && r.ReadString(AssetName) && r.AtEnd();
}

}  // namespace KivGF
