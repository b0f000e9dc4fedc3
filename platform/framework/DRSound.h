#pragma once
// A row of the sound table "Sound", the effects the game plays by id (PlaySound). Text columns:
//   <empty>  Id  <comment>  AssetName  Priority  Loop  Volume  SpatialBlend  MaxDistance
// Binary: Id (7-bit int), AssetName (string), Priority (7-bit int), Loop (bool), Volume, SpatialBlend,
// MaxDistance (floats). The game registers this class as its row class of the table.
#include <string>

#include "platform/framework/DataRowBase.h"

namespace Framework {

class DRSound : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    std::string AssetName;  // turned into the path by AssetUtility::GetSoundAsset
    int Priority = 0;
    bool Loop = false;
    float Volume = 1;
    float SpatialBlend = 0;
    float MaxDistance = 100;

    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

private:
    int m_Id = 0;
};

}  // namespace Framework
