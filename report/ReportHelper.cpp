#include "report/ReportHelper.h"

#include <string_view>
#include <vector>

namespace RavSDK {

namespace {

// Collects (name, value text) in property order; a property is "last" by its place in the type, so
// the writer needs the whole list before it can place the commas.
class FlatWriter final : public ConstPropertyVisitor {
public:
    struct Entry {
        std::string_view name;
        std::string text;  // empty: left out
    };

    void operator()(std::string_view name, const int& value) override {
        entries.push_back({name, std::to_string(value)});
    }
    void operator()(std::string_view name, const ReportText& value) override {
        entries.push_back({name, value.value_or(std::string())});
    }

    std::vector<Entry> entries;
};

}  // namespace

std::string ReportHelper::Write(const NewReportJsonProperties* obj) {
    if (obj == nullptr) return "";
    FlatWriter walk;
    obj->ForEachProperty(walk);
    std::string out = "{";
    for (size_t i = 0; i < walk.entries.size(); ++i) {
        const auto& e = walk.entries[i];
        if (e.text.empty()) continue;
        out += '"';
        out += e.name;
        out += "\":\"";
        out += e.text;
        out += '"';
        if (i + 1 < walk.entries.size()) out += ',';
    }
    while (!out.empty() && out.back() == ',') out.pop_back();
    out += '}';
    return out;
}

}  // namespace RavSDK
