#include "recent/shell_link_parser.h"

#include <cstring>
#include <optional>
#include <string>

#include "common/cp1252.h"

namespace dv {
namespace {

constexpr uint32_t kHeaderSize = 0x4C;
// {00021401-0000-0000-C000-000000000046} as stored.
constexpr unsigned char kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr size_t kFlagsOffset = 0x14;
constexpr size_t kAttributesOffset = 0x18;

enum LinkFlag : uint32_t {
  kHasIdList = 0x01,
  kHasLinkInfo = 0x02,
  kHasName = 0x04,
  kIsUnicode = 0x80,
  kForceNoLinkInfo = 0x100,
};

enum LinkInfoFlag : uint32_t {
  kVolumeAndLocalPath = 0x01,
  kNetworkPath = 0x02,
};

// Longest text the shell's own reader hands out (MAX_PATH buffers).
constexpr size_t kLongestText = 260;

// Bounded little-endian reads over the file's bytes; a read past the end
// gives nothing rather than touching memory it does not own.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t Size() const { return bytes_.size(); }

  std::optional<uint32_t> U32(size_t at) const { return Read<uint32_t>(at); }
  std::optional<uint16_t> U16(size_t at) const { return Read<uint16_t>(at); }
  std::optional<uint8_t> U8(size_t at) const { return Read<uint8_t>(at); }

  // A NUL-terminated 8-bit text starting at `at` and ending before `end`.
  std::optional<std::string> Text8(size_t at, size_t end) const {
    if (at >= end || end > bytes_.size()) return std::nullopt;
    const size_t nul = bytes_.find('\0', at);
    if (nul == std::string_view::npos || nul >= end) return std::nullopt;
    return std::string(bytes_.substr(at, nul - at));
  }
  // A NUL-terminated UTF-16 text starting at `at` and ending before `end`.
  std::optional<std::u16string> Text16(size_t at, size_t end) const {
    if (at >= end || end > bytes_.size()) return std::nullopt;
    std::u16string text;
    for (size_t i = at; i + 1 < end; i += 2) {
      const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(bytes_[i]) |
                                               static_cast<unsigned char>(bytes_[i + 1]) << 8);
      if (c == 0) return text;
      text.push_back(c);
    }
    return std::nullopt;
  }
  std::optional<std::string_view> Span(size_t at, size_t length) const {
    if (at > bytes_.size() || length > bytes_.size() - at) return std::nullopt;
    return bytes_.substr(at, length);
  }

 private:
  template <class T>
  std::optional<T> Read(size_t at) const {
    if (at > bytes_.size() || sizeof(T) > bytes_.size() - at) return std::nullopt;
    T value{};
    for (size_t i = 0; i < sizeof(T); ++i) {
      value = static_cast<T>(value | static_cast<T>(static_cast<unsigned char>(bytes_[at + i]))
                                         << (8 * i));
    }
    return value;
  }

  std::string_view bytes_;
};

std::string FromUtf16(std::u16string_view text) {
  std::string out;
  Utf16ToCp1252(text, out);
  return out;
}

std::string Capped(std::string text) {
  if (text.size() > kLongestText) text.resize(kLongestText);
  return text;
}

// The ID list: its end, and the attributes its last item records when that
// item is a file-system entry (type 0x30 to 0x3F; bit 0x01 a folder; the
// attributes a 16-bit value 12 bytes into the item).
struct IdList {
  size_t end = 0;
  std::optional<uint32_t> lastItemAttributes;
};

std::optional<IdList> ReadIdList(const Reader& file, size_t at) {
  const auto size = file.U16(at);
  if (!size) return std::nullopt;
  IdList list;
  list.end = at + 2 + *size;
  if (list.end > file.Size()) return std::nullopt;
  size_t item = at + 2;
  std::optional<size_t> last;
  for (;;) {
    const auto itemSize = file.U16(item);
    if (!itemSize || item + 2 > list.end) return std::nullopt;
    if (*itemSize == 0) break;  // the terminator
    if (*itemSize < 2 || item + *itemSize > list.end) return std::nullopt;
    last = item;
    item += *itemSize;
  }
  if (last) {
    const auto itemSize = file.U16(*last);
    const auto type = file.U8(*last + 2);
    const auto attributes = file.U16(*last + 12);
    if (type && (*type & 0x70) == 0x30 && *itemSize >= 14 && attributes) {
      uint32_t value = *attributes;
      if (value == 0 && (*type & 0x01)) value = kTargetDirectory;
      // A file entry with no attributes says nothing: Wine's shell writes
      // such an entry for folders too.
      if (value != 0) list.lastItemAttributes = value;
    }
  }
  return list;
}

struct LinkInfo {
  size_t end = 0;
  std::optional<std::string> path;  // none: the link info names no path
};

