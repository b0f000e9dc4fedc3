/*
 * Clears a record through its own property walk, so a record type needs no clearing code.
 */
#include "report/NewReportJsonPropertiesBase.h"

namespace RavSDK::NewReport::JsonProperties {

namespace {

class Clearer final : public PropertyVisitor {
public:
    void operator()(std::string_view, int& value) override { value = 0; }
    void operator()(std::string_view name, ReportText& value) override {
        // The game name survives clearing, so it may be set before or after.
        if (name != "game_name") value = std::string();
    }
};

}  // namespace

void NewReportJsonPropertiesBase::ClearProperties() {
    Clearer clearer;
    ForEachProperty(clearer);
}

}  // namespace RavSDK::NewReport::JsonProperties
