// Reading a program file's version resource and date: this test program
// carries a version record of its own (program_version_test.rc).
#include "shell/win32/program_version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/win32_handle.h"

namespace dv {
namespace {

// The full path of this test program, whose own version record gives the numbers expected below.
std::wstring OwnPath() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// The process id is appended to the name so that runs in parallel do not share a file.
std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = L"";
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId());
}

TEST(ProgramVersionTest, ReadsTheFixedVersionAndThePreReleaseFlag) {
  const std::optional<ProgramVersion> version = ReadProgramVersion(OwnPath());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->major, 2);
  EXPECT_EQ(version->minor, 5);
  EXPECT_EQ(version->release, 3);
  EXPECT_EQ(version->build, 77);
  EXPECT_TRUE(version->preRelease);
}

// Three inputs give no version: a file without a version record, the same file after deletion, and
// an empty path.
TEST(ProgramVersionTest, FilesWithoutAVersionGiveNone) {
  const std::wstring plain = TempFile(L"dv_plain_");
  {
    const UniqueHandle file(CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    WriteFile(file.get(), "MZ not a program", 16, &written, nullptr);
  }
  EXPECT_FALSE(ReadProgramVersion(plain));
  DeleteFileW(plain.c_str());
  EXPECT_FALSE(ReadProgramVersion(plain));
  EXPECT_FALSE(ReadProgramVersion(L""));
}

TEST(ProgramVersionTest, FileMonthIsTheLocalMonthOfTheLastWrite) {
  const std::wstring path = TempFile(L"dv_dated_");
  {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    // The middle of a month, so no time zone moves it into another.
    SYSTEMTIME local{2019, 7, 0, 15, 12, 0, 0, 0};
    FILETIME localTime{}, utc{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &utc));
  }
  const std::optional<FileMonth> month = ReadFileMonth(path);
  ASSERT_TRUE(month);
  EXPECT_EQ(month->year, 2019);
  EXPECT_EQ(month->month, 7);
  DeleteFileW(path.c_str());
  // Once the file is gone, no month can be read.
  EXPECT_FALSE(ReadFileMonth(path));
}

}  // namespace
}  // namespace dv
