/*
 * Native test XML hooks: a libxml2 factory, and work run straight on the caller's thread.
 */
#include "platform/native/libxml2_xml.h"
#include "platform_xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> MakePlatformXml() {
  return std::make_unique<LibXml2Factory>();
}

void RunWithPlatformXml(const std::function<void()>& work) {
  work();
}

}  // namespace dv::test
