#include "platform/win32/msxml_xml.h"
#include "platform_xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> MakePlatformXml() {
  return std::make_unique<MsxmlFactory>();
}

}  // namespace dv::test
