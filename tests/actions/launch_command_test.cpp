// Command splitting, the command prompt line and the kinds of paths.

#include "actions/launch_command.h"

#include <gtest/gtest.h>

#include "actions/folder_path.h"

namespace dv {
namespace {

// A worked case: for "C:\\Tools\\seek.exe /s /x" with "E:\\", the split at the first "/" gives the
// program seek.exe, with blanks and its quotes removed, and the arguments /s /x,"E:\\". Without a
// "/", the arguments are the quoted path alone. An empty option gives an empty program.
TEST(SplitCommandTest, ProgramAndArguments) {
  struct Case {
    const char* option;
    const char* path;
    const char* program;
    const char* arguments;
  };
  const Case cases[] = {
      {"C:\\Windows\\explorer.exe /e", "C:\\Data", "C:\\Windows\\explorer.exe", "/e,\"C:\\Data\""},
      // No "/": the quoted path alone.
      {"C:\\Tools\\browse.exe", "C:\\Data", "C:\\Tools\\browse.exe", "\"C:\\Data\""},
      // Only the first "/" splits; the rest is the prefix as written.
      {"C:\\Tools\\seek.exe /s /x", "E:\\", "C:\\Tools\\seek.exe", "/s /x,\"E:\\\""},
      {"C:\\Tools\\seek.exe /", "E:\\a b", "C:\\Tools\\seek.exe", "/,\"E:\\a b\""},
      // Blanks around the program and its own quotes go.
      {"  \"C:\\Program Files\\Seek\\seek.exe\"  /q", "C:\\Data",
       "C:\\Program Files\\Seek\\seek.exe", "/q,\"C:\\Data\""},
      {"", "C:\\Data", "", "\"C:\\Data\""},
      {"/e", "C:\\Data", "", "/e,\"C:\\Data\""},
      // Odd names pass through untouched inside the quotes.
      {"x.exe /e", "C:\\a&b^c (1) 50%", "x.exe", "/e,\"C:\\a&b^c (1) 50%\""},
  };
  for (const Case& c : cases) {
    const LaunchCommand command = SplitCommand(c.option, c.path);
    EXPECT_EQ(command.program, c.program) << c.option;
    EXPECT_EQ(command.arguments, c.arguments) << c.option;
  }
}

// The shell text is used as stored, with its trailing blank, then comes the quoted path. " && X:"
// is added only for a nonzero letter, so a UNC path (letter 0) gets no drive switch. Ampersands
// and percent signs stay inside the quotes.
TEST(CommandPromptLineTest, QuotesThePathAndSwitchesToItsDrive) {
  const char* shell = "C:\\Windows\\system32\\cmd.exe  /k cd ";
  struct Case {
    const char* path;
    char letter;
    const char* line;
  };
  const Case cases[] = {
      {"D:\\Work\\Data", 'D', "C:\\Windows\\system32\\cmd.exe  /k cd \"D:\\Work\\Data\" && D:"},
      {"E:\\a&b^c", 'E', "C:\\Windows\\system32\\cmd.exe  /k cd \"E:\\a&b^c\" && E:"},
      {"E:\\x& echo pwned", 'E',
       "C:\\Windows\\system32\\cmd.exe  /k cd \"E:\\x& echo pwned\" && E:"},
      {"E:\\50% (old) files", 'E',
       "C:\\Windows\\system32\\cmd.exe  /k cd \"E:\\50% (old) files\" && E:"},
      {"E:\\", 'E', "C:\\Windows\\system32\\cmd.exe  /k cd \"E:\\\" && E:"},
      // No drive to switch to.
      {"\\\\srv\\share\\x", 0, "C:\\Windows\\system32\\cmd.exe  /k cd \"\\\\srv\\share\\x\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandPromptLine(shell, c.path, c.letter), c.line);
}

// A drive path needs a letter from A to Z in either case, a colon and a backslash. The index is
// the upper-case letter minus 'A' (d gives 3, Z gives 25). A UNC path needs two backslashes
// followed by a name. Anything else, or any path holding a quote, pipe, line break or the
// "\\\\?\\" form, is invalid, with index -1 and letter 0.
TEST(ClassifyFolderPathTest, OnlyDrivePathsHaveASlot) {
  struct Case {
    const char* path;
    FolderPathKind kind;
    int index;
    char letter;
  };
  const Case cases[] = {
      {"d:\\music", FolderPathKind::kDrive, 3, 'D'},
      {"Z:\\", FolderPathKind::kDrive, 25, 'Z'},
      {"a:\\x\\y", FolderPathKind::kDrive, 0, 'A'},
      {"\\\\srv\\share", FolderPathKind::kUnc, -1, 0},
      {"\\\\srv\\share\\deep\\x", FolderPathKind::kUnc, -1, 0},
      {"", FolderPathKind::kInvalid, -1, 0},
      {"C:", FolderPathKind::kInvalid, -1, 0},
      {"C:relative", FolderPathKind::kInvalid, -1, 0},
      {"1:\\x", FolderPathKind::kInvalid, -1, 0},
      {"\xC9:\\x", FolderPathKind::kInvalid, -1, 0},  // a letter outside A-Z
      {"\\single", FolderPathKind::kInvalid, -1, 0},
      {"\\\\", FolderPathKind::kInvalid, -1, 0},
      {"\\\\\\x", FolderPathKind::kInvalid, -1, 0},
      {"Data\\x", FolderPathKind::kInvalid, -1, 0},
      // Characters no folder name holds: never handed to a command line.
      {"C:\\a\" & calc & \"", FolderPathKind::kInvalid, -1, 0},
      {"C:\\a|b", FolderPathKind::kInvalid, -1, 0},
      {"C:\\a\r\nb", FolderPathKind::kInvalid, -1, 0},
      {"\\\\?\\C:\\x", FolderPathKind::kInvalid, -1, 0},
  };
  for (const Case& c : cases) {
    const FolderPath at = ClassifyFolderPath(c.path);
    EXPECT_EQ(at.kind, c.kind) << c.path;
    EXPECT_EQ(at.driveIndex, c.index) << c.path;
    EXPECT_EQ(at.letter, c.letter) << c.path;
  }
}

}  // namespace
}  // namespace dv
