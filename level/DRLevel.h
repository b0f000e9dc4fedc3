#pragma once
// A row of the level table "Level": the levels in play order. Ids run from 0 without gaps, because the
// flow computes the next level's id arithmetically.
//   text:   <empty>  Id  <comment>  AssetName        (quotes trimmed from every column)
//   binary: Id (7-bit encoded int32), AssetName (length-prefixed UTF-8)
#include <optional>
#include <string>

#include "platform/framework/DataRowBase.h"

namespace KivGF {

class DRLevel : public Framework::DataRowBase {
public:
    int Id() const override { return _id; }
    const std::string& AssetName() const { return _assetName; }

    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

    // --- look-ups in the loaded level table ---
    // The asset name of the row with this id, or none.
    static std::optional<std::string> AssetNameOf(int id);
    // The id of the first row with this asset name, or -1 when the table has none.
    static int IdOf(const std::string& assetName);
    static int RowCount();
    // "Assets/GameMain/Scenes/Level/<name>.scene", the scene of a level (and of "LevelBase").
    static std::string ScenePath(const std::string& assetName);

private:
    int _id = 0;
    std::string _assetName;
};

}  // namespace KivGF
