/*
 * Fills a UI sound row from text or binary, through a temporary row copied over this one only when
 * every field has parsed.
 */
#include "platform/framework/DRUISound.h"

namespace Framework {

bool DRUISound::ParseDataRow(std::string_view dataRowString) {
    const auto c = SplitDataRow(dataRowString);
    if (c.size() < 6) return false;
    DRUISound row;
    row.AssetName = c[3];
    if (!TextTable::ParseInt(c[1], row.m_Id) || !TextTable::ParseInt(c[4], row.Priority) ||
        !TextTable::ParseFloat(c[5], row.Volume))
        return false;
    *this = row;
    return true;
}

bool DRUISound::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    BinaryReader r(dataRowBytes);
    DRUISound row;
    // These reads must stay in the order the fields are stored, as each starts where the last
    // ended.
    if (!r.Read7BitEncodedInt32(row.m_Id) || !r.ReadString(row.AssetName) ||
        !r.Read7BitEncodedInt32(row.Priority) || !r.ReadSingle(row.Volume))
        return false;
    *this = row;
    return true;
}

}  // namespace Framework
