#pragma once
// A world for the upgrade panel, the boost dialog and the countdown buttons: the shipped templates on
// an overlay canvas of the 1080 x 1920 reference screen, a temporary data folder for the progress
// store, upgrade prices from a short fixed cost list, the UI sounds on a recording backend, and videos
// from a stand-in provider that the test closes with the code it wants.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ADHelperBase.h"
#include "ads/AdComponent.h"
#include "base/setting/GameSetting.h"
#include "base/setting/GameSettingSo.h"
#include "framework/FrameworkFixture.h"
#include "gameplay/UserComponent.h"
#include "platform/bridge/DevicePlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"

namespace BoostUiTest {

constexpr double kFrame = 1.0 / 60;

// Rewarded videos that play until the test closes them.
class VideoStandIn : public KivGF::ADHelperBase {
public:
    bool ready = true;
    int requested = 0;
    bool Playing() const { return _playing.has_value(); }
    // Ends the video playing now: 0 watched to the end, anything else closed early.
    void Close(int code) {
        ASSERT_TRUE(_playing) << "no video is playing";
        const KivGF::ADResultCallbacks callbacks = *_playing;
        _playing.reset();
        if (callbacks.OnCloseCallback()) callbacks.OnCloseCallback()(KivGF::ADResult(code, "", -1, ""));
    }

    std::string Alias() const override { return "StandIn"; }
    void Init() override {}
    bool IsVideoReady() override { return ready; }
    bool ShowVideo(const KivGF::OptionalCallbacks& callbacks, const std::string&) override {
        ++requested;
        _playing = callbacks;
        return true;
    }
    void ShowSplash(const KivGF::OptionalCallbacks&, const std::string&) override {}
    void ShowBanner(KivGF::ADPlace, const KivGF::OptionalCallbacks&, const std::string&) override {}
    void HideBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const KivGF::OptionalCallbacks&, const std::string&) override {}
    void SetIntervalOfInterstitial(int) override {}
    void ShowNativeAd(const KivGF::OptionalCallbacks&, KivGF::ADPlace) override {}
    void RemoveNativeAd() override {}

private:
    std::optional<KivGF::ADResultCallbacks> _playing;
};

inline Engine::WorldOptions Options(const std::filesystem::path& dataDir) {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.dataDir = dataDir;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return o;
}

class BoostUi : public ::testing::Test {
protected:
    FrameworkTest::TempDir dir;
    Engine::World world{Options(dir.path())};
    Engine::ScriptedInput* input = nullptr;
    Framework::NullSoundBackend* sound = nullptr;
    VideoStandIn* videos = nullptr;
    Engine::GameObject* canvas = nullptr;

    void SetUp() override {
        using Framework::GameEntry;
        auto scripted = std::make_unique<Engine::ScriptedInput>();
        input = scripted.get();
        world.SetInputBackend(std::move(scripted));

        auto backend = std::make_unique<Framework::NullSoundBackend>();
        sound = backend.get();
        GameEntry::Sound().SetBackend(std::move(backend));
        GameEntry::Sound().AddSoundGroup("UISound");
        std::string table, error;
        ASSERT_TRUE(
            Engine::Assets::ReadText(Framework::AssetUtility::GetDataTableAsset("UISound"), table, error))
            << error;
        ASSERT_TRUE(GameEntry::DataTable().ParseDataTable<Framework::DRUISound>("UISound", table, error))
            << error;

        // Prices 50 and 80 for the first two levels, then 100, 200, ... (times 25 per level played).
        auto tuning = std::make_shared<KivGF::GameSettingSo>();
        tuning->UpgradeFixedCosts = {50, 80};
        Engine::GameObject::Create("GameSetting")->AddComponent<KivGF::GameSetting>()->Setting = {"", tuning};

        auto& dictionary = GameEntry::Localization();
        dictionary.AddRawString("Upgrade_Level", "Lv.{0}");
        dictionary.AddRawString("Upgrade_ButonGold", "{0}");
        dictionary.AddRawString("Upgrade_ButonAd", "Free");
        dictionary.AddRawString("Toast_NoGold", "Not enough gold");
        dictionary.AddRawString("Toast_NoVideo", "No video");
        dictionary.AddRawString("IncreaseDialog_Capacity", "Bottomless");
        dictionary.AddRawString("IncreaseDialog_Scale", "Giant");
        dictionary.AddRawString("IncreaseDialog_FreeBtn", "Claim");
        dictionary.AddRawString("IncreaseDialog_VideoBtn", "Watch");

        auto provider = std::make_unique<VideoStandIn>();
        videos = provider.get();
        KivGF::AdComponent::Instance()->UseHelper(std::move(provider));

        canvas = Engine::GameObject::Create("Canvas");
        auto* c = canvas->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        canvas->AddComponent<Engine::GraphicRaycaster>();
        c->Refresh();
        world.Frame(kFrame);  // the progress store loads its record
    }

    // An instance of a shipped view template on the canvas, awake.
    template <class T>
    T* Place(const char* name) {
        const std::string path = std::string("Assets/GameMain/UI/Views/") + name + ".prefab";
        std::string error;
        Engine::GameObject* go = Engine::InstantiateTemplate(path, nullptr, &error);
        EXPECT_TRUE(go) << error;
        if (!go) return nullptr;
        // On the canvas at the template's anchored position, as an instance inside a form is laid out.
        auto* rect = go->GetComponent<Engine::RectTransform>();
        const glm::vec2 anchored = rect ? rect->anchoredPosition() : glm::vec2(0.f);
        go->transform().SetParent(&canvas->transform(), false);
        if (rect) rect->SetAnchoredPosition(anchored);
        T* view = go->GetComponent<T>();
        EXPECT_TRUE(view) << name << " has no such component";
        world.Frame(kFrame);  // laid out on the canvas
        return view;
    }

    static KivGF::UserComponent& User() { return Framework::GameEntry::GetComponent<KivGF::UserComponent>(); }
    void SetGold(int gold) {
        User().TakeGold(User().GetGold());
        if (gold > 0) User().AddGold(KivGF::Decimal(gold));
    }
    void Seconds(double s, double step = kFrame) {
        for (int i = 0; i < static_cast<int>(s / step + 0.5); ++i) world.Frame(step);
    }
    // The texts of every toast shown so far.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& call : Bridge::DevicePlugDesktop::Current().calls())
            if (call.method == "ShowToast") out.push_back(call.args.at(0).As<std::string>());
        return out;
    }
    // The UI sounds played so far, by file name.
    std::vector<std::string> UISounds() const {
        std::vector<std::string> out;
        for (const auto& r : sound->played())
            if (r.groupName == "UISound") out.push_back(r.assetName.substr(r.assetName.rfind('/') + 1));
        return out;
    }
    // A finger tap on the middle of the element, down in one frame and up in the next.
    void Tap(const Engine::GameObject& element) {
        const auto corners = element.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const glm::vec2 at = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        input->FingerDown(0, at);
        world.Frame(kFrame);
        input->FingerUp(0);
        world.Frame(kFrame);
    }
};

}  // namespace BoostUiTest
