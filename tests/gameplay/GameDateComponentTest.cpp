// The login date: seconds from the local 1970 start, held through a float, and the same-day question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "gameplay/GameDateComponent.h"
#include "platform/engine/World.h"
#include "platform/framework/GameEntry.h"

namespace {

using Engine::LocalClock;
using KivGF::GameDateComponent;

// Runs the test in a time zone eight hours ahead of UTC, so the 1970 start is 08:00 local.
class LoginDate : public ::testing::Test {
protected:
    Engine::World world;
    Engine::LocalTime now = LocalClock::At(2024, 1, 1, 8, 1, 40);  // 1704067300 s after the start
    std::string oldZone;
    bool hadZone = false;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            hadZone = true;
            oldZone = tz;
        }
        setenv("TZ", "CST-8", 1);
        tzset();
        LocalClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    GameDateComponent& Date() { return Framework::GameEntry::GetComponent<GameDateComponent>(); }
    int Stored() {
        return Framework::GameEntry::Setting().GetInt(GameDateComponent::SettingKey_LoginTime, -1);
    }
};

TEST_F(LoginDate, StoredSecondsHaveTheFloatsPrecision) {
    EXPECT_EQ(GameDateComponent::ConvertToDateTime(0), LocalClock::At(1970, 1, 1, 8));
    Date().LocalLogin();
    EXPECT_EQ(Stored(), 1704067328) << "1704067300 to the nearest float, a multiple of 128";
    EXPECT_EQ(Date().GetLastLginDate(), LocalClock::At(2024, 1, 1, 8, 2, 8));
    EXPECT_EQ(Date().cachedLastLoginTime, LocalClock::At(1970, 1, 1, 8)) << "nothing was stored before";
}

TEST_F(LoginDate, SameDayComparesTheLocalDateOfTheLastLogin) {
    Date().LocalLogin();
    now = LocalClock::At(2024, 1, 1, 23, 50);
    Date().LocalLogin();
    EXPECT_TRUE(Date().IsSameDay());
    now = LocalClock::At(2024, 1, 2, 0, 5);
    Date().LocalLogin();
    EXPECT_FALSE(Date().IsSameDay()) << "the last login was yesterday";
}

}  // namespace
