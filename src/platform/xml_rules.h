#pragma once
// Rules every XmlReader/XmlWriter implementation applies alike, so a file
// written on one platform reads the same on the other and a writer never
// hands over a document that its reader would reject.

#include <span>
#include <string>
#include <string_view>

#include "platform/xml.h"

namespace dv {

inline std::string XmlTooDeepMessage() {
  return "The document is nested deeper than " + std::to_string(kMaxXmlDepth) + " levels.";
}

inline std::string XmlDoctypeMessage() {
  return "The document has a document type declaration, which is not allowed.";
}

// Names the writers accept: plain ASCII names without a namespace prefix.
// The program's own names are all of this kind, and every parser (whatever
// edition of the XML name rules it follows) reads them back.
inline bool IsWritableXmlName(std::string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!start && (i == 0 || !other)) return false;
  }
  return true;
}

// Values the writers accept: no C0 control characters. XML 1.0 cannot hold
// most of them at all, and tab, line feed and carriage return come back as
// blanks unless written as character references, which MXXMLWriter does not
// do. Windows names never contain any of them.
inline bool IsWritableXmlText(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Tab, line feed and carriage return reach a reader only as character
// references (&#9; &#10; &#13;); the readers turn them into blanks, as XML
// does with the same characters written plainly, so that whatever a file
// held can be written again.
inline void BlankControlCharacters(std::string& text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
}

// An element cannot carry the same attribute twice; the writers would write
// it and no reader would read it back.
inline bool HasDuplicateNames(std::span<const XmlAttribute> attributes) {
  for (size_t i = 1; i < attributes.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (attributes[i].name == attributes[k].name) return true;
    }
  }
  return false;
}

}  // namespace dv
