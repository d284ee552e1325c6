#pragma once
// The platform's own XML implementation (libxml2 natively, MSXML 6 on
// Windows), so tests of file formats run against the code that ships.

#include <memory>

#include "platform/xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> MakePlatformXml();

}  // namespace dv::test
