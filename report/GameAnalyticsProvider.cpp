/*
 * Connects the adapter's level and design events to GameAnalytics. Initialize prepares the
 * components on the adapter's object, starts the service and then subscribes one handler per
 * event. Each level handler passes its arguments on unchanged and adds only the progression
 * status, so the event it is subscribed to decides what is reported.
 */
#include "report/GameAnalyticsProvider.h"

#include "platform/analytics/GameAnalytics.h"
#include "platform/analytics/GameAnalyticsEvents.h"
#include "report/KivGameAnalytics.h"

namespace KivGF {

using Analytics::GameAnalytics;
using Analytics::ProgressionStatus;

namespace {
// Leaves an existing component in place, so an object that already carries one does not get a
// second.
template <class T>
void GetOrAdd(Engine::GameObject& go) {
    if (!go.GetComponent<T>()) go.AddComponent<T>();
}
}  // namespace

// The order matters: both components are on the object before the service is initialised, and the
// handlers are subscribed last, so no event reaches the service through them before that.
void GameAnalyticsProvider::Initialize(bool /*consent: not asked for in this game*/) {
    KivGameAnalytics* adapter = KivGameAnalytics::Instance();
    GetOrAdd<Analytics::GameAnalyticsEvents>(adapter->gameObject());
    GetOrAdd<GameAnalytics>(adapter->gameObject());
    GameAnalytics::Initialize();
    using P = GameAnalyticsProvider;
    // The digit in an event's name is the number of progression strings it carries, and it selects
    // the NewProgressionEvent overload: On_LevelStart2 brings pro1 and pro2 plus the score.
    adapter->On_LevelStart1 += {this, &P::OnLevelStart1};
    adapter->On_LevelStart2 += {this, &P::OnLevelStart2};
    adapter->On_LevelStart3 += {this, &P::OnLevelStart3};
    adapter->On_LevelFail1 += {this, &P::OnLevelFail1};
    adapter->On_LevelFail2 += {this, &P::OnLevelFail2};
    adapter->On_LevelFail3 += {this, &P::OnLevelFail3};
    adapter->On_LevelSuccess1 += {this, &P::OnLevelSuccess1};
    adapter->On_LevelSuccess2 += {this, &P::OnLevelSuccess2};
    adapter->On_LevelSuccess3 += {this, &P::OnLevelSuccess3};
    adapter->On_OnDesignEvent += {this, &P::OnDesignEvent};
}

void GameAnalyticsProvider::OnLevelStart1(const std::string& pro1, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, pro1, score);
}
void GameAnalyticsProvider::OnLevelStart2(const std::string& pro1, const std::string& pro2, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, pro1, pro2, score);
}
void GameAnalyticsProvider::OnLevelStart3(const std::string& pro1, const std::string& pro2,
                                          const std::string& pro3, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, pro1, pro2, pro3, score);
}
// Failures carry the score as well, in the same argument order as starts.
void GameAnalyticsProvider::OnLevelFail1(const std::string& pro1, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, pro1, score);
}
void GameAnalyticsProvider::OnLevelFail2(const std::string& pro1, const std::string& pro2, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, pro1, pro2, score);
}
void GameAnalyticsProvider::OnLevelFail3(const std::string& pro1, const std::string& pro2,
                                         const std::string& pro3, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, pro1, pro2, pro3, score);
}
// What the adapter calls success is reported with the status Complete.
void GameAnalyticsProvider::OnLevelSuccess1(const std::string& pro1, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, pro1, score);
}
void GameAnalyticsProvider::OnLevelSuccess2(const std::string& pro1, const std::string& pro2, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, pro1, pro2, score);
}
void GameAnalyticsProvider::OnLevelSuccess3(const std::string& pro1, const std::string& pro2,
                                            const std::string& pro3, int score) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, pro1, pro2, pro3, score);
}
// An absent value takes the overload without a number, so it stays distinct from 0: an optional
// holding 0 is sent as 0.
void GameAnalyticsProvider::OnDesignEvent(const std::string& name, std::optional<float> value) {
    if (value)
        GameAnalytics::NewDesignEvent(name, *value);
    else
        GameAnalytics::NewDesignEvent(name);
}

}  // namespace KivGF
