#pragma once
// The XML seam on MSXML 6: the SAX reader for reading, MXXMLWriter60 for
// writing. COM must be initialised (ComScope in msxml_com.h) on every thread
// that uses the factory's readers and writers; the seam never does it.

#include "platform/xml.h"

namespace dv {

class MsxmlFactory final : public XmlFactory {
 public:
  std::unique_ptr<XmlReader> NewReader() override;
  std::unique_ptr<XmlWriter> NewWriter() override;
};

}  // namespace dv
