#pragma once
// A row of the music table "Music" (PlayMusic). Text columns:
//   <empty>  Id  <comment>  AssetName
// Binary: Id (7-bit int), AssetName (string). The game registers this class as its row class of the
// table.
#include <string>

#include "platform/framework/DataRowBase.h"

namespace Framework {

class DRMusic : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    std::string AssetName;  // turned into the path by AssetUtility::GetMusicAsset

    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

private:
    int m_Id = 0;
};

}  // namespace Framework
