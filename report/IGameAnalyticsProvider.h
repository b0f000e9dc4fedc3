#pragma once
namespace KivGF {

// An analytics service the adapter reports to. It subscribes itself to the adapter's events.
class IGameAnalyticsProvider {
public:
    virtual ~IGameAnalyticsProvider() = default;
    virtual void Initialize(bool consent) = 0;
};

}  // namespace KivGF
