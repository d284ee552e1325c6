#include "platform/win32/msxml_reader.h"

#include <exception>
#include <vector>

#include "common/cp1252.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_guids.h"
#include "platform/win32/msxml_stream.h"
#include "platform/xml_rules.h"

namespace dv {
namespace {

// What our callbacks return to stop the reader once they have an error.
constexpr HRESULT kStop = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0201);

std::u16string_view View(const wchar_t* text, int length) {
  if (!text || length <= 0) return {};
  return {reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)};
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// Whether the prolog holds a document type declaration. Reads the markup of
// 8-bit and UTF-8 documents and of UTF-16 ones (either byte order, with or
// without a byte order mark); a document in any other form parses without
// this check, relying on the reader's own prohibition.
bool HasDoctype(std::string_view document) {
  size_t start = 0, width = 1, low = 0;
  auto bytes = [&](std::string_view prefix) { return document.starts_with(prefix); };
  if (bytes("\xEF\xBB\xBF")) {
    start = 3;
  } else if (bytes("\xFF\xFE") || bytes(std::string_view("<\0", 2))) {
    start = bytes("\xFF\xFE") ? 2 : 0, width = 2;
  } else if (bytes("\xFE\xFF") || bytes(std::string_view("\0<", 2))) {
    start = bytes("\xFE\xFF") ? 2 : 0, width = 2, low = 1;
  }
  // The i-th character: its ASCII value, 0x100 for anything else, -1 at the end.
  auto at = [&](size_t i) -> int {
    const size_t p = start + i * width;
    if (p + width > document.size()) return -1;
    if (width == 2 && document[p + 1 - low] != '\0') return 0x100;
    return static_cast<unsigned char>(document[p + low]);
  };
  auto matches = [&](size_t i, std::string_view text) {
    for (size_t k = 0; k < text.size(); ++k) {
      if (at(i + k) != static_cast<unsigned char>(text[k])) return false;
    }
    return true;
  };
  auto skipPast = [&](size_t i, std::string_view end) -> size_t {
    while (at(i) >= 0 && !matches(i, end)) ++i;
    return at(i) < 0 ? std::string_view::npos : i + end.size();
  };
  for (size_t i = 0; i != std::string_view::npos;) {
    const int c = at(i);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (matches(i, "<?")) {
      i = skipPast(i + 2, "?>");
    } else if (matches(i, "<!--")) {
      i = skipPast(i + 4, "-->");
    } else {
      return matches(i, "<!DOCTYPE");
    }
  }
  return false;
}

// Whether the document is in an ASCII-based encoding, where a byte '>' or
// '<' is always that character (UTF-8, ISO-8859-x, windows-125x, the East
// Asian multi-byte sets), rather than UTF-16 or UTF-32.
bool IsAsciiBased(std::string_view document) {
  if (document.size() < 2) return true;
  const auto a = static_cast<unsigned char>(document[0]);
  const auto b = static_cast<unsigned char>(document[1]);
  return a != 0 && b != 0 && !(a == 0xFF && b == 0xFE) && !(a == 0xFE && b == 0xFF);
}

// The line of the document that the reader's line is on when it read it
// with a line feed after every "><" (see ByteStream).
int OriginalLine(std::string_view document, int readerLine) {
  int reader = 1, original = 1;
  for (size_t i = 0; i < document.size() && reader < readerLine; ++i) {
    if (document[i] == '\n') {
      ++reader, ++original;
    } else if (document[i] == '>' && i + 1 < document.size() && document[i + 1] == '<') {
      ++reader;
    }
  }
  return original;
}

bool IsNamespaceDeclaration(std::u16string_view qName) {
  return qName.starts_with(u"xmlns") && (qName.size() == 5 || qName[5] == u':');
}

// Receives the reader's events. It lives on the stack of Parse, and the
// reader lets go of it before Parse returns, so it counts no references.
class SaxSink final : public ISAXContentHandler,
                      public ISAXErrorHandler,
                      public ISAXLexicalHandler {
 public:
  explicit SaxSink(XmlContentHandler& handler) : handler_(handler) {}

  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }
  // The line the reader reported with its error (0 for our own errors).
  int ErrorLine() const { return errorLine_; }
  std::exception_ptr Exception() const { return exception_; }

  HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISAXContentHandler) {
      *out = static_cast<ISAXContentHandler*>(this);
    } else if (iid == IID_ISAXErrorHandler) {
      *out = static_cast<ISAXErrorHandler*>(this);
    } else if (iid == IID_ISAXLexicalHandler) {
      *out = static_cast<ISAXLexicalHandler*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return 2; }
  ULONG WINAPI Release() override { return 1; }

  // ISAXContentHandler
  HRESULT WINAPI putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT WINAPI startDocument() override { return S_OK; }
  HRESULT WINAPI endDocument() override { return S_OK; }
  HRESULT WINAPI startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override {
    return S_OK;
  }
  HRESULT WINAPI endPrefixMapping(const wchar_t*, int) override { return S_OK; }

  HRESULT WINAPI startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qName,
                              int qNameLength, ISAXAttributes* attributes) override {
    if (failed_) return kStop;
    if (++depth_ > kMaxXmlDepth) return Fail(XmlTooDeepMessage());
    Utf16ToCp1252(View(qName, qNameLength), name_);
    int count = 0;
    if (attributes && FAILED(attributes->getLength(&count))) count = 0;
    const auto n = static_cast<size_t>(count);
    if (names_.size() < n) {
      names_.resize(n);
      values_.resize(n);
    }
    attributes_.clear();
    for (int i = 0; i < count; ++i) {
      const wchar_t* text = nullptr;
      int length = 0;
      if (FAILED(attributes->getQName(i, &text, &length))) return Fail("Unreadable attribute.");
      // Namespace declarations are not attributes (some readers report
      // them whatever they are told).
      if (IsNamespaceDeclaration(View(text, length))) continue;
      Utf16ToCp1252(View(text, length), names_[i]);
      if (FAILED(attributes->getValue(i, &text, &length))) return Fail("Unreadable attribute.");
      Utf16ToCp1252(View(text, length), values_[i]);
      BlankControlCharacters(values_[i]);
      attributes_.push_back({names_[i], values_[i]});
    }
    try {
      handler_.StartElement(name_, attributes_);
    } catch (...) {
      return Abandon();
    }
    return S_OK;
  }

  HRESULT WINAPI endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*,
                            int) override {
    if (failed_) return kStop;
    --depth_;
    try {
      handler_.EndElement();
    } catch (...) {
      return Abandon();
    }
    return S_OK;
  }

  HRESULT WINAPI characters(const wchar_t*, int) override { return S_OK; }
  HRESULT WINAPI ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
  HRESULT WINAPI processingInstruction(const wchar_t*, int, const wchar_t*, int) override {
    return S_OK;
  }
  HRESULT WINAPI skippedEntity(const wchar_t*, int) override { return S_OK; }

  // ISAXErrorHandler: every error ends the parse; warnings are ignored.
  HRESULT WINAPI error(ISAXLocator* locator, const wchar_t* message, HRESULT hr) override {
    return fatalError(locator, message, hr);
  }
  HRESULT WINAPI fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT hr) override {
    if (!failed_) {
      int line = 0;
      if (!locator || FAILED(locator->getLineNumber(&line))) line = 0;
      std::string text;
      Utf16ToCp1252(message ? std::u16string_view(reinterpret_cast<const char16_t*>(message))
                            : std::u16string_view(),
                    text);
      text = Trimmed(std::move(text));
      if (text.empty()) text = ComErrorText(hr);
      Fail(std::move(text));
      errorLine_ = line;
    }
    return FAILED(hr) ? hr : kStop;
  }
  HRESULT WINAPI ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }

  // ISAXLexicalHandler: only here to refuse document type declarations, the
  // door to external and exponentially expanding entities.
  HRESULT WINAPI startDTD(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override {
    return Fail(XmlDoctypeMessage());
  }
  HRESULT WINAPI endDTD() override { return S_OK; }
  HRESULT WINAPI startEntity(const wchar_t*, int) override { return S_OK; }
  HRESULT WINAPI endEntity(const wchar_t*, int) override { return S_OK; }
  HRESULT WINAPI startCDATA() override { return S_OK; }
  HRESULT WINAPI endCDATA() override { return S_OK; }
  HRESULT WINAPI comment(const wchar_t*, int) override { return S_OK; }

 private:
  HRESULT Fail(std::string message) {
    if (!failed_) error_ = std::move(message);
    failed_ = true;
    return kStop;
  }
  // An exception from the handler must not unwind through the reader; it
  // is thrown again once the reader is gone.
  HRESULT Abandon() {
    exception_ = std::current_exception();
    return Fail("The document was abandoned.");
  }

  XmlContentHandler& handler_;
  int depth_ = 0;
  bool failed_ = false;
  std::string error_;
  int errorLine_ = 0;
  std::exception_ptr exception_;
  // Reused buffers: one conversion per name and value without reallocating.
  std::string name_;
  std::vector<std::string> names_, values_;
  std::vector<XmlAttribute> attributes_;
};

