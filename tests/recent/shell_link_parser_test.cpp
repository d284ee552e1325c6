/*
 * Feeds ParseShellLink byte images that ShellLinkBytes builds from a LinkBytesLayout. It checks
 * the outcome, the target path, the attributes, the description and whether the attributes were
 * found recorded. The cases cover local, network and suffixed paths, attributes taken from the
 * header or from the last ID list item, links left for the shell to resolve, and bytes that are
 * not a link. Every truncation and every patched size or offset must come back as kNotALink.
 */
#include "recent/shell_link_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "support/shell_link_bytes.h"

namespace dv {
namespace {

using test::LinkBytesLayout;
using test::ShellLinkBytes;

// Builds a layout whose link info holds only a local path, with the given attributes in the
// header; every other field keeps its default.
LinkBytesLayout LocalLink(std::string path, uint32_t attributes) {
  LinkBytesLayout layout;
  layout.localPath = std::move(path);
  layout.headerAttributes = attributes;
  return layout;
}

TEST(ShellLinkParserTest, ReadsWhatTheLinkStores) {
  struct Case {
    const char* name;
    LinkBytesLayout layout;
    LinkParse outcome;
    std::string path;
    uint32_t attributes;
    std::string description;
    bool recorded = true;
  };
  LinkBytesLayout suffixed = LocalLink("C:\\", 0x10);
  suffixed.suffix = "Data\\Reports";
  // The 8-bit path already holds a question mark. The expected result shows that the wide path is
  // used: é survives the conversion to 8 bits and the character that does not fit becomes '?'.
  LinkBytesLayout wide = LocalLink("C:\\Caf?", 0x20);
  wide.localPathW = u"C:\\Caf\u00e9\\\u65e5";  // the second cannot be held in 8 bits
  LinkBytesLayout network;
  network.networkName = "\\\\server\\share";
  network.suffix = "Docs\\plan.txt";
  network.headerAttributes = 0x20;
  // With an empty suffix the network name alone is the path, with no trailing separator.
  LinkBytesLayout shareItself = network;
  shareItself.suffix = "";
  LinkBytesLayout wineFolder = LocalLink("C:\\Projects", 0);
  wineFolder.hasIdList = true;
  wineFolder.idList = {{0x1F, 0}, {0x2F, 0}, {0x31, 0x10}};
  // These copies differ only in their last ID list item, so each case shows how that item alone
  // decides the attributes when the header has none.
  LinkBytesLayout wineFile = wineFolder;
  wineFile.idList.back() = {0x32, 0x20};
  LinkBytesLayout wineFolderNoAttributes = wineFolder;
  wineFolderNoAttributes.idList.back() = {0x31, 0};
  LinkBytesLayout virtualLast = wineFolder;
  virtualLast.idList.back() = {0x1F, 0};
  // Wine's shell saves a folder's link with a file entry and no attributes.
  LinkBytesLayout wineSilent = wineFolder;
  wineSilent.idList.back() = {0x32, 0};
  LinkBytesLayout noRecord = LocalLink("C:\\Anything", 0);
  // A link with an ID list but no usable link info gives kAskShell. The nothing layout, with
  // neither, gives kTarget with an empty path.
  LinkBytesLayout idListOnly;
  idListOnly.hasLinkInfo = false;
  idListOnly.hasIdList = true;
  idListOnly.idList = {{0x1F, 0}, {0x31, 0x10}};
  LinkBytesLayout forced = wineFolder;
  forced.forceNoLinkInfo = true;
  LinkBytesLayout nothing;
  nothing.hasLinkInfo = false;
  nothing.description = "A printer";
  LinkBytesLayout described = LocalLink("C:\\a.txt", 0x20);
  described.description = "Quarterly \xE9tude";
  LinkBytesLayout counted = LocalLink("C:\\a.txt", 0x20);
  // The stored length counts a trailing NUL, which the parser drops from the description.
  counted.description = std::string("Notes\0", 6);
  LinkBytesLayout describedW = LocalLink("C:\\a.txt", 0x20);
  describedW.unicode = true;
  describedW.description = "";
  describedW.descriptionW = u"R\u00e9sum\u00e9";
  LinkBytesLayout deletedFolder = LocalLink("C:\\Gone", 0x10);
  deletedFolder.hasIdList = true;
  deletedFolder.idList = {{0x32, 0x20}};  // the header's record wins
  // 300 characters exceed the 260 the last case expects, so only the first 260 characters of the
  // path are kept.
  const std::string longName(300, 'x');

  // recorded is false when neither the header nor a suitable last ID list item gives attributes;
  // the attributes then stay 0.
  const Case cases[] = {
      {"local folder", LocalLink("C:\\Data", 0x10), LinkParse::kTarget, "C:\\Data", 0x10, ""},
      {"local file", LocalLink("D:\\a.txt", 0x20), LinkParse::kTarget, "D:\\a.txt", 0x20, ""},
      {"path and suffix", suffixed, LinkParse::kTarget, "C:\\Data\\Reports", 0x10, ""},
      {"unicode path", wide, LinkParse::kTarget, "C:\\Caf\xE9\\?", 0x20, ""},
      {"network file", network, LinkParse::kTarget, "\\\\server\\share\\Docs\\plan.txt", 0x20, ""},
      {"network share", shareItself, LinkParse::kTarget, "\\\\server\\share", 0x20, ""},
      {"attributes from the ID list", wineFolder, LinkParse::kTarget, "C:\\Projects", 0x10, ""},
      {"file from the ID list", wineFile, LinkParse::kTarget, "C:\\Projects", 0x20, ""},
      {"folder type without attributes", wineFolderNoAttributes, LinkParse::kTarget, "C:\\Projects",
       0x10, ""},
      {"deleted folder stays a folder", deletedFolder, LinkParse::kTarget, "C:\\Gone", 0x10, ""},
      {"last item not a file entry", virtualLast, LinkParse::kTarget, "C:\\Projects", 0, "", false},
      {"file entry that records nothing", wineSilent, LinkParse::kTarget, "C:\\Projects", 0, "",
       false},
      {"no kind anywhere", noRecord, LinkParse::kTarget, "C:\\Anything", 0, "", false},
      {"ID list alone", idListOnly, LinkParse::kAskShell, "", 0, ""},
      {"link info to be ignored", forced, LinkParse::kAskShell, "", 0, ""},
      {"no file-system target", nothing, LinkParse::kTarget, "", 0, "A printer"},
      {"8-bit description", described, LinkParse::kTarget, "C:\\a.txt", 0x20, "Quarterly \xE9tude"},
      {"NUL counted in", counted, LinkParse::kTarget, "C:\\a.txt", 0x20, "Notes"},
      {"unicode description", describedW, LinkParse::kTarget, "C:\\a.txt", 0x20, "R\xE9sum\xE9"},
      {"path capped like the shell's", LocalLink("C:\\" + longName, 0x20), LinkParse::kTarget,
       ("C:\\" + longName).substr(0, 260), 0x20, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedLink parsed = ParseShellLink(ShellLinkBytes(c.layout));
    EXPECT_EQ(parsed.outcome, c.outcome);
    // An outcome other than kTarget must leave the path empty, so no other field is compared.
    if (c.outcome != LinkParse::kTarget) {
      EXPECT_TRUE(parsed.target.targetPath.empty());
      continue;
    }
    EXPECT_EQ(parsed.target.targetPath, c.path);
    EXPECT_EQ(parsed.target.targetAttributes, c.attributes);
    EXPECT_EQ(parsed.target.description, c.description);
    EXPECT_EQ(parsed.attributesRecorded, c.recorded);
  }
}

TEST(ShellLinkParserTest, TurnsAwayWhatIsNoLink) {
  const std::string good = ShellLinkBytes(LocalLink("C:\\Data", 0x10));
  std::string wrongSize = good;
  wrongSize[0] = 0x4D;
  std::string wrongClass = good;
  wrongClass[4] ^= 1;
  // Refused inputs are: empty bytes, text, the size field alone, one byte short of 0x4C, a wrong
  // size byte, one flipped bit at offset 4, and anything longer than kLargestShellLink.
  const std::string cases[] = {
      "",
      "hello, this is a text file",
      std::string("\x4C\0\0\0", 4),
      good.substr(0, 0x4B),
      wrongSize,
      wrongClass,
      good + std::string(kLargestShellLink, '\0'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(ParseShellLink(bytes).outcome, LinkParse::kNotALink);
  }
}

// Cut anywhere inside its ID list, link info or description, a link reads
// as damaged; the extra data after them is never needed.
TEST(ShellLinkParserTest, TruncatedLinksAreDamaged) {
  LinkBytesLayout layout = LocalLink("C:\\", 0x10);
  layout.suffix = "Data";
  layout.hasIdList = true;
  layout.idList = {{0x1F, 0}, {0x31, 0x10}};
  layout.description = "Data folder";
  const std::string whole = ShellLinkBytes(layout);
  const size_t needed = whole.size() - 4;  // without the terminal block
  // Every prefix from zero bytes up to one short of needed is refused. The prefix of exactly
  // needed bytes parses, so the last four bytes may be absent.
  for (size_t size = 0; size < needed; ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(ParseShellLink(whole.substr(0, size)).outcome, LinkParse::kNotALink);
  }
  const ParsedLink full = ParseShellLink(whole.substr(0, needed));
  EXPECT_EQ(full.outcome, LinkParse::kTarget);
  EXPECT_EQ(full.target.targetPath, "C:\\Data");
}

TEST(ShellLinkParserTest, HostileSizesAndOffsetsStayInside) {
  LinkBytesLayout layout = LocalLink("C:\\Data", 0x10);
  layout.hasIdList = true;
  layout.idList = {{0x31, 0x10}};
  const std::string good = ShellLinkBytes(layout);
  // The ID list starts at 0x4C with a 2-byte size, and its first item follows that size. The link
  // info comes right after the list, whose size is read back from the image.
  const size_t idList = 0x4C;
  const size_t firstItem = idList + 2;
  const size_t info = idList + 2 + static_cast<uint8_t>(good[idList]);
  struct Patch {
    const char* name;
    size_t at;
    uint32_t value;
    int width;
  };
  const Patch patches[] = {
      {"ID list larger than the file", idList, 0xFFFF, 2},
      {"item of size 1", firstItem, 1, 2},
      {"item past its list", firstItem, 0x7FFF, 2},
      {"link info larger than the file", info, 0x7FFFFFFF, 4},
      {"link info header larger than itself", info + 4, 0x1000, 4},
      {"local path offset past the end", info + 16, 0x7FFFFFF0, 4},
      {"suffix offset past the end", info + 24, 0xFFFFFFFF, 4},
  };
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.name);
    std::string bytes = good;
    // Writes the value little-endian over width bytes.
    for (int i = 0; i < p.width; ++i)
      bytes[p.at + i] = static_cast<char>((p.value >> (8 * i)) & 0xFF);
    EXPECT_EQ(ParseShellLink(bytes).outcome, LinkParse::kNotALink);
  }

  // A path whose terminator lies outside the link info is not read on.
  std::string unterminated = ShellLinkBytes(LocalLink("C:\\Data", 0x10));
  // Searching with the NUL included finds where the path's text begins.
  const size_t pathEnd = unterminated.find(std::string("C:\\Data\0", 8));
  ASSERT_NE(pathEnd, std::string::npos);
  const size_t infoAt = 0x4C;
  uint32_t infoSize = 0;
  // Reads the link info's 4-byte little-endian size.
  for (int i = 0; i < 4; ++i)
    infoSize |= static_cast<uint32_t>(static_cast<uint8_t>(unterminated[infoAt + i])) << (8 * i);
  // C:\Data is 7 bytes, so pathEnd + 7 is the NUL's offset. A size ending there leaves the NUL
  // just outside the link info.
  const uint32_t shortened = static_cast<uint32_t>(pathEnd + 7 - infoAt);  // ends at the NUL
  for (int i = 0; i < 4; ++i)
    unterminated[infoAt + i] = static_cast<char>((shortened >> (8 * i)) & 0xFF);
  // Confirms that the patch really shrank the link info.
  ASSERT_LT(shortened, infoSize);
  EXPECT_EQ(ParseShellLink(unterminated).outcome, LinkParse::kNotALink);
}

}  // namespace
}  // namespace dv
