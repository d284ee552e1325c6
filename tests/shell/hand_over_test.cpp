/*
 * Checks the record that carries a path for adding a favorite. BuildAddFavoriteRecord writes the
 * path and one NUL. ReadAddFavoriteRecord accepts only type 0 with non-null data and a size from 1
 * to kMaxAddFavoriteRecord. It returns the text up to the first NUL or the given size, whichever
 * comes first.
 */
#include "shell/hand_over.h"

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

TEST(HandOverTest, RecordIsThePathAndOneNul) {
  const std::string record = BuildAddFavoriteRecord("C:\\Data");
  EXPECT_EQ(record, std::string("C:\\Data\0", 8));
  EXPECT_EQ(ReadAddFavoriteRecord(0, record.data(), record.size()), "C:\\Data");
  EXPECT_EQ(BuildAddFavoriteRecord("").size(), 1u);
  EXPECT_EQ(ReadAddFavoriteRecord(0, "", 1), "");
}

TEST(HandOverTest, NeverReadsPastTheRecord) {
  // The bytes live in an exact-size heap block, so reading one past its end
  // is caught by AddressSanitizer.
  const std::string text = "C:\\NoTerminator";
  // The block holds no terminator, so the reader must stop at the size it is given; with size 3 it
  // returns the first three characters.
  auto block = std::make_unique<char[]>(text.size());
  std::copy(text.begin(), text.end(), block.get());
  EXPECT_EQ(ReadAddFavoriteRecord(0, block.get(), text.size()), text);
  EXPECT_EQ(ReadAddFavoriteRecord(0, block.get(), 3), "C:\\");
}

TEST(HandOverTest, TextEndsAtTheFirstNul) {
  const char bytes[] = "C:\\First\0C:\\Second";
  EXPECT_EQ(ReadAddFavoriteRecord(0, bytes, sizeof bytes), "C:\\First");
}

TEST(HandOverTest, OtherRecordsAreIgnored) {
  const std::string big(kMaxAddFavoriteRecord + 1, 'A');
  EXPECT_FALSE(ReadAddFavoriteRecord(1, "C:\\Data", 8));  // another type
  EXPECT_FALSE(ReadAddFavoriteRecord(0, nullptr, 8));     // no data
  EXPECT_FALSE(ReadAddFavoriteRecord(0, "C:\\Data", 0));  // empty
  EXPECT_FALSE(ReadAddFavoriteRecord(0, big.data(), big.size()));
  EXPECT_TRUE(ReadAddFavoriteRecord(0, big.data(), kMaxAddFavoriteRecord));
}

}  // namespace
}  // namespace dv
