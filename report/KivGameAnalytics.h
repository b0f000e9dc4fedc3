#pragma once
// The game's one entry point for analytics. Game code raises level start, fail, success and design
// events here; each goes at once to the subscribers of the event with the same number of level parts,
// which are the registered providers. The providers are set up before the adapter's first frame, so a
// report that creates the adapter reaches no one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "platform/engine/object/Delegate.h"
#include "report/IGameAnalyticsProvider.h"

namespace KivGF {

class KivGameAnalytics : public SceneSingleton<KivGameAnalytics> {
public:
    using LevelHandler1 = Engine::MulticastDelegate<const std::string&, int>;
    using LevelHandler2 = Engine::MulticastDelegate<const std::string&, const std::string&, int>;
    using LevelHandler3 =
        Engine::MulticastDelegate<const std::string&, const std::string&, const std::string&, int>;
    using DesignHandler = Engine::MulticastDelegate<const std::string&, std::optional<float>>;

    std::vector<std::unique_ptr<IGameAnalyticsProvider>> AnalyticsProviders;

    LevelHandler1 On_LevelStart1;
    LevelHandler2 On_LevelStart2;
    LevelHandler3 On_LevelStart3;
    LevelHandler1 On_LevelFail1;
    LevelHandler2 On_LevelFail2;
    LevelHandler3 On_LevelFail3;
    LevelHandler1 On_LevelSuccess1;
    LevelHandler2 On_LevelSuccess2;
    LevelHandler3 On_LevelSuccess3;
    DesignHandler On_OnDesignEvent;

    void LevelStart(const std::string& pro1, int score) { On_LevelStart1(pro1, score); }
    void LevelStart(const std::string& pro1, const std::string& pro2, int score) {
        On_LevelStart2(pro1, pro2, score);
    }
    void LevelStart(const std::string& pro1, const std::string& pro2, const std::string& pro3, int score) {
        On_LevelStart3(pro1, pro2, pro3, score);
    }
    void LevelFail(const std::string& pro1, int score) { On_LevelFail1(pro1, score); }
    void LevelFail(const std::string& pro1, const std::string& pro2, int score) {
        On_LevelFail2(pro1, pro2, score);
    }
    void LevelFail(const std::string& pro1, const std::string& pro2, const std::string& pro3, int score) {
        On_LevelFail3(pro1, pro2, pro3, score);
    }
    void LevelSuccess(const std::string& pro1, int score) { On_LevelSuccess1(pro1, score); }
    void LevelSuccess(const std::string& pro1, const std::string& pro2, int score) {
        On_LevelSuccess2(pro1, pro2, score);
    }
    void LevelSuccess(const std::string& pro1, const std::string& pro2, const std::string& pro3, int score) {
        On_LevelSuccess3(pro1, pro2, pro3, score);
    }
    void DesignEvent(const std::string& name, std::optional<float> value = std::nullopt) {
        On_OnDesignEvent(name, value);
    }

    // Adds the analytics service's provider and initialises every provider in list order.
    void Start() override;
};

}  // namespace KivGF
