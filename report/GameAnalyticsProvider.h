#pragma once
// The provider that forwards the adapter's events to the analytics service. It keeps no state of its
// own: Initialize puts the service's components on the adapter's object, initialises the service and
// subscribes the handlers.
#include <optional>
#include <string>

#include "report/IGameAnalyticsProvider.h"

namespace KivGF {

class GameAnalyticsProvider : public IGameAnalyticsProvider {
public:
    void Initialize(bool consent) override;

    void OnLevelStart1(const std::string& pro1, int score);
    void OnLevelStart2(const std::string& pro1, const std::string& pro2, int score);
    void OnLevelStart3(const std::string& pro1, const std::string& pro2, const std::string& pro3, int score);
    void OnLevelFail1(const std::string& pro1, int score);
    void OnLevelFail2(const std::string& pro1, const std::string& pro2, int score);
    void OnLevelFail3(const std::string& pro1, const std::string& pro2, const std::string& pro3, int score);
    void OnLevelSuccess1(const std::string& pro1, int score);
    void OnLevelSuccess2(const std::string& pro1, const std::string& pro2, int score);
    void OnLevelSuccess3(const std::string& pro1, const std::string& pro2, const std::string& pro3,
                         int score);
    void OnDesignEvent(const std::string& name, std::optional<float> value);
};

}  // namespace KivGF
