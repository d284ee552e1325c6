#pragma once
// XML behind one small interface: a streaming reader and a streaming writer
// of elements and attributes (the program's files hold nothing else). Names
// and values are Windows-1252 on this side and UTF-8 in the files.
// Implementations: libxml2 natively, MSXML6 SAX and MXXMLWriter60 on Windows.

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace dv {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// Receives the elements of a document in order. The views are valid only
// during the call.
class XmlContentHandler {
 public:
  virtual ~XmlContentHandler() = default;
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement() = 0;
};

// Documents nested deeper than this are rejected with an error, on every
// platform alike.
inline constexpr int kMaxXmlDepth = 2048;

class XmlReader {
 public:
  virtual ~XmlReader() = default;
  // Parses a whole document held in memory. Returns false with a readable
  // error when it is not well-formed XML; the handler may have seen a part
  // of it by then, so callers commit what they built only on success.
  virtual bool Parse(std::string_view document, XmlContentHandler& handler, std::string& error) = 0;
};

class XmlWriter {
 public:
  virtual ~XmlWriter() = default;
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement() = 0;
  // Closes the document and hands over its UTF-8 bytes (no declaration, no
  // indentation). False with an error when any step failed.
  virtual bool Finish(std::string& document, std::string& error) = 0;
};

class XmlFactory {
 public:
  virtual ~XmlFactory() = default;
  virtual std::unique_ptr<XmlReader> NewReader() = 0;
  virtual std::unique_ptr<XmlWriter> NewWriter() = 0;
};

}  // namespace dv
