#pragma once
// The data tables of the app. A table is a list of rows of one row class (DataRowBase), kept under its
// row class and a name ("" for the usual one table per class). Tables are read from assets through the
// resource service, asynchronously:
//   text form (".txt"): the rows of TextTable, each handed to the row class's ParseDataRow(text);
//   binary form (".bytes"): one record per row, the row's byte length in the 7-bit encoding followed
//   by the row's bytes, each handed to ParseDataRow(bytes).
// A load makes the table, replacing one of the same class and name, only when every row parses and no
// id repeats, then raises LoadDataTableSuccessEventArgs; otherwise it raises
// LoadDataTableFailureEventArgs whose message names the file and the line (the row number in the
// binary form) and changes nothing.
//
// Row classes can be registered under a name, so that a table can be loaded by the row class's name:
//   static const bool kRegistered = DataTableService::RegisterDataRowType<DRLevel>("KivGF.DRLevel");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/TypeName.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

// A row class as the service handles it without knowing it.
struct DataRowType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<DataRowBase>()> makeRow;
    std::function<std::unique_ptr<DataTableBase>(const std::string& tableName)> makeTable;

    template <class T>
    static DataRowType Of(std::string name) {
        static_assert(std::is_base_of_v<DataRowBase, T>);
        return {std::move(name), typeid(T), [] { return std::make_unique<T>(); },
                [](const std::string& tableName) {
                    return std::make_unique<DataTable<T>>(tableName, typeid(T));
                }};
    }
};

class DataTableService : public Engine::WorldService {
public:
    explicit DataTableService(Engine::World&) {}

    // --- row classes by name (a registry of code, not reset between worlds) ---
    template <class T>
    static bool RegisterDataRowType(const std::string& typeName) {
        return Register(DataRowType::Of<T>(typeName));
    }
    static const DataRowType* FindDataRowType(const std::string& typeName);

    // --- loading ---
    template <class T>
    void LoadDataTable(const std::string& name, const std::string& assetName, int priority = 0,
                       UserDataPtr userData = nullptr) {
        Load(DataRowType::Of<T>(TypeName(typeid(T))), name, assetName, priority, std::move(userData));
    }
    // With a registered row class name; an unknown name raises the failure event.
    void LoadDataTable(const std::string& rowTypeName, const std::string& name, const std::string& assetName,
                       int priority = 0, UserDataPtr userData = nullptr);
    // Makes the table at once from text in the text form, or from rows in the binary form when
    // `fileName` ends in ".bytes"; false (and the reason, with `fileName` and the line or row) when a row
    // does not parse, leaving any table of that class and name as it was.
    template <class T>
    bool ParseDataTable(const std::string& name, std::string_view text, std::string& error,
                        const std::string& fileName = "<text>") {
        const auto type = DataRowType::Of<T>(TypeName(typeid(T)));
        auto table = fileName.ends_with(".bytes") ? ParseBytes(type, name, text, fileName, error)
                                                  : ParseText(type, name, text, fileName, error);
        if (!table) return false;
        Keep(std::move(table));
        return true;
    }

    // --- tables ---
    template <class T>
    bool HasDataTable(const std::string& name = "") const {
        return GetDataTable(typeid(T), name) != nullptr;
    }
    template <class T>
    DataTable<T>* GetDataTable(const std::string& name = "") const {
        return static_cast<DataTable<T>*>(GetDataTable(typeid(T), name));
    }
    DataTableBase* GetDataTable(std::type_index rowType, const std::string& name = "") const;
    std::vector<DataTableBase*> GetAllDataTables() const;
    int Count() const { return static_cast<int>(_tables.size()); }
    template <class T>
    bool DestroyDataTable(const std::string& name = "") {
        return _tables.erase({typeid(T), name}) > 0;
    }

private:
    static bool Register(DataRowType type);
    void Load(const DataRowType& type, const std::string& name, const std::string& assetName, int priority,
              UserDataPtr userData);
    void Fail(const std::string& assetName, const std::string& error, const UserDataPtr& userData);
    void Keep(std::unique_ptr<DataTableBase> table);
    static std::unique_ptr<DataTableBase> ParseText(const DataRowType& type, const std::string& name,
                                                    std::string_view text, const std::string& fileName,
                                                    std::string& error);
    static std::unique_ptr<DataTableBase> ParseBytes(const DataRowType& type, const std::string& name,
                                                     std::string_view bytes, const std::string& fileName,
                                                     std::string& error);

    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<DataTableBase>> _tables;
};

}  // namespace Framework
