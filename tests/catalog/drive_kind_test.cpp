/*
 * Checks how a drive is classified from the platform's drive type, its letter and its medium size,
 * and how each kind converts to and from its display text and its short catalog-file code. For
 * removable drives the letter and the size also decide the result. The name tables are checked in
 * both directions, and any text or code that matches no entry exactly reads back as unknown.
 */
#include "catalog/drive_kind.h"

#include <gtest/gtest.h>

#include "platform/drive_probe.h"

namespace dv {
namespace {

TEST(DriveKindOf, FollowsThePlatformTypeAndTheMediumSize) {
  // Size -1 marks a drive without a readable medium. An unlisted platform value such as 7 falls
  // back to unknown. Among removable rows, A: or B: with no medium or a floppy size reads as
  // floppy. Another letter gives unknown with exactly 1457664 bytes or with zero, and gives
  // removable with one byte more.
  struct Case {
    uint8_t platformType;
    char letter;
    int64_t size;
    DriveKind kind;
  } cases[] = {
      {kPlatformDriveFixed, 'C', -1, DriveKind::kFixed},
      {kPlatformDriveRemote, 'Z', -1, DriveKind::kNetwork},
      {kPlatformDriveCdrom, 'D', -1, DriveKind::kCdrom},
      {kPlatformDriveRamdisk, 'R', -1, DriveKind::kRamDisk},
      {kPlatformDriveUnknown, 'C', -1, DriveKind::kUnknown},
      {kPlatformDriveNoRootDir, 'C', -1, DriveKind::kNoRoot},
      {7, 'C', -1, DriveKind::kUnknown},
      // Removable: the letter and the medium decide.
      {kPlatformDriveRemovable, 'A', -1, DriveKind::kFloppy},             // no disk
      {kPlatformDriveRemovable, 'B', 1457664, DriveKind::kFloppy},        // 1.44 MB
      {kPlatformDriveRemovable, 'A', 737280, DriveKind::kFloppy},         // 720 KB
      {kPlatformDriveRemovable, 'B', 8000000000, DriveKind::kRemovable},  // a stick on B:
      {kPlatformDriveRemovable, 'E', 8000000000, DriveKind::kRemovable},
      {kPlatformDriveRemovable, 'E', -1, DriveKind::kRemovable},  // no medium
      {kPlatformDriveRemovable, 'F', 1457664, DriveKind::kUnknown},
      {kPlatformDriveRemovable, 'F', 0, DriveKind::kUnknown},
      {kPlatformDriveRemovable, 'F', 1457665, DriveKind::kRemovable},
  };
  for (const Case& c : cases) {
    // The streamed inputs name the failing row, since the loop would otherwise report only this
    // expectation.
    EXPECT_EQ(DriveKindOf(c.platformType, c.letter, c.size), c.kind)
        << int(c.platformType) << " " << c.letter << " " << c.size;
  }
}

TEST(DriveKindNames, TextAndFileNameCodeBothWays) {
  // readBack is what parsing the text and the code yields. kNoRoot shares kUnknown's text and has
  // no code, so it reads back as unknown rather than as itself.
  struct Case {
    DriveKind kind;
    const char* text;
    const char* code;
    DriveKind readBack;  // what the text and the code read as
  } cases[] = {
      {DriveKind::kFixed, "Fixed", "FIX", DriveKind::kFixed},
      {DriveKind::kRemovable, "Removable", "REM", DriveKind::kRemovable},
      {DriveKind::kFloppy, "Floppy", "FLP", DriveKind::kFloppy},
      {DriveKind::kCdrom, "CDROM", "CDR", DriveKind::kCdrom},
      {DriveKind::kNetwork, "Network", "NET", DriveKind::kNetwork},
      {DriveKind::kRamDisk, "RAM", "RAM", DriveKind::kRamDisk},
      {DriveKind::kUnknown, "Unknown", "", DriveKind::kUnknown},
      {DriveKind::kNoRoot, "Unknown", "", DriveKind::kUnknown},  // no catalog, same text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DriveKindText(c.kind), c.text);
    EXPECT_EQ(DriveKindCode(c.kind), c.code);
    EXPECT_EQ(DriveKindFromText(c.text), c.readBack);
    // Rows with an empty code skip the code check; the next test shows that an empty code reads as
    // unknown anyway.
    if (*c.code) {
      EXPECT_EQ(DriveKindFromCode(c.code), c.readBack);
    }
  }
}

TEST(DriveKindNames, OtherTextsAndCodesReadAsUnknown) {
  // Matching is exact, so another letter case, a variant spelling or a trailing blank all give
  // unknown.
  for (const char* text : {"", "fixed", "CD-ROM", "RAM Disk", "Fixed "}) {
    EXPECT_EQ(DriveKindFromText(text), DriveKind::kUnknown) << text;
  }
  for (const char* code : {"", "fix", "XYZ", "CDROM"}) {
    EXPECT_EQ(DriveKindFromCode(code), DriveKind::kUnknown) << code;
  }
}

}  // namespace
}  // namespace dv
