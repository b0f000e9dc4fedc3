// Test entry point: quiet logging unless a test captures it.
#include <gtest/gtest.h>

#include "platform/engine/io/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
