#pragma once
// The XML implementation of the machine the tests run on.

#include <memory>

#include "platform/xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> NewXmlFactory();

}  // namespace dv::test
