/*
 * Turns asset content into tables of rows and keeps them by row class and table name. A load
 * settles on a row type descriptor, hands a parse callback to the asset reader, and the callback
 * picks the text or the binary parser by the asset's suffix. Both parsers fill a fresh table that
 * nobody else can see and return null with the error text set at the first bad row, so only a
 * complete table reaches Keep. The row class registry is one static map shared by the whole
 * process, while _tables belongs to one service.
 */
#include "platform/framework/DataTableService.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/framework/DataAssetReader.h"
#include "platform/framework/GameEntry.h"
#include "platform/json/JsonText.h"

namespace Framework {

namespace {
// The map is a function-local static, built on the first call, so a registration made from a
// static initializer in another source file finds it constructed whatever the initialization
// order.
std::map<std::string, DataRowType>& Registry() {
    static std::map<std::string, DataRowType> types;
    return types;
}

// A row's text for an error line: enough to find it, not the whole of a long row, and no raw bytes of
// a broken file on the terminal.
std::string Excerpt(std::string_view row) {
    return Json::Printable(row, 80);
}
}  // namespace

// ===================================================================================================
// [SECTION] row classes
// ===================================================================================================

bool DataTableService::Register(DataRowType type) {
    auto& types = Registry();
    // The name is copied out first, because the descriptor is moved into the map by the same call
    // that needs its name as the key.
    const std::string name = type.name;
    // The first registration of a name wins; a second one changes nothing and gets false.
    if (types.contains(name)) return false;
    types.emplace(name, std::move(type));
    return true;
}

// The pointer leads into a map node, which stays in place while more classes are registered, and
// no code erases entries, so it can be held.
const DataRowType* DataTableService::FindDataRowType(const std::string& typeName) {
    auto& types = Registry();
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : &it->second;
}

// ===================================================================================================
// [SECTION] loading
// ===================================================================================================

void DataTableService::LoadDataTable(const std::string& rowTypeName, const std::string& name,
                                     const std::string& assetName, int priority, UserDataPtr userData) {
    const DataRowType* type = FindDataRowType(rowTypeName);
    if (!type) {
        Fail(assetName, Engine::Text::Format("Can not get data row type with class name '{0}'.", rowTypeName),
             userData);
        return;
    }
    Load(*type, name, assetName, priority, std::move(userData));
}

void DataTableService::Load(const DataRowType& type, const std::string& name, const std::string& assetName,
                            int priority, UserDataPtr userData) {
    DataAssetReader<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs>::Read(
        this, "data table", assetName, priority, std::move(userData),
        [this, type, name](const std::string& asset, std::string_view bytes, std::string& error) {
            // The suffix test is case sensitive: "level.bytes" goes to the binary parser, while
            // "level.BYTES" and "level.txt" go to the text parser.
            auto table = asset.ends_with(".bytes") ? ParseBytes(type, name, bytes, asset, error)
                                                   : ParseText(type, name, bytes, asset, error);
            if (!table) return false;
            Keep(std::move(table));
            return true;
        });
}

void DataTableService::Fail(const std::string& assetName, const std::string& error,
                            const UserDataPtr& userData) {
    DataAssetReader<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs>::Fail(
        this, "data table", assetName, error, userData);
}

void DataTableService::Keep(std::unique_ptr<DataTableBase> table) {
    // The key is read from the table before the move, after which the pointer is null.
    auto key = std::make_pair(table->RowType(), table->Name());
    // Assigning over an existing key destroys the earlier table, so pointers that GetDataTable
    // gave for it must be fetched again.
    _tables[key] = std::move(table);
}

std::unique_ptr<DataTableBase> DataTableService::ParseText(const DataRowType& type, const std::string& name,
                                                           std::string_view text, const std::string& fileName,
                                                           std::string& error) {
    auto table = type.makeTable(name);
    // When there are no rows the loop does not run, and the empty table returned still counts as
    // success.
    for (const auto& row : TextTable::Rows(text)) {
        auto parsed = type.makeRow();
        if (!parsed->ParseDataRow(row.text)) {
            error = Engine::Text::Format("{0}:{1}: the data row does not parse: '{2}'", fileName, row.line,
                                         Excerpt(row.text));
            return nullptr;
        }
        // The id is taken before the row is moved into the table, because the duplicate message
        // below needs it.
        const int id = parsed->Id();
        if (!table->AddDataRow(std::move(parsed))) {
            error = Engine::Text::Format("{0}:{1}: data row id '{2}' is already in the table.", fileName,
                                         row.line, id);
            return nullptr;
        }
    }
    return table;
}

std::unique_ptr<DataTableBase> DataTableService::ParseBytes(const DataRowType& type, const std::string& name,
                                                            std::string_view bytes,
                                                            const std::string& fileName, std::string& error) {
    auto table = type.makeTable(name);
    // The span borrows the caller's buffer without copying, so it is valid only as long as that
    // buffer.
    const std::span<const uint8_t> all(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    BinaryReader reader(all);
    // Rows are counted from 1 for the messages. Empty input ends the loop at once and gives an
    // empty table.
    for (int row = 1; !reader.AtEnd(); ++row) {
        // Taken before the length prefix is read, so an error points at the start of the record.
        // With a one-byte prefix of 5 at byte 0, the row's bytes are 1 to 5 and the next record is
        // reported at byte 6.
        const size_t offset = reader.Position();
        int32_t length = 0;
        // The sign is tested before the cast to size_t. Remaining is asked after the prefix has
        // been consumed, so it is compared with the row's bytes alone: with 10 bytes left, a
        // length of 10 passes and 11 is malformed.
        if (!reader.Read7BitEncodedInt32(length) || length < 0 ||
            static_cast<size_t>(length) > reader.Remaining()) {
            error = Engine::Text::Format("{0}: row {1} at byte {2}: the row length is malformed.", fileName,
                                         row, static_cast<int64_t>(offset));
            return nullptr;
        }
        auto parsed = type.makeRow();
        // The row class gets exactly its own bytes and cannot run on into the next record. Taking
        // the subspan does not move the reader.
        if (!parsed->ParseDataRow(all.subspan(reader.Position(), static_cast<size_t>(length)))) {
            error = Engine::Text::Format("{0}: row {1} at byte {2}: the data row does not parse.", fileName,
                                         row, static_cast<int64_t>(offset));
            return nullptr;
        }
        // The reader advances by the recorded length, not by what the row class consumed, so a row
        // that leaves trailing bytes unread does not shift the records after it.
        reader.Skip(static_cast<size_t>(length));
        const int id = parsed->Id();
        if (!table->AddDataRow(std::move(parsed))) {
            error = Engine::Text::Format("{0}: row {1}: data row id '{2}' is already in the table.", fileName,
                                         row, id);
            return nullptr;
        }
    }
    return table;
}

// ===================================================================================================
// [SECTION] tables
// ===================================================================================================

DataTableBase* DataTableService::GetDataTable(std::type_index rowType, const std::string& name) const {
    auto it = _tables.find({rowType, name});
    // The service keeps ownership; the pointer is good until the table is replaced or destroyed.
    return it == _tables.end() ? nullptr : it->second.get();
}

std::vector<DataTableBase*> DataTableService::GetAllDataTables() const {
    std::vector<DataTableBase*> out;
    // The order is that of the map key, row type first and then name, not the order of loading.
    for (auto& [key, table] : _tables) out.push_back(table.get());
    return out;
}

}  // namespace Framework
