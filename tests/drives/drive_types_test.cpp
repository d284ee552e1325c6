/*
 * Checks the default display name given to each drive kind, and the splitting of a network remote
 * name into server and share. A name only gives parts when it starts with two backslashes and has
 * a backslash after the server; everything after that backslash, further separators included, is
 * the share.
 */
#include "drives/drive_types.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(DefaultDisplayName, NamesEveryKind) {
  EXPECT_EQ(DefaultDisplayName(DriveKind::kFloppy), "Floppy Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kFixed), "Local Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kNetwork), "Network Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kCdrom), "CD-DVD Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kRamDisk), "RamDisk Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kRemovable), "Removable Drive");
  EXPECT_EQ(DefaultDisplayName(DriveKind::kUnknown), "Unknown Drive");
  // A drive without a root is named the same as an unknown drive.
  EXPECT_EQ(DefaultDisplayName(DriveKind::kNoRoot), "Unknown Drive");
}

TEST(RemoteNameParts, SplitServerAndShare) {
  struct Case {
    const char* remote;
    const char* server;
    const char* share;
  } cases[] = {
      {"\\\\fileserver\\projects", "fileserver", "projects"},
      {"\\\\fileserver\\projects\\2008", "fileserver", "projects\\2008"},
      {"\\\\fileserver", "", ""},
      {"\\\\fileserver\\", "fileserver", ""},
      {"\\fileserver\\projects", "", ""},
      {"C:\\data", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Streaming the remote name labels whichever case fails.
    EXPECT_EQ(ServerPart(c.remote), c.server) << c.remote;
    EXPECT_EQ(SharePart(c.remote), c.share) << c.remote;
  }
}

}  // namespace
}  // namespace dv
