/*
 * Creates the analytics provider ahead of the initialising loop, so that Initialize(true) reaches
 * it too.
 */
#include "report/KivGameAnalytics.h"

#include "report/GameAnalyticsProvider.h"

namespace KivGF {

void KivGameAnalytics::Start() {
    AnalyticsProviders.push_back(std::make_unique<GameAnalyticsProvider>());
    for (auto& provider : AnalyticsProviders) provider->Initialize(true);
}

}  // namespace KivGF
