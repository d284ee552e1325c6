// The command line and the hand-over record of a second start.

#include "fuzz_support.h"
#include "shell/command_line.h"
#include "shell/hand_over.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> arguments = SplitArguments(text);
  size_t bytes = 0;
  for (const std::string& a : arguments) {
    DV_FUZZ_CHECK(a.find('"') == std::string::npos);
    bytes += a.size();
  }
  DV_FUZZ_CHECK(bytes <= text.size());
  const std::vector<std::string> whole = SplitCommandLine(text);
  for (const std::string& a : whole) DV_FUZZ_CHECK(a.find('"') == std::string::npos);

  const ParsedStart start = ParseStart(arguments);
  if (start.request == StartRequest::kAddFavorite) {
    DV_FUZZ_CHECK(arguments.size() == 1 && arguments[0] == "/a:" + start.path);
  } else {
    DV_FUZZ_CHECK(start.path.empty());
  }

  // The record as sent and as read: any bytes are read safely, and a path
  // without a NUL comes back whole.
  const auto read = ReadAddFavoriteRecord(kAddFavoriteRecordType, data, size);
  if (size == 0 || size > kMaxAddFavoriteRecord) {
    DV_FUZZ_CHECK(!read);
  } else {
    DV_FUZZ_CHECK(read && text.starts_with(*read));
  }
  DV_FUZZ_CHECK(!ReadAddFavoriteRecord(kAddFavoriteRecordType + 1, data, size));
  const std::string path(text.substr(0, text.find('\0')));
  const std::string record = BuildAddFavoriteRecord(path);
  if (record.size() <= kMaxAddFavoriteRecord) {
    const auto back = ReadAddFavoriteRecord(kAddFavoriteRecordType, record.data(), record.size());
    DV_FUZZ_CHECK(back && *back == path);
  }
  return 0;
}
