/*
 * Tests the decoder that turns a raw buffer of change notifications into full paths under a
 * watched directory. Helpers build buffers from records with BuildNotifyBuffer, decode them, and
 * patch 32-bit fields to corrupt a built buffer. The cases cover order and appending, which names
 * survive conversion to narrow text, how a rename with one unusable side becomes a creation or a
 * removal, unknown actions, empty completions, malformed layouts that must stop while keeping
 * earlier records, and a buffer filled to 8192 bytes.
 */
#include "monitor/notify_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "monitor/feedback.h"

namespace dv {
namespace {

constexpr std::string_view kDir = "C:\\";

// Returns only the changes; the status and the dropped count go to result when it is given.
std::vector<DecodedChange> Decode(const std::vector<std::byte>& buffer,
                                  DecodeResult* result = nullptr, std::string_view dir = kDir) {
  std::vector<DecodedChange> out;
  const DecodeResult r = DecodeNotifyBuffer(buffer, dir, out);
  if (result) *result = r;
  return out;
}

std::vector<std::byte> Buffer(std::initializer_list<RawNotifyRecord> records) {
  const std::vector<RawNotifyRecord> v(records);
  return BuildNotifyBuffer(v);
}

// Writes v lowest byte first at offset at; at + 3 must lie inside the buffer.
void Put32(std::vector<std::byte>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::byte>(v >> (8 * i));
}

TEST(NotifyDecoder, DecodesEveryRecordInOrderWithTheDirectoryInFront) {
  DecodeResult r;
  const auto out = Decode(Buffer({{kFeedbackAdded, u"a\\b"},
                                  {kFeedbackRenamedOldName, u"Data"},
                                  {kFeedbackRenamedNewName, u"Info"},
                                  {kFeedbackRemoved, u"x"}}),
                          &r, "D:\\");
  EXPECT_EQ(r.status, DecodeStatus::kOk);
  EXPECT_EQ(r.dropped, 0u);
  const std::vector<DecodedChange> expected{{kFeedbackAdded, "D:\\a\\b"},
                                            {kFeedbackRenamedOldName, "D:\\Data"},
                                            {kFeedbackRenamedNewName, "D:\\Info"},
                                            {kFeedbackRemoved, "D:\\x"}};
  EXPECT_EQ(out, expected);
}

TEST(NotifyDecoder, AppendsToWhatTheCallerHas) {
  // Output is appended to, so the existing entry stays at index 0 and the new one lands at index
  // 1.
  std::vector<DecodedChange> out{{kFeedbackAdded, "C:\\old"}};
  DecodeNotifyBuffer(Buffer({{kFeedbackAdded, u"new"}}), kDir, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].path, "C:\\new");
}

struct NameCase {
  const char* what;
  std::u16string name;
  bool kept;
  // Empty for dropped cases, where no path is compared.
  std::string path;  // when kept
};

class NotifyDecoderNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NotifyDecoderNames, KeepsNamesTheCodePageHoldsAndDropsTheRest) {
  const NameCase& c = GetParam();
  DecodeResult r;
  // Each name goes out as a removal; a dropped name must raise dropped by exactly one while the
  // status stays kOk, so one bad name never fails the whole buffer.
  const auto out = Decode(Buffer({{kFeedbackRemoved, c.name}}), &r);
  if (c.kept) {
    ASSERT_EQ(out.size(), 1u) << c.what;
    EXPECT_EQ(out[0].path, c.path) << c.what;
    EXPECT_EQ(r.dropped, 0u);
  } else {
    // Never a shortened path: that would name the parent, or the drive root.
    EXPECT_TRUE(out.empty()) << c.what << ": " << (out.empty() ? "" : out[0].path);
    EXPECT_EQ(r.dropped, 1u) << c.what;
  }
  EXPECT_EQ(r.status, DecodeStatus::kOk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotifyDecoderNames,
    ::testing::Values(
        NameCase{"euro sign", u"Data\\\u20AC 2024", true, "C:\\Data\\\x80 2024"},
        NameCase{"right quote", u"Bob\u2019s", true, "C:\\Bob\x92s"},
        NameCase{"y diaeresis (code 255)", u"Ha\u00FF", true, "C:\\Ha\xFF"},
        NameCase{"accented Latin", u"\u00C9t\u00E9\\Cr\u00E8me", true, "C:\\\xC9t\xE9\\Cr\xE8me"},
        NameCase{"blanks kept as the disk has them", u" lead", true, "C:\\ lead"},
        NameCase{"Cyrillic folder", u"\u041F\u0440\u0438\u043C\u0435\u0440", false, ""},
        NameCase{"Cyrillic parent of an ASCII folder", u"\u0414\u0430\\sub", false, ""},
        NameCase{"CJK after ASCII", u"Photos\u5199\u771F", false, ""},
        NameCase{"emoji (surrogate pair)", u"x\U0001F600", false, ""},
        NameCase{"lone surrogate", std::u16string(u"a") + char16_t(0xD800), false, ""},
        NameCase{"empty name", u"", false, ""},
        NameCase{"control character", u"a\u0001b", false, ""},
        NameCase{"NUL inside", std::u16string(u"a\0b", 3), false, ""},
        NameCase{"leading backslash", u"\\a", false, ""},
        NameCase{"doubled backslash", u"a\\\\b", false, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NotifyDecoder, DroppingOneRecordKeepsItsNeighbours) {
  DecodeResult r;
  const auto out = Decode(Buffer({{kFeedbackAdded, u"one"},
                                  {kFeedbackAdded, u"\u4E2D\u6587"},
                                  {kFeedbackAdded, u"three"}}),
                          &r);
  // The unusable middle record is skipped without ending the decode, so the third record still
  // arrives.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].path, "C:\\one");
  EXPECT_EQ(out[1].path, "C:\\three");
  EXPECT_EQ(r.dropped, 1u);
}

TEST(NotifyDecoder, RenameToAnUnholdableNameIsARemoval) {
  const auto out =
      Decode(Buffer({{kFeedbackRenamedOldName, u"Data"}, {kFeedbackRenamedNewName, u"\u0414"}}));
  const std::vector<DecodedChange> expected{{kFeedbackRemoved, "C:\\Data"}};
  EXPECT_EQ(out, expected);
}

TEST(NotifyDecoder, RenameFromAnUnholdableNameIsACreation) {
  // Only the first pair is converted; the second pair has usable names on both sides and stays a
  // plain rename, so the conversion does not spill into later records.
  const auto out = Decode(Buffer({{kFeedbackRenamedOldName, u"\u0414"},
                                  {kFeedbackRenamedNewName, u"Data"},
                                  {kFeedbackRenamedOldName, u"x"},
                                  {kFeedbackRenamedNewName, u"y"}}));
  const std::vector<DecodedChange> expected{{kFeedbackAdded, "C:\\Data"},
                                            {kFeedbackRenamedOldName, "C:\\x"},
                                            {kFeedbackRenamedNewName, "C:\\y"}};
  EXPECT_EQ(out, expected);
}

TEST(NotifyDecoder, UnknownActionsAreDropped) {
  DecodeResult r;
  // Actions 0 and 9 are outside the known set and both count as dropped, leaving only c.
  const auto out = Decode(Buffer({{0, u"a"}, {9, u"b"}, {kFeedbackAdded, u"c"}}), &r);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(r.dropped, 2u);
}

TEST(NotifyDecoder, AnEmptyCompletionMeansReportsWereLost) {
  DecodeResult r;
  EXPECT_TRUE(Decode({}, &r).empty());
  EXPECT_EQ(r.status, DecodeStatus::kChangesLost);
  // Five bytes cannot hold a 12-byte record header, yet this too is reported as lost changes and
  // not as malformed.
  EXPECT_TRUE(Decode(std::vector<std::byte>(5), &r).empty());
  EXPECT_EQ(r.status, DecodeStatus::kChangesLost);
}

struct Corruption {
  const char* what;
  size_t at;  // byte offset of the field in the second record or the first
  uint32_t value;
  size_t truncateTo;  // 0: keep the size
};

class NotifyDecoderMalformed : public ::testing::TestWithParam<Corruption> {};

TEST_P(NotifyDecoderMalformed, StopsSafelyAndKeepsWhatCameBefore) {
  const Corruption& c = GetParam();
  // The second record starts at byte 24. Offset 0 is the first record's next-offset field, and 8
  // is its name-length field.
  std::vector<std::byte> b = Buffer({{kFeedbackAdded, u"first"}, {kFeedbackAdded, u"second"}});
  // The first record takes 12 + 10 bytes, padded to 24.
  if (c.value != UINT32_MAX) Put32(b, c.at, c.value);
  if (c.truncateTo) b.resize(c.truncateTo);
  DecodeResult r;
  const auto out = Decode(b, &r);
  EXPECT_EQ(r.status, DecodeStatus::kMalformed) << c.what;
  // A fault in the second record may leave the first record decoded; a fault in the first record
  // leaves nothing.
  ASSERT_LE(out.size(), 1u) << c.what;
  if (!out.empty()) {
    EXPECT_EQ(out[0].path, "C:\\first");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NotifyDecoderMalformed,
                         ::testing::Values(Corruption{"next offset past the end", 0, 4000, 0},
                                           Corruption{"next offset inside the header", 0, 4, 0},
                                           Corruption{"next offset inside the name", 0, 16, 0},
                                           Corruption{"name length past the end", 24 + 8, 400, 0},
                                           Corruption{"odd name length", 24 + 8, 3, 0},
                                           Corruption{"huge name length", 8, 0xFFFFFFF0u, 0},
                                           Corruption{"second header cut off", 0, UINT32_MAX, 30},
                                           Corruption{"second name cut off", 0, UINT32_MAX,
                                                      24 + 14}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NotifyDecoder, AFullBufferOfShortRecordsDecodesCompletely) {
  std::vector<RawNotifyRecord> records;
  // Each name is two characters, so a record takes 12 + 4 = 16 bytes. Records are added while one
  // more still fits, which gives 512 records and exactly 8192 bytes.
  for (int i = 0; records.size() * 16 + 16 <= 8192; ++i) {
    records.push_back({kFeedbackAdded, u"f" + std::u16string(1, char16_t(u'0' + i % 10))});
  }
  const auto buffer = BuildNotifyBuffer(records);
  ASSERT_LE(buffer.size(), 8192u);
  std::vector<DecodedChange> out;
  EXPECT_EQ(DecodeNotifyBuffer(buffer, kDir, out).status, DecodeStatus::kOk);
  EXPECT_EQ(out.size(), records.size());
}

}  // namespace
}  // namespace dv
