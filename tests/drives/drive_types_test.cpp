#include "drives/drive_types.h"

#include <gtest/gtest.h>

#include "catalog/drive_table.h"

namespace dv {
namespace {

struct TypeCase {
  uint8_t platformType;
  char letter;
  int64_t size;
  const char* name;
};

TEST(DriveTypeName, FollowsThePlatformTypeAndTheMediumSize) {
  const TypeCase cases[] = {
      {kPlatformDriveFixed, 'C', -1, "Fixed"},
      {kPlatformDriveRemote, 'Z', -1, "Network"},
      {kPlatformDriveCdrom, 'D', -1, "CDROM"},
      {kPlatformDriveRamdisk, 'R', -1, "RAM"},
      {kPlatformDriveUnknown, 'C', -1, "Unknown"},
      {kPlatformDriveNoRootDir, 'C', -1, "Unknown"},
      {7, 'C', -1, "Unknown"},
      // Removable: the letter and the medium decide.
      {kPlatformDriveRemovable, 'A', -1, "Floppy"},             // no disk
      {kPlatformDriveRemovable, 'B', 1457664, "Floppy"},        // 1.44 MB
      {kPlatformDriveRemovable, 'A', 737280, "Floppy"},         // 720 KB
      {kPlatformDriveRemovable, 'B', 8000000000, "Removable"},  // a stick on B:
      {kPlatformDriveRemovable, 'E', 8000000000, "Removable"},
      {kPlatformDriveRemovable, 'E', -1, "Removable"},  // no medium
      {kPlatformDriveRemovable, 'F', 1457664, "Unknown"},
      {kPlatformDriveRemovable, 'F', 0, "Unknown"},
      {kPlatformDriveRemovable, 'F', 1457665, "Removable"},
  };
  for (const TypeCase& c : cases) {
    EXPECT_EQ(DriveTypeName(c.platformType, c.letter, c.size), c.name)
        << int(c.platformType) << " " << c.letter << " " << c.size;
  }
}

TEST(DefaultDisplayName, NamesEveryType) {
  EXPECT_EQ(DefaultDisplayName("Floppy"), "Floppy Drive");
  EXPECT_EQ(DefaultDisplayName("Fixed"), "Local Drive");
  EXPECT_EQ(DefaultDisplayName("Network"), "Network Drive");
  EXPECT_EQ(DefaultDisplayName("CDROM"), "CD-DVD Drive");
  EXPECT_EQ(DefaultDisplayName("RAM"), "RamDisk Drive");
  EXPECT_EQ(DefaultDisplayName("Removable"), "Removable Drive");
  EXPECT_EQ(DefaultDisplayName("Unknown"), "Unknown Drive");
  EXPECT_EQ(DefaultDisplayName("whatever"), "Unknown Drive");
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
    EXPECT_EQ(ServerPart(c.remote), c.server) << c.remote;
    EXPECT_EQ(SharePart(c.remote), c.share) << c.remote;
  }
}

}  // namespace
}  // namespace dv
