#pragma once
// Reading with the MSXML 6 SAX reader, fed from an IStream over the
// document's bytes (the reader's other inputs are quadratic under Wine on
// one-line files). COM must be initialised on the calling thread (ComScope).

#include "platform/xml.h"

namespace dv {

class MsxmlReader final : public XmlReader {
 public:
  bool Parse(std::string_view document, XmlContentHandler& handler, std::string& error) override;
};

}  // namespace dv
