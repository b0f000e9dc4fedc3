#pragma once
// A row of the UI form table "UIForm".
//   text: <empty>  Id  <comment>  AssetName  UIGroupName  AllowMultiInstance  PauseCoveredUIForm
#include <string>

#include "platform/framework/DataRowBase.h"

namespace KivGF {

class DRUIForm : public Framework::DataRowBase {
public:
    int Id() const override { return _id; }
    std::string AssetName;
    std::string UIGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;

    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

private:
    int _id = 0;
};

}  // namespace KivGF
