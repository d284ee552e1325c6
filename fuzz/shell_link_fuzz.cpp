// The quick shell link reader over any bytes: it never reads outside them,
// and what it returns keeps the shell reader's limits.

#include "fuzz_support.h"
#include "recent/shell_link_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedLink parsed = ParseShellLink(bytes);
  DV_FUZZ_CHECK(parsed.target.targetPath.size() <= 260);
  DV_FUZZ_CHECK(parsed.target.description.size() <= 260);
  if (parsed.outcome != LinkParse::kTarget) {
    DV_FUZZ_CHECK(parsed.target.targetPath.empty());
  }
  // Attributes belong to a target path.
  if (parsed.target.targetPath.empty()) DV_FUZZ_CHECK(parsed.target.targetAttributes == 0);
  // Anything shorter than a header is never a link.
  if (size < 0x4C) DV_FUZZ_CHECK(parsed.outcome == LinkParse::kNotALink);
  const ParsedLink again = ParseShellLink(bytes);
  DV_FUZZ_CHECK(again.outcome == parsed.outcome &&
                again.target.targetPath == parsed.target.targetPath);
  return 0;
}
