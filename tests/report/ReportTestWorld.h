#pragma once
// A headless world with the SDK scene object and the timer service on an injected clock, for the report
// manager's tests. Time moves in whole-second frames, so loop-timer steps and level durations come out
// exact; the events are read back from the publisher SDK stand-in's journal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/timer/TimeModule.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/LocalClock.h"
#include "platform/json/JsonText.h"
#include "report/ReportManager.h"
#include "sdk/RavSDKManager.h"

namespace RavSDK {

class ReportTestWorld : public ::testing::Test {
protected:
    static Engine::WorldOptions Options() {
        Engine::WorldOptions o;
        o.maximumDeltaTime = 1000;  // a whole-second frame counts in full as scaled time too
        return o;
    }

    Engine::World world{Options()};
    Engine::LocalTime clock = Engine::LocalClock::At(2024, 1, 1, 12);
    Engine::LogCapture log;
    ReportManager* reports = nullptr;

    void SetUp() override {
        Engine::LocalClock::SetSource([this] { return clock; });
        RavSDKManager::InitSDK();
        reports = ReportManager::TryInstance();
        ASSERT_NE(reports, nullptr);
        TimeModule::Instance();
    }

    // `count` frames of one second each; the wall clock moves with them.
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) {
            clock += std::chrono::seconds(1);
            world.Frame(1.0);
        }
    }

    void LoseFocus() {
        world.SetFocus(false);
        world.SetFocus(true);
    }

    static std::vector<Json::Value> Journal() {
        std::vector<Json::Value> out;
        for (const std::string& line : Bridge::RavSDKPlugDesktop::Current().events().lines())
            out.push_back(Json::Parse(line));
        return out;
    }
    // The count of journal lines so far; what follows a mark is read with Since.
    static size_t Mark() { return Bridge::RavSDKPlugDesktop::Current().events().lines().size(); }

    // Every call in order, each as one text: "onEvent(key,label,count)", "onDuration(key,label,ms)",
    // "onNewEvent(key)", "onNewEventOnlyOnce(key)".
    static std::vector<std::string> Calls(size_t since = 0) {
        std::vector<std::string> out;
        const auto journal = Journal();
        for (size_t i = since; i < journal.size(); ++i) {
            const Json::Value& line = journal[i];
            const std::string method = line["method"];
            if (line.contains("eventId")) {
                out.push_back(method + "(" + line["eventId"].get<std::string>() + ")");
                continue;
            }
            const int number = line.contains("time") ? line["time"].get<int>() : line["count"].get<int>();
            out.push_back(method + "(" + line["event_id"].get<std::string>() + "," +
                          line["label"].get<std::string>() + "," + std::to_string(number) + ")");
        }
        return out;
    }
    // The old-event calls only, in the same form.
    static std::vector<std::string> OldCalls(size_t since = 0) {
        std::vector<std::string> out;
        for (std::string& call : Calls(since))
            if (!call.starts_with("onNewEvent")) out.push_back(std::move(call));
        return out;
    }
    // The JSON objects of the new events of this key, in order.
    static std::vector<Json::Value> NewEvents(const std::string& key, size_t since = 0) {
        std::vector<Json::Value> out;
        const auto journal = Journal();
        for (size_t i = since; i < journal.size(); ++i)
            if (journal[i].value("eventId", "") == key) out.push_back(journal[i]["properties"]);
        return out;
    }
    static std::vector<int> Durations(const std::string& key, size_t since = 0) {
        std::vector<int> out;
        for (const Json::Value& properties : NewEvents(key, since)) out.push_back(properties["_duration"]);
        return out;
    }
    static size_t NewEventCount(size_t since = 0) {
        size_t n = 0;
        for (const std::string& call : Calls(since)) n += call.starts_with("onNewEvent") ? 1 : 0;
        return n;
    }
    int Errors() const {
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.level == Engine::LogLevel::Error ? 1 : 0;
        return n;
    }
};

}  // namespace RavSDK
