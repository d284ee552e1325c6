#pragma once
// The XML seam on libxml2: SAX2 for reading, xmlTextWriter for writing.

#include "platform/xml.h"

namespace dv {

class LibXml2Factory final : public XmlFactory {
 public:
  std::unique_ptr<XmlReader> NewReader() override;
  std::unique_ptr<XmlWriter> NewWriter() override;
};

}  // namespace dv
