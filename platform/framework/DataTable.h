#pragma once
// A loaded data table: its rows in the order of the file, looked up by id. DataTableBase is the form
// the service keeps; DataTable<T> is the same table seen with its row class.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/framework/DataRowBase.h"

namespace Framework {

class DataTableBase {
public:
    DataTableBase(std::string name, std::type_index rowType) : _name(std::move(name)), _rowType(rowType) {}
    virtual ~DataTableBase() = default;

    const std::string& Name() const { return _name; }
    std::type_index RowType() const { return _rowType; }
    int Count() const { return static_cast<int>(_rows.size()); }
    bool HasDataRow(int id) const { return _index.contains(id); }
    const DataRowBase* GetDataRowBase(int id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : _rows[it->second].get();
    }
    const DataRowBase* RowAt(int index) const { return _rows[static_cast<size_t>(index)].get(); }

    // Appends a parsed row; false when its id is taken.
    bool AddDataRow(std::unique_ptr<DataRowBase> row) {
        if (!_index.emplace(row->Id(), _rows.size()).second) return false;
        _rows.push_back(std::move(row));
        return true;
    }

private:
    std::string _name;
    std::type_index _rowType;
    std::vector<std::unique_ptr<DataRowBase>> _rows;
    std::unordered_map<int, size_t> _index;
};

template <class T>
class DataTable : public DataTableBase {
public:
    using DataTableBase::DataTableBase;

    const T* GetDataRow(int id) const { return static_cast<const T*>(GetDataRowBase(id)); }
    // The first row, in file order, for which `condition` holds.
    const T* GetDataRow(const std::function<bool(const T&)>& condition) const {
        for (int i = 0; i < Count(); ++i)
            if (condition(Row(i))) return &Row(i);
        return nullptr;
    }
    std::vector<const T*> GetDataRows(const std::function<bool(const T&)>& condition) const {
        std::vector<const T*> out;
        for (int i = 0; i < Count(); ++i)
            if (condition(Row(i))) out.push_back(&Row(i));
        return out;
    }
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> out;
        for (int i = 0; i < Count(); ++i) out.push_back(&Row(i));
        return out;
    }
    const T* MinIdDataRow() const {
        return Extreme([](int a, int b) { return a < b; });
    }
    const T* MaxIdDataRow() const {
        return Extreme([](int a, int b) { return a > b; });
    }

private:
    const T& Row(int i) const { return static_cast<const T&>(*RowAt(i)); }
    template <class Better>
    const T* Extreme(Better better) const {
        const T* best = nullptr;
        for (int i = 0; i < Count(); ++i)
            if (!best || better(Row(i).Id(), best->Id())) best = &Row(i);
        return best;
    }
};

}  // namespace Framework
