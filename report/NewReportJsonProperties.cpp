/*
 * Turns a record into compact JSON by letting a visitor copy each property into one JSON object.
 */
#include "report/NewReportJsonProperties.h"

#include "platform/json/JsonText.h"

namespace RavSDK {

namespace {

class JsonWriter final : public ConstPropertyVisitor {
public:
    void operator()(std::string_view name, const int& value) override { object[std::string(name)] = value; }
    void operator()(std::string_view name, const ReportText& value) override {
        // Indexing creates the member before the test, so a text with no value still leaves its
        // key.
        auto& member = object[std::string(name)];
        if (value) member = *value;  // otherwise it stays null
    }
    Json::Value object = Json::Value::object();
};

}  // namespace

std::string NewReportJsonProperties::ToJsonText() const {
    JsonWriter writer;
    ForEachProperty(writer);
    return Json::Compact(writer.object);
}

}  // namespace RavSDK
