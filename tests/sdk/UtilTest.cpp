// Reading the plug-in's callback texts into maps.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "sdk/Util.h"

namespace {

using namespace RavSDK;

TEST(DataParseTest, OnlyAJsonObjectGivesAMap) {
    Engine::World world;
    const std::optional<std::string> notObjects[] = {
        std::nullopt, "[1,2]", "\"code\"", "0", "", "{\"code\":", "null",
        // Nested past any message: logging the map wrote it back recursively and overflowed the stack.
        "{\"code\":" + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const auto& text : notObjects) {
        SCOPED_TRACE(text.value_or("<absent>").substr(0, 40));
        EXPECT_FALSE(Util::DataParse(text).has_value());
    }
    Engine::LogCapture log;
    auto map = Util::DataParse(R"({"code":0,"msg":"ok"})");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ((*map)["code"], 0);
    EXPECT_EQ((*map)["msg"], "ok");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{R"(get callback data: {"code":0,"msg":"ok"})",
                                                        R"(解析的dic为:{"code":0,"msg":"ok"})"}));
}

}  // namespace
