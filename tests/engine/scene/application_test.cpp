/*
 * Checks that Application::instance() follows the application constructed last: deleting the one
 * it replaced leaves the pointer alone, and deleting the current one sets it back to null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "eng/application.h"

namespace eng {
namespace {

struct TestApp : Application {
    bool onLaunched() override { return true; }
};

TEST(Application, ReplacementKeepsTheNewRegistrationWhenTheOldOneIsDeleted) {
    auto first = std::make_unique<TestApp>();
    EXPECT_EQ(Application::instance(), first.get());
    auto second = std::make_unique<TestApp>();
    first.reset();
    EXPECT_EQ(Application::instance(), second.get());
    second.reset();
    EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace
}  // namespace eng
