/*
 * Opens and finds forms by their table id, runs timed transitions and puts loaded textures on
 * images. Opening and finding both turn the id into an asset name through the form's table row,
 * and that name is what the form service is asked for. The two transitions share one template,
 * Smooth, and differ only in how they read and write their value. For sprites, the image and the
 * callback travel with the request as user data and come back to LoadSuccess, so the static
 * functions keep no state between calls.
 */
#include "ui/UIExtension.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/UIGroup.h"
#include "ui/DRUIForm.h"

namespace KivGF {

namespace {

// Also null when the table itself is missing, so callers treat that case like an unknown id.
const DRUIForm* Row(int id) {
    auto* table = Framework::GameEntry::DataTable().GetDataTable<DRUIForm>("UIForm");
    return table ? table->GetDataRow(id) : nullptr;
}

// One value moved linearly to `target`: read once at the first step, written every step until exactly the
// target. `!(duration > 0)` also catches a NaN duration, which would otherwise never end.
template <class T, class Get, class Set>
Engine::Routine Smooth(Engine::Ref<T> ref, float target, float duration, Get get, Set set) {
    T* object = ref.Get();
    if (!object) co_return;
    const float from = get(*object);
    float elapsed = 0;
    while (true) {
        // Fetched anew at each step, because the object may be destroyed while the routine waits
        // for the end of the frame.
        object = ref.Get();
        if (!object) co_return;
        // The target is written as given rather than computed, so no rounding is left in the final
        // value.
        if (!(duration > 0) || elapsed >= duration) {
            set(*object, target);
            co_return;
        }
        // The frame's time is added before the write, so the first step already moves: from 0 to 1
        // over 0.5 s, a frame of 0.1 s writes 0.2 at once. When the sum passes the duration, the
        // clamp holds the value at the target and the next step ends the routine.
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        set(*object, from + (target - from) * t);
        co_await Engine::WaitForEndOfFrame{};
    }
}

// PNG and JPEG are the texture files the renderer reads.
bool IsTexture(std::string_view bytes) {
    // Neither signature contains a zero byte, so a view built from the plain literal has its full
    // length: 8 bytes for PNG, 3 for JPEG. Content shorter than its signature simply does not
    // match.
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view kJpeg = "\xff\xd8\xff";
    return bytes.starts_with(kPng) || bytes.starts_with(kJpeg);
}

// The data is shared because it has to live until the load answers, long after the LoadSprite call
// that made it has returned.
void RequestSprite(const std::string& path, std::shared_ptr<ImageLoadSpriteData> data) {
    Framework::LoadAssetCallbacks callbacks;
    callbacks.LoadAssetSuccessCallback = &UIExtension::LoadSuccess;
    callbacks.LoadAssetFailureCallback = &UIExtension::LoadFail;
    Framework::GameEntry::Resource().LoadAsset(path, UIExtension::kSpritePriority, std::move(callbacks),
                                               std::move(data));
}

}  // namespace

// ===================================================================================================
// [SECTION] forms
// ===================================================================================================

std::optional<int> UIExtension::OpenUIForm(Framework::UIFormService& ui, UIFormId id,
                                           Framework::UserDataPtr userData) {
    // The cast selects the int overload; with the enum passed on, this function would call itself
    // without end.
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
    // A form still loading counts as present, or two quick calls would both open it. This refusal
    // is silent, unlike the missing row above, since asking again for an open form is an ordinary
    // case.
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset))) return std::nullopt;
    return ui.OpenUIForm(asset, row->UIGroupName, kUIFormPriority, row->PauseCoveredUIForm,
                         std::move(userData));
}

bool UIExtension::HasUIForm(Framework::UIFormService& ui, UIFormId id, const std::string& uiGroupName) {
    // An unknown id or group ends up as null in GetUIForm and so reads as false here.
    return GetUIForm(ui, id, uiGroupName) != nullptr;
}

Framework::UIFormLogic* UIExtension::GetUIForm(Framework::UIFormService& ui, UIFormId id,
                                               const std::string& uiGroupName) {
    const DRUIForm* row = Row(static_cast<int>(id));
    if (!row) return nullptr;
    const std::string asset = Framework::AssetUtility::GetUIFormAsset(row->AssetName);
    // The service searches by asset name alone here, while a named group limits the search to
    // itself.
    if (uiGroupName.empty()) return ui.GetUIForm(asset);
    Framework::UIGroup* group = ui.GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

void UIExtension::CloseUIForm(Framework::UIFormService& ui, Framework::UIFormLogic& uiForm) {
    ui.CloseUIForm(uiForm);
}

// ===================================================================================================
// [SECTION] transitions
// ===================================================================================================

Engine::Routine UIExtension::FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                         float duration) {
    // Smooth takes its arguments by value, so the routine itself holds the handle and both lambdas
    // after this function has returned. The lambdas capture nothing that could go out of scope.
    return Smooth(
        std::move(canvasGroup), alpha, duration, [](Engine::CanvasGroup& g) { return g.alpha(); },
        [](Engine::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Engine::Routine UIExtension::SmoothValue(Engine::Ref<Engine::Slider> slider, float value, float duration) {
    // Each step goes through SetValue, so whatever the slider does on a set value happens at every
    // step, not just at the end.
    return Smooth(
        std::move(slider), value, duration, [](Engine::Slider& s) { return s.value(); },
        [](Engine::Slider& s, float v) { s.SetValue(v); });
}

// ===================================================================================================
// [SECTION] sprites
// ===================================================================================================

void UIExtension::LoadSprite(Engine::Image* image, const std::string& atlasPath,
                             const std::string& spriteName, ImageLoadSpriteCallback callback) {
    auto data = std::make_shared<ImageLoadSpriteData>();
    data->LoadSpriteCallback = std::move(callback);
    data->Image = image;
    data->IsAltas = true;
    data->SpriteName = spriteName;
    RequestSprite(atlasPath, std::move(data));
}

void UIExtension::LoadSprite(Engine::Image* image, const std::string& texturePath,
                             ImageLoadSpriteCallback callback) {
    auto data = std::make_shared<ImageLoadSpriteData>();
    data->LoadSpriteCallback = std::move(callback);
    data->Image = image;
    RequestSprite(texturePath, std::move(data));
}

void UIExtension::LoadSuccess(const std::string& assetName,
                              const std::shared_ptr<const Framework::Asset>& asset, float,
                              const Framework::UserDataPtr& userData) {
    auto data = Framework::UserDataAs<ImageLoadSpriteData>(userData);
    // Missing user data and a destroyed image both give null here and end the call without a
    // warning.
    Engine::Image* image = data ? data->Image.Get() : nullptr;
    if (!image) return;  // the image went while its sprite was loading
    // Judged by the leading bytes, not by the file name, so other content under a texture's name
    // is refused. The caller's callback is not called in that case.
    if (!asset || !IsTexture(asset->Bytes)) {
        Engine::Log::Warning("Asset '{0}' is not a texture; the image keeps its sprite.", assetName);
        return;
    }
    // The image is given the asset's name, not its bytes. It is set before the callback runs, so
    // the callback already finds the new sprite in place.
    image->sprite = assetName;
    if (data->LoadSpriteCallback) data->LoadSpriteCallback(*image, image->sprite);
}

// Failure is only logged: the callback given to LoadSprite is not called, so a caller must not
// wait for it as a sign that the load has ended.
void UIExtension::LoadFail(const std::string&, Framework::LoadResourceStatus, const std::string& errorMessage,
                           const Framework::UserDataPtr&) {
    Engine::Log::Warning(errorMessage);
}

}  // namespace KivGF
