#include "ui/UIExtension.h"

#include "platform/engine/io/Log.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/UIGroup.h"
#include "ui/DRUIForm.h"

namespace KivGF {

namespace {
const DRUIForm* Row(int id) {
    auto* table = Framework::GameEntry::DataTable().GetDataTable<DRUIForm>("UIForm");
    return table ? table->GetDataRow(id) : nullptr;
}
}  // namespace

std::optional<int> UIExtension::OpenUIForm(Framework::UIFormService& ui, UIFormId id,
                                           Framework::UserDataPtr userData) {
    return OpenUIForm(ui, static_cast<int>(id), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIFormService& ui, int id,
                                           Framework::UserDataPtr userData) {
    const DRUIForm* row = Row(id);
    if (!row) {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", id);
        return std::nullopt;
    }
    const std::string asset = Framework::AssetUtility::GetUIFormAsset(row->AssetName);
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset))) return std::nullopt;
    return ui.OpenUIForm(asset, row->UIGroupName, kUIFormPriority, row->PauseCoveredUIForm,
                         std::move(userData));
}

bool UIExtension::HasUIForm(Framework::UIFormService& ui, UIFormId id, const std::string& uiGroupName) {
    return GetUIForm(ui, id, uiGroupName) != nullptr;
}

Framework::UIFormLogic* UIExtension::GetUIForm(Framework::UIFormService& ui, UIFormId id,
                                               const std::string& uiGroupName) {
    const DRUIForm* row = Row(static_cast<int>(id));
    if (!row) return nullptr;
    const std::string asset = Framework::AssetUtility::GetUIFormAsset(row->AssetName);
    if (uiGroupName.empty()) return ui.GetUIForm(asset);
    Framework::UIGroup* group = ui.GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

void UIExtension::CloseUIForm(Framework::UIFormService& ui, Framework::UIFormLogic& uiForm) {
    ui.CloseUIForm(uiForm);
}

}  // namespace KivGF
