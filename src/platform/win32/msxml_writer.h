#pragma once
// Writing with MXXMLWriter60, driven through its SAX content handler into an
// IStream of our own (given any other output it builds one huge string),
// with attributes from a list of our own (see AttributeList).
// COM must be initialised on the calling thread (ComScope).

#include <string>
#include <vector>

#include "platform/win32/msxml_attributes.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_guids.h"
#include "platform/win32/msxml_stream.h"
#include "platform/xml.h"

namespace dv {

class MsxmlWriter final : public XmlWriter {
 public:
  MsxmlWriter();
  ~MsxmlWriter() override;
  MsxmlWriter(const MsxmlWriter&) = delete;
  MsxmlWriter& operator=(const MsxmlWriter&) = delete;

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override;
  void EndElement() override;
  bool Finish(std::string& document, std::string& error) override;

 private:
  bool Check(HRESULT hr, const char* step);
  void Fail(std::string message);

  ComPtr<ByteStream> output_;
  AttributeList attributes_;
  ComPtr<IMXWriter> writer_;
  ComPtr<ISAXContentHandler> content_;
  std::vector<std::u16string> open_;  // names of the open elements, innermost last
  std::u16string name16_;
  bool rooted_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace dv
