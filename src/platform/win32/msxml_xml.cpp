/*
 * Hands out MSXML-backed readers and writers, each a fresh object owned by the caller.
 */
#include "platform/win32/msxml_xml.h"

#include "platform/win32/msxml_reader.h"
#include "platform/win32/msxml_writer.h"

namespace dv {

std::unique_ptr<XmlReader> MsxmlFactory::NewReader() {
  return std::make_unique<MsxmlReader>();
}
std::unique_ptr<XmlWriter> MsxmlFactory::NewWriter() {
  return std::make_unique<MsxmlWriter>();
}

}  // namespace dv
