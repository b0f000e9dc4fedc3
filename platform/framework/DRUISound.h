#pragma once
// A row of the UI sound table "UISound", the clicks and chimes of the forms (PlayUISound). Text columns:
//   <empty>  Id  <comment>  AssetName  Priority  Volume
// Binary: Id (7-bit int), AssetName (string), Priority (7-bit int), Volume (float). The game registers
// this class as its row class of the table.
#include <string>

#include "platform/framework/DataRowBase.h"

namespace Framework {

class DRUISound : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    std::string AssetName;  // turned into the path by AssetUtility::GetUISoundAsset
    int Priority = 0;
    float Volume = 1;

    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

private:
    int m_Id = 0;
};

}  // namespace Framework
