/*
 * Checks the start-up entry against an in-memory registry. Setting writes the program path in
 * double quotes under a fixed value name. Clearing deletes only that value and calls the beep
 * callback on every call: after a delete, when nothing is left, and when writes fail.
 */
#include "settings/run_at_startup.h"

#include <gtest/gtest.h>

#include "support/fake_registry.h"

namespace dv {
namespace {

TEST(RunAtStartupTest, WritesTheQuotedProgramPath) {
  test::FakeRegistry registry;
  ASSERT_TRUE(SetRunAtStartup(registry, "C:\\Program Files\\Dirvane\\Dirvane.exe"));
  EXPECT_EQ(registry.values.at("Dirvane"), "\"C:\\Program Files\\Dirvane\\Dirvane.exe\"");
}

TEST(RunAtStartupTest, ClearDeletesTheValueAndAlwaysBeeps) {
  test::FakeRegistry registry;
  registry.values.emplace("Dirvane", "x");
  registry.values.emplace("Other", "y");
  int beeps = 0;
  ClearRunAtStartup(registry, [&] { ++beeps; });
  EXPECT_EQ(registry.values.count("Dirvane"), 0u);
  EXPECT_EQ(registry.values.count("Other"), 1u);
  ClearRunAtStartup(registry, [&] { ++beeps; });  // nothing left to delete
  registry.failWrites = true;
  ClearRunAtStartup(registry, [&] { ++beeps; });
  EXPECT_EQ(beeps, 3);
}

}  // namespace
}  // namespace dv
