#pragma once
// Forms by their UIFormId, through the UI form table and the framework's UI form service.
#include <optional>
#include <string>

#include "platform/framework/UIFormService.h"
#include "ui/UIFormId.h"

namespace KivGF {

class UIExtension {
public:
    static constexpr int kUIFormPriority = 50;

    // The serial id of the form, or none: no table row (logged), or a single-instance form that is
    // already open or loading.
    static std::optional<int> OpenUIForm(Framework::UIFormService& ui, UIFormId id,
                                         Framework::UserDataPtr userData = nullptr);
    static std::optional<int> OpenUIForm(Framework::UIFormService& ui, int id,
                                         Framework::UserDataPtr userData = nullptr);
    static bool HasUIForm(Framework::UIFormService& ui, UIFormId id, const std::string& uiGroupName = "");
    static Framework::UIFormLogic* GetUIForm(Framework::UIFormService& ui, UIFormId id,
                                             const std::string& uiGroupName = "");
    static void CloseUIForm(Framework::UIFormService& ui, Framework::UIFormLogic& uiForm);
};

}  // namespace KivGF
