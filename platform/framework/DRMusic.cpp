/*
 * Fills a music row from text or binary. Both forms parse into locals first, so a failed parse
 * leaves the row unchanged.
 */
#include "platform/framework/DRMusic.h"

namespace Framework {

bool DRMusic::ParseDataRow(std::string_view dataRowString) {
    const auto c = SplitDataRow(dataRowString);
    // Columns past the fourth are ignored.
    if (c.size() < 4) return false;
    int id = 0;
    if (!TextTable::ParseInt(c[1], id)) return false;
    m_Id = id;
    AssetName = c[3];
    return true;
}

bool DRMusic::ParseDataRow(std::span<const uint8_t> dataRowBytes) {
    BinaryReader r(dataRowBytes);
    int32_t id = 0;
    std::string asset;
    if (!r.Read7BitEncodedInt32(id) || !r.ReadString(asset)) return false;
    m_Id = id;
    AssetName = std::move(asset);
    return true;
}

}  // namespace Framework
