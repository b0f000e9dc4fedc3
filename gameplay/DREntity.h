#pragma once
// A row of the entity table "Entity": a type id and the name of its object template.
//   text: <empty>  Id  <comment>  AssetName
#include <string>

#include "platform/framework/DataRowBase.h"

namespace KivGF {

class DREntity : public Framework::DataRowBase {
public:
    int Id() const override { return _id; }
    std::string AssetName;
    bool ParseDataRow(std::string_view dataRowString) override;
    bool ParseDataRow(std::span<const uint8_t> dataRowBytes) override;

private:
    int _id = 0;
};

}  // namespace KivGF