VARIANT UnknownVariant(IUnknown* unknown) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UNKNOWN;
  v.punkVal = unknown;
  return v;
}

// Detaches the sink from the reader however Parse leaves.
class SinkAttachment {
 public:
  SinkAttachment(ISAXXMLReader& reader, SaxSink& sink) : reader_(reader) {
    ok_ = SUCCEEDED(reader_.putContentHandler(&sink)) && SUCCEEDED(reader_.putErrorHandler(&sink));
    lexical_ =
        SUCCEEDED(reader_.putProperty(L"http://xml.org/sax/properties/lexical-handler",
                                      UnknownVariant(static_cast<ISAXLexicalHandler*>(&sink))));
  }
  ~SinkAttachment() {
    reader_.putContentHandler(nullptr);
    reader_.putErrorHandler(nullptr);
    if (lexical_) {
      reader_.putProperty(L"http://xml.org/sax/properties/lexical-handler",
                          UnknownVariant(nullptr));
    }
  }
  SinkAttachment(const SinkAttachment&) = delete;
  SinkAttachment& operator=(const SinkAttachment&) = delete;

  bool Ok() const { return ok_; }
  bool Lexical() const { return lexical_; }

 private:
  ISAXXMLReader& reader_;
  bool ok_ = false;
  bool lexical_ = false;
};

}  // namespace

bool MsxmlReader::Parse(std::string_view document, XmlContentHandler& handler, std::string& error) {
  if (HasDoctype(document)) {
    error = XmlDoctypeMessage();
    return false;
  }
  SaxSink sink(handler);  // outlives the reader, which points at it
  ComPtr<ISAXXMLReader> reader;
  HRESULT hr = CreateInstance(CLSID_SAXXMLReader60, IID_ISAXXMLReader, reader.PutVoid());
  if (FAILED(hr)) {
    error = "The XML reader (MSXML 6) is not available: " + ComErrorText(hr);
    return false;
  }
  // No document type declarations, so no external or expanding entities:
  // the prolog check above, the reader's feature and the lexical handler
  // each refuse them (Wine's reader ignores the feature).
  const bool prohibited = SUCCEEDED(reader->putFeature(L"prohibit-dtd", VARIANT_TRUE));
  reader->putFeature(L"http://xml.org/sax/features/external-general-entities", VARIANT_FALSE);
  reader->putFeature(L"http://xml.org/sax/features/external-parameter-entities", VARIANT_FALSE);
  reader->putFeature(L"http://xml.org/sax/features/namespace-prefixes", VARIANT_FALSE);
  // MSXML 6 stops at 256 levels by default. The limit is ours, alike on
  // every platform: the reader's is set a little above it so that our
  // handler reports the first level too many, with our message.
  VARIANT depth;
  VariantInit(&depth);
  depth.vt = VT_I4;
  depth.lVal = kMaxXmlDepth + 2;
  reader->putProperty(L"max-element-depth", depth);
  SinkAttachment attachment(*reader.get(), sink);
  if (!attachment.Ok() || (!prohibited && !attachment.Lexical())) {
    error = "The XML reader (MSXML 6) could not be set up.";
    return false;
  }
  const bool breakLines = IsAsciiBased(document);
  const ComPtr<ByteStream> stream =
      breakLines ? ByteStream::OverBytesWithLineBreaks(document) : ByteStream::OverBytes(document);
  if (!stream) {
    error = "Out of memory.";
    return false;
  }
  hr = reader->parse(UnknownVariant(static_cast<IStream*>(stream.get())));
  if (sink.Exception()) std::rethrow_exception(sink.Exception());
  if (sink.Failed()) {
    error = sink.Error();
    if (const int line = sink.ErrorLine(); line > 0) {
      error =
          "Line " + std::to_string(breakLines ? OriginalLine(document, line) : line) + ": " + error;
    }
    return false;
  }
  if (FAILED(hr)) {
    error = "The document could not be read: " + ComErrorText(hr);
    return false;
  }
  return true;
}

}  // namespace dv