// The local base path plus the common suffix, or the share's name plus the
// suffix; the Unicode forms when the structure carries them.
std::optional<LinkInfo> ReadLinkInfo(const Reader& file, size_t at) {
  const auto size = file.U32(at);
  const auto headerSize = file.U32(at + 4);
  const auto flags = file.U32(at + 8);
  const auto localOffset = file.U32(at + 16);
  const auto networkOffset = file.U32(at + 20);
  const auto suffixOffset = file.U32(at + 24);
  if (!size || !headerSize || !flags || !localOffset || !networkOffset || !suffixOffset) {
    return std::nullopt;
  }
  if (*size < 0x1C || *headerSize < 0x1C || *headerSize > *size || *size > file.Size() - at) {
    return std::nullopt;
  }
  LinkInfo info;
  info.end = at + *size;
  const bool unicode = *headerSize >= 0x24;
  const auto localOffsetW = unicode ? file.U32(at + 28) : std::nullopt;
  const auto suffixOffsetW = unicode ? file.U32(at + 32) : std::nullopt;
  if (unicode && (!localOffsetW || !suffixOffsetW)) return std::nullopt;

  const auto text = [&](uint32_t offset8,
                        std::optional<uint32_t> offset16) -> std::optional<std::string> {
    if (offset16 && *offset16 != 0) {
      const auto wide = file.Text16(at + *offset16, info.end);
      if (!wide) return std::nullopt;
      return FromUtf16(*wide);
    }
    return file.Text8(at + offset8, info.end);
  };
  std::optional<std::string> suffix;
  if (*suffixOffset != 0 || (suffixOffsetW && *suffixOffsetW != 0)) {
    suffix = text(*suffixOffset, suffixOffsetW);
    if (!suffix) return std::nullopt;
  }

  if (*flags & kVolumeAndLocalPath) {
    const auto local = text(*localOffset, localOffsetW);
    if (!local) return std::nullopt;
    info.path = *local + suffix.value_or("");
  } else if (*flags & kNetworkPath) {
    const size_t network = at + *networkOffset;
    const auto networkSize = file.U32(network);
    const auto nameOffset = file.U32(network + 8);
    if (!networkSize || !nameOffset || *networkSize < 0x14 || network + *networkSize > info.end) {
      return std::nullopt;
    }
    const size_t networkEnd = network + *networkSize;
    std::optional<std::string> name;
    if (*nameOffset > 0x14) {
      const auto nameOffsetW = file.U32(network + 20);
      if (!nameOffsetW) return std::nullopt;
      const auto wide = file.Text16(network + *nameOffsetW, networkEnd);
      if (wide) name = FromUtf16(*wide);
    }
    if (!name) name = file.Text8(network + *nameOffset, networkEnd);
    if (!name) return std::nullopt;
    info.path = suffix && !suffix->empty() ? *name + "\\" + *suffix : *name;
  }
  return info;
}

// The first of the string data: the description, when the link has one.
std::optional<std::string> ReadDescription(const Reader& file, size_t at, bool unicode) {
  const auto count = file.U16(at);
  if (!count) return std::nullopt;
  const auto chars = file.Span(at + 2, size_t{*count} * (unicode ? 2 : 1));
  if (!chars) return std::nullopt;
  // Some writers count a terminating NUL in; the text ends at the first.
  if (!unicode) return std::string(chars->substr(0, chars->find('\0')));
  std::u16string wide;
  for (size_t i = 0; i + 1 < chars->size(); i += 2) {
    const char16_t c = static_cast<char16_t>(static_cast<unsigned char>((*chars)[i]) |
                                             static_cast<unsigned char>((*chars)[i + 1]) << 8);
    if (c == 0) break;
    wide.push_back(c);
  }
  return FromUtf16(wide);
}

}  // namespace

ParsedLink ParseShellLink(std::string_view bytes) {
  ParsedLink parsed;
  if (bytes.size() > kLargestShellLink) return parsed;
  const Reader file(bytes);
  const auto headerSize = file.U32(0);
  if (!headerSize || *headerSize != kHeaderSize || bytes.size() < kHeaderSize ||
      std::memcmp(bytes.data() + 4, kLinkClassId, sizeof kLinkClassId) != 0) {
    return parsed;
  }
  const uint32_t flags = *file.U32(kFlagsOffset);
  const uint32_t headerAttributes = *file.U32(kAttributesOffset);

  size_t at = kHeaderSize;
  std::optional<IdList> idList;
  if (flags & kHasIdList) {
    idList = ReadIdList(file, at);
    if (!idList) return parsed;
    at = idList->end;
  }
  std::optional<LinkInfo> linkInfo;
  if (flags & kHasLinkInfo) {
    linkInfo = ReadLinkInfo(file, at);
    if (!linkInfo) return parsed;
    at = linkInfo->end;
  }
  std::string description;
  if (flags & kHasName) {
    const auto read = ReadDescription(file, at, (flags & kIsUnicode) != 0);
    if (!read) return parsed;
    description = Capped(*read);
  }

  const bool useLinkInfo = linkInfo && !(flags & kForceNoLinkInfo);
  if (!useLinkInfo || !linkInfo->path) {
    // No stored path: an ID list alone may still name a file-system target,
    // which only the shell can turn into a path; without one, the link has
    // no file-system target (a printer, a virtual folder).
    parsed.outcome = idList ? LinkParse::kAskShell : LinkParse::kTarget;
    parsed.target.description = description;
    return parsed;
  }
  ShortcutTarget& target = parsed.target;
  target.description = description;
  target.targetPath = Capped(*linkInfo->path);
  if (!target.targetPath.empty()) {
    // The header's record wins, so a deleted folder still reads as a folder;
    // a link saved without it (as Wine's shell saves them) has the ID list's.
    if (headerAttributes != 0) {
      target.targetAttributes = headerAttributes;
    } else if (idList && idList->lastItemAttributes) {
      target.targetAttributes = *idList->lastItemAttributes;
    } else {
      parsed.attributesRecorded = false;
    }
  }
  parsed.outcome = LinkParse::kTarget;
  return parsed;
}

}  // namespace dv
