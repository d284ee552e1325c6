// The Run value seam against the real registry (a private Wine prefix).
#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>

#include "settings/run_at_startup.h"

namespace dv {
namespace {

constexpr char kTestValue[] = "DirvaneRegistryTest";

TEST(Win32RegistryTest, SetReadAndDeleteARunValue) {
  Win32Registry registry;
  // Removes any value left by an earlier run, so the first read starts from an absent value.
  registry.DeleteRunValue(kTestValue);
  EXPECT_FALSE(registry.ReadRunValue(kTestValue));
  ASSERT_TRUE(registry.SetRunValue(kTestValue, "\"C:\\Program Files\\D\xE9mo\\Dirvane.exe\""));
  EXPECT_EQ(registry.ReadRunValue(kTestValue), "\"C:\\Program Files\\D\xE9mo\\Dirvane.exe\"");
  // Overwriting with a shorter string reads back exactly that string, with nothing left over from
  // the longer one.
  ASSERT_TRUE(registry.SetRunValue(kTestValue, "short"));
  EXPECT_EQ(registry.ReadRunValue(kTestValue), "short");
  EXPECT_TRUE(registry.DeleteRunValue(kTestValue));
  EXPECT_FALSE(registry.ReadRunValue(kTestValue));
  // Deleting a value that is already absent still reports success.
  EXPECT_TRUE(registry.DeleteRunValue(kTestValue));  // already gone
}

TEST(Win32RegistryTest, RunAtStartupWritesTheQuotedPathUnderDirvane) {
  Win32Registry registry;
  // The machine's real entry is saved here and written back at the end, so the test leaves it as
  // it found it. ClearRunAtStartup is also given a null beep callback.
  const auto before = registry.ReadRunValue(kRunValueName);
  ASSERT_TRUE(SetRunAtStartup(registry, "C:\\Apps\\Dirvane.exe"));
  EXPECT_EQ(registry.ReadRunValue(kRunValueName), "\"C:\\Apps\\Dirvane.exe\"");
  ClearRunAtStartup(registry, nullptr);
  EXPECT_FALSE(registry.ReadRunValue(kRunValueName));
  if (before) registry.SetRunValue(kRunValueName, *before);
}

}  // namespace
}  // namespace dv
