#pragma once
// The game's side of the UI: forms by their UIFormId (through the UI form table and the framework's UI
// form service), localized texts, two timed transitions, and sprites loaded from texture assets.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/object/Object.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ResourceService.h"
#include "platform/framework/UIFormService.h"
#include "ui/ImageLoadSpriteData.h"
#include "ui/UIFormId.h"

namespace KivGF {

class UIExtension {
public:
    static constexpr int kUIFormPriority = 50;
    static constexpr int kSpritePriority = 50;

    // --- forms ---
    // The serial id of the form, or none: no table row (logged), or a single-instance form that is
    // already open or loading.
    static std::optional<int> OpenUIForm(Framework::UIFormService& ui, UIFormId id,
                                         Framework::UserDataPtr userData = nullptr);
    static std::optional<int> OpenUIForm(Framework::UIFormService& ui, int id,
                                         Framework::UserDataPtr userData = nullptr);
    // An empty group name looks in every group; an unknown group has no form.
    static bool HasUIForm(Framework::UIFormService& ui, UIFormId id, const std::string& uiGroupName = "");
    static Framework::UIFormLogic* GetUIForm(Framework::UIFormService& ui, UIFormId id,
                                             const std::string& uiGroupName = "");
    static void CloseUIForm(Framework::UIFormService& ui, Framework::UIFormLogic& uiForm);

    // --- texts ---
    // The dictionary's text for the key, filled with the arguments when there are any; a key the
    // dictionary lacks is shown as it is, never formatted.
    template <class... A>
    static void SetLocalText(Engine::UIText* text, std::string_view key, const A&... args) {
        if (!text) return;
        const Framework::LocalizationService& dictionary = Framework::GameEntry::Localization();
        if (!dictionary.HasRawString(key)) {
            text->text = std::string(key);
            return;
        }
        if constexpr (sizeof...(A) == 0)
            text->text = dictionary.GetRawString(key);
        else
            text->text = dictionary.GetString(key, args...);
    }

    // --- transitions (routines for the caller to start) ---
    // Linear from the value at the first step to the target over `duration` seconds of scaled time: the
    // first step in the frame the routine starts, then one at the end of every frame, exactly the target
    // at the end. A duration of 0 (or less) sets the target in the first step. A group or slider destroyed
    // meanwhile ends the routine.
    static Engine::Routine FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                       float duration);
    static Engine::Routine SmoothValue(Engine::Ref<Engine::Slider> slider, float value, float duration);

    // --- sprites ---
    // Loads the texture asset and shows it whole on the image, then calls back; a failed load is logged
    // as a warning and leaves the image as it was.
    static void LoadSprite(Engine::Image* image, const std::string& atlasPath, const std::string& spriteName,
                           ImageLoadSpriteCallback callback = nullptr);
    static void LoadSprite(Engine::Image* image, const std::string& texturePath,
                           ImageLoadSpriteCallback callback = nullptr);
    static void LoadSuccess(const std::string& assetName,
                            const std::shared_ptr<const Framework::Asset>& asset, float duration,
                            const Framework::UserDataPtr& userData);
    static void LoadFail(const std::string& assetName, Framework::LoadResourceStatus status,
                         const std::string& errorMessage, const Framework::UserDataPtr& userData);
};

}  // namespace KivGF
