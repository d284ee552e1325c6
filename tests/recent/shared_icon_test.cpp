#include "recent/shared_icon.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

struct IconCase {
  const char* target;
  uint32_t attributes;
  std::optional<std::string> key;
};

class SharedIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(SharedIconTest, TypeOfTargetDecides) {
  const IconCase& c = GetParam();
  EXPECT_EQ(SharedIconKey({"", c.target, c.attributes}), c.key) << c.target;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SharedIconTest,
    ::testing::Values(
        // Every folder looks alike, whatever its name says.
        IconCase{"C:\\Projects", kTargetDirectory, "\\"},
        IconCase{"C:\\Tools\\setup.exe", kTargetDirectory, "\\"},
        // Documents by extension, without regard to case.
        IconCase{"C:\\Docs\\Letter.TXT", 0, ".TXT"}, IconCase{"C:\\Docs\\letter.txt", 0, ".TXT"},
        IconCase{"C:\\Docs\\archive.tar.gz", 0, ".GZ"},
        // A dot in a folder name is not the file's extension.
        IconCase{"C:\\v1.2\\README", 0, "."}, IconCase{"C:\\Docs\\notes.", 0, "."},
        // Pictures of their own: asked one by one.
        IconCase{"C:\\Tools\\Setup.EXE", 0, std::nullopt},
        IconCase{"C:\\Icons\\app.ico", 0, std::nullopt},
        IconCase{"C:\\Links\\other.lnk", 0, std::nullopt},
        IconCase{"C:\\Web\\site.url", 0, std::nullopt},
        // No file-system target (a printer, a virtual folder).
        IconCase{"", 0, std::nullopt}, IconCase{"", kTargetDirectory, std::nullopt}));

}  // namespace
}  // namespace dv
