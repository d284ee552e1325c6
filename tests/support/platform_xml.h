#pragma once
// The platform's own XML implementation (libxml2 natively, MSXML 6 on
// Windows), so tests of file formats run against the code that ships.

#include <functional>
#include <memory>

#include "platform/xml.h"

namespace dv::test {

std::unique_ptr<XmlFactory> MakePlatformXml();
// Runs work on a thread of the test's own making with what the platform's
// XML needs there (COM on Windows).
void RunWithPlatformXml(const std::function<void()>& work);

}  // namespace dv::test
