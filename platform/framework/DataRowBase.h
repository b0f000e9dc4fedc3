#pragma once
// The base of a data-table row class (DRLevel, DRUIForm...). A row parses itself from one row of the
// table's text form (columns separated by tabs; SplitDataRow trims the double quotes around each) or
// from the bytes of one row of its binary form (BinaryReader). Each row has an integer id, unique in
// its table.
//
//   bool DRLevel::ParseDataRow(std::string_view row) {
//       auto c = SplitDataRow(row);          // c[0] is the leading empty column, c[2] a comment
//       return c.size() >= 4 && TextTable::ParseInt(c[1], m_Id) && (AssetName = c[3], true);
//   }
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/BinaryReader.h"
#include "platform/framework/TextTable.h"

namespace Framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    // False when the row does not parse.
    virtual bool ParseDataRow(std::string_view dataRowString) = 0;
    // False when the row does not parse; a row class without a binary form keeps this.
    virtual bool ParseDataRow(std::span<const uint8_t> /*dataRowBytes*/) { return false; }

    static std::vector<std::string> SplitDataRow(std::string_view dataRowString) {
        return TextTable::SplitColumns(dataRowString, true);
    }
};

}  // namespace Framework
