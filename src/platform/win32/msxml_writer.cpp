/*
 * Implements XmlWriter by driving MXXMLWriter60 through its SAX content handler into a ByteStream.
 * The constructor sets up the writer and starts the document. StartElement and EndElement forward
 * events while open_ tracks the element stack, and Finish ends the document and takes the bytes.
 * Any failure sets failed_ and keeps only the first message; after that the element calls do
 * nothing, and Finish reports the message.
 */
#include "platform/win32/msxml_writer.h"

#include "common/cp1252.h"
#include "platform/xml_rules.h"

namespace dv {
namespace {

VARIANT UnknownVariant(IUnknown* unknown) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UNKNOWN;
  v.punkVal = unknown;
  return v;
}

// Gives one UTF-16 unit per Windows-1252 byte, so the unit count equals the byte count.
void ToUtf16(std::string_view cp1252, std::u16string& out) {
  out.clear();
  for (const char c : cp1252) {
    out += static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  }
}

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

MsxmlWriter::MsxmlWriter() {
  output_ = ByteStream::ForOutput();
  if (!output_) {
    Fail("Out of memory.");
    return;
  }
  // If this fails, writer_ or content_ stays empty, and failed_ stops every later call from using
  // them.
  if (!Check(CreateInstance(CLSID_MXXMLWriter60, IID_IMXWriter, writer_.PutVoid()),
             "The XML writer (MSXML 6) is not available") ||
      !Check(writer_.As(IID_ISAXContentHandler, content_), "ISAXContentHandler")) {
    return;
  }
  const Bstr encoding(u"UTF-8");
  // The files hold UTF-8 without a declaration, a byte order mark or line
  // breaks.
  if (Check(writer_->put_encoding(encoding.get()), "encoding") &&
      Check(writer_->put_byteOrderMark(VARIANT_FALSE), "byteOrderMark") &&
      Check(writer_->put_omitXMLDeclaration(VARIANT_TRUE), "omitXMLDeclaration") &&
      Check(writer_->put_indent(VARIANT_FALSE), "indent") &&
      Check(writer_->put_output(UnknownVariant(static_cast<IStream*>(output_.get()))), "output")) {
    Check(content_->startDocument(), "startDocument");
  }
}

MsxmlWriter::~MsxmlWriter() {
  // The writer holds unwritten bytes and a reference to our stream.
  if (writer_) writer_->flush();
}

void MsxmlWriter::Fail(std::string message) {
  if (!failed_) error_ = std::move(message);
  failed_ = true;
}

bool MsxmlWriter::Check(HRESULT hr, const char* step) {
  if (SUCCEEDED(hr)) return true;
  Fail(std::string(step) + ": " + ComErrorText(hr));
  return false;
}

void MsxmlWriter::StartElement(std::string_view name, std::span<const XmlAttribute> attributes) {
  if (failed_) return;
  if (finished_) return Fail("The document was already finished.");
  // rooted_ stays true after the root closes, so a second top-level element is refused.
  if (open_.empty() && rooted_) return Fail("A document has only one root element.");
  if (open_.size() >= static_cast<size_t>(kMaxXmlDepth)) return Fail(XmlTooDeepMessage());
  if (!IsWritableXmlName(name)) return Fail("Not a valid XML name: \"" + std::string(name) + "\".");
  if (HasDuplicateNames(attributes)) return Fail("An attribute is given twice.");
  // The list is refilled for each element, before startElement reads it.
  attributes_.Clear();
  for (const XmlAttribute& a : attributes) {
    if (!IsWritableXmlName(a.name)) {
      return Fail("Not a valid XML name: \"" + std::string(a.name) + "\".");
    }
    if (!IsWritableXmlText(a.value)) {
      return Fail("The value of " + std::string(a.name) + " holds control characters.");
    }
    attributes_.Add(a.name, a.value);
  }
  // name16_ is a reused buffer; open_ keeps its own copy for the matching endElement.
  ToUtf16(name, name16_);
  const int length = static_cast<int>(name16_.size());
  // No namespaces are used: the URI is empty and the local name is the qualified name.
  if (!Check(content_->startElement(L"", 0, Wide(name16_), length, Wide(name16_), length,
                                    &attributes_),
             "startElement")) {
    return;
  }
  open_.push_back(name16_);
  rooted_ = true;
}

void MsxmlWriter::EndElement() {
  if (failed_) return;
  if (open_.empty()) return Fail("EndElement without an open element.");
  const std::u16string& name = open_.back();
  const int length = static_cast<int>(name.size());
  Check(content_->endElement(L"", 0, Wide(name), length, Wide(name), length), "endElement");
  // The element is popped even when endElement failed; in that case failed_ is already set.
  open_.pop_back();
}

bool MsxmlWriter::Finish(std::string& document, std::string& error) {
  // The checks run in order, and only the first one that fails sets the message.
  if (!failed_ && finished_) Fail("The document was already finished.");
  if (!failed_ && !rooted_) Fail("The document has no element.");
  if (!failed_ && !open_.empty()) {
    Fail("The document has " + std::to_string(open_.size()) + " unclosed elements.");
  }
  if (!failed_ && Check(content_->endDocument(), "endDocument")) {
    Check(writer_->flush(), "flush");
  }
  finished_ = true;
  if (failed_) {
    error = error_;
    return false;
  }
  // This is reached only without a failure, after endDocument and flush.
  document = output_->TakeBytes();
  // Some MSXML versions write a byte order mark whatever they are told.
  if (document.starts_with("\xEF\xBB\xBF")) document.erase(0, 3);
  return true;
}

}  // namespace dv
