/*
 * Registers the form row type with the table service and fills a row from text or from bytes. A
 * false return can leave some fields already set.
 */
#include "ui/DRUIForm.h"

#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/TextTable.h"

namespace KivGF {

namespace {
const bool kRegistered = Framework::DataTableService::RegisterDataRowType<DRUIForm>("KivGF.DRUIForm");
}  // namespace

bool DRUIForm::ParseDataRow(std::string_view dataRowString) {
    const auto c = SplitDataRow(dataRowString);
    if (c.size() < 7) return false;
    using Framework::TextTable;
    AssetName = c[3];
    UIGroupName = c[4];
    return TextTable::ParseInt(c[1], _id) && TextTable::ParseBool(c[5], AllowMultiInstance) &&
           TextTable::ParseBool(c[6], PauseCoveredUIForm);
}

// The bytes hold the fields in this fixed order, without the text's empty and comment columns;
// bytes left over fail the row.
bool DRUIForm::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    Framework::BinaryReader r(dataRowBytes);
    return r.Read7BitEncodedInt32(_id) && r.ReadString(AssetName) && r.ReadString(UIGroupName) &&
           r.ReadBoolean(AllowMultiInstance) && r.ReadBoolean(PauseCoveredUIForm) && r.AtEnd();
}

}  // namespace KivGF
