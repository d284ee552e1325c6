/*
 * Windows test XML hooks: an MSXML factory, and work handed to RunWithCom for the COM it needs.
 */
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform_xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> MakePlatformXml() {
  return std::make_unique<MsxmlFactory>();
}

void RunWithPlatformXml(const std::function<void()>& work) {
  RunWithCom(work);
}

}  // namespace dv::test
