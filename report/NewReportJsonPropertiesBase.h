#pragma once
// The base of every new-event record: it holds `game_name` and clears a record by walking the
// properties of its actual type.
#include "report/NewReportJsonProperties.h"

namespace RavSDK::NewReport::JsonProperties {

class NewReportJsonPropertiesBase : public NewReportJsonProperties {
public:
    // Set by the report manager's record cache every time it hands the record out.
    ReportText game_name;

    const ReportText& GetGameName() const override { return game_name; }
    void SetGameName(ReportText name) override { game_name = std::move(name); }
    void ClearProperties() override;
};

}  // namespace RavSDK::NewReport::JsonProperties
