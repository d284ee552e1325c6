#pragma once
// Writes shell link files (.lnk) byte by byte, after the published Shell
// Link binary format, so tests and benchmarks build exactly the link they
// mean, damaged ones included.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dv::test {

struct LinkIdItem {
  uint8_t type = 0x32;  // 0x31 a file-system folder, 0x32 a file, 0x1F a root
  uint16_t attributes = 0;
};

struct LinkBytesLayout {
  uint32_t headerAttributes = 0;
  bool forceNoLinkInfo = false;
  std::vector<LinkIdItem> idList;  // none: no ID list
  bool hasIdList = false;
  // The link info: a local base path with a common suffix, or a share.
  bool hasLinkInfo = true;
  std::string localPath;      // 8-bit
  std::u16string localPathW;  // when not empty: the Unicode fields too
  std::string suffix;
  std::string networkName;                 // when not empty: a network link instead of a local one
  std::optional<std::string> description;  // 8-bit, or UTF-16 when unicode
  std::u16string descriptionW;
  bool unicode = false;
};

inline void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
inline void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void SetU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutText16(std::string& out, std::u16string_view text) {
  for (char16_t c : text) PutU16(out, c);
  PutU16(out, 0);
}

inline std::string ShellLinkBytes(const LinkBytesLayout& layout) {
  std::string out;
  PutU32(out, 0x4C);
  const unsigned char classId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  out.append(reinterpret_cast<const char*>(classId), 16);
  uint32_t flags = 0;
  if (layout.hasIdList) flags |= 0x01;
  if (layout.hasLinkInfo) flags |= 0x02;
  if (layout.description) flags |= 0x04;
  if (layout.unicode) flags |= 0x80;
  if (layout.forceNoLinkInfo) flags |= 0x100;
  PutU32(out, flags);
  PutU32(out, layout.headerAttributes);
  out.append(0x4C - out.size(), '\0');  // times, size, icon, show, hot key, reserved

  if (layout.hasIdList) {
    std::string items;
    for (const LinkIdItem& item : layout.idList) {
      std::string data;
      data.push_back(static_cast<char>(item.type));
      data.push_back('\0');
      PutU32(data, 0);  // size
      PutU32(data, 0);  // DOS date and time
      PutU16(data, item.attributes);
      data += "name";
      data.push_back('\0');
      PutU16(items, static_cast<uint16_t>(data.size() + 2));
      items += data;
    }
    PutU16(items, 0);
    PutU16(out, static_cast<uint16_t>(items.size()));
    out += items;
  }

  if (layout.hasLinkInfo) {
    const bool wide = !layout.localPathW.empty();
    const uint32_t headerSize = wide ? 0x24 : 0x1C;
    std::string info(headerSize, '\0');
    const bool network = !layout.networkName.empty();
    SetU32(info, 4, headerSize);
    SetU32(info, 8, network ? 0x02 : 0x01);
    if (network) {
      SetU32(info, 20, static_cast<uint32_t>(info.size()));
      std::string block;
      PutU32(block, 0);  // size, set below
      PutU32(block, 0x02);
      PutU32(block, 0x14);  // name right after this 20-byte header
      PutU32(block, 0);
      PutU32(block, 0x20000);
      block += layout.networkName;
      block.push_back('\0');
      SetU32(block, 0, static_cast<uint32_t>(block.size()));
      info += block;
    } else {
      SetU32(info, 12, static_cast<uint32_t>(info.size()));
      PutU32(info, 0x10);  // the volume ID: size, drive type, serial, label offset
      PutU32(info, 3);
      PutU32(info, 0x1234);
      PutU32(info, 0x10);
      SetU32(info, 16, static_cast<uint32_t>(info.size()));
      info += layout.localPath;
      info.push_back('\0');
    }
    SetU32(info, 24, static_cast<uint32_t>(info.size()));
    info += layout.suffix;
    info.push_back('\0');
    if (wide) {
      SetU32(info, 28, static_cast<uint32_t>(info.size()));
      PutText16(info, layout.localPathW);
      SetU32(info, 32, static_cast<uint32_t>(info.size()));
      std::u16string suffixW(layout.suffix.begin(), layout.suffix.end());
      PutText16(info, suffixW);
    }
    SetU32(info, 0, static_cast<uint32_t>(info.size()));
    out += info;
  }

  if (layout.description) {
    if (layout.unicode) {
      PutU16(out, static_cast<uint16_t>(layout.descriptionW.size()));
      for (char16_t c : layout.descriptionW) PutU16(out, c);
    } else {
      PutU16(out, static_cast<uint16_t>(layout.description->size()));
      out += *layout.description;
    }
  }
  PutU32(out, 0);  // the terminal extra data block
  return out;
}

}  // namespace dv::test
