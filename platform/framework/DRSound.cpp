/*
 * Fills a sound row from text or binary. Each form parses into a fresh row and assigns it whole,
 * so a failure leaves this one unchanged.
 */
#include "platform/framework/DRSound.h"

namespace Framework {

bool DRSound::ParseDataRow(std::string_view dataRowString) {
    const auto c = SplitDataRow(dataRowString);
    // c[8] is the highest index read below.
    if (c.size() < 9) return false;
    DRSound row;
    row.AssetName = c[3];
    if (!TextTable::ParseInt(c[1], row.m_Id) || !TextTable::ParseInt(c[4], row.Priority) ||
        !TextTable::ParseBool(c[5], row.Loop) || !TextTable::ParseFloat(c[6], row.Volume) ||
        !TextTable::ParseFloat(c[7], row.SpatialBlend) || !TextTable::ParseFloat(c[8], row.MaxDistance))
        return false;
    *this = row;
    return true;
}

bool DRSound::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    BinaryReader r(dataRowBytes);
    DRSound row;
    // The operands run left to right, so their order is the byte layout.
    if (!r.Read7BitEncodedInt32(row.m_Id) || !r.ReadString(row.AssetName) ||
        !r.Read7BitEncodedInt32(row.Priority) || !r.ReadBoolean(row.Loop) || !r.ReadSingle(row.Volume) ||
        !r.ReadSingle(row.SpatialBlend) || !r.ReadSingle(row.MaxDistance))
        return false;
    *this = row;
    return true;
}

}  // namespace Framework
