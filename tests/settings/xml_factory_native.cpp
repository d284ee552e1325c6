/*
 * Gives the settings tests an XML factory backed by libxml2.
 */
#include "platform/native/libxml2_xml.h"
#include "xml_factory.h"

namespace dv::test {

std::unique_ptr<XmlFactory> NewXmlFactory() {
  return std::make_unique<LibXml2Factory>();
}

}  // namespace dv::test
