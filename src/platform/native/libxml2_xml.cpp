#include "platform/native/libxml2_xml.h"

#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "common/cp1252.h"
#include "platform/xml_rules.h"

namespace dv {
namespace {

std::string_view View(const xmlChar* begin, const xmlChar* end) {
  return {reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin)};
}

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

struct ParseState {
  XmlContentHandler* handler = nullptr;
  xmlParserCtxtPtr context = nullptr;
  int depth = 0;
  std::string error;
  std::exception_ptr exception;
  // Reused buffers: one conversion per name and value without reallocating.
  std::string name;
  std::vector<std::string> values;
  std::vector<std::string> names;
  std::vector<XmlAttribute> attributes;
};

void QualifiedName(const xmlChar* prefix, const xmlChar* local, std::string& out) {
  std::string utf8;
  if (prefix) utf8.append(View(prefix)).append(":");
  utf8.append(View(local));
  Utf8ToCp1252(utf8, out);
}

void Stop(ParseState& s, std::string message) {
  if (s.error.empty()) s.error = std::move(message);
  xmlStopParser(s.context);
}

// An exception from the handler must not unwind through libxml2 (its
// context would leak and its state break); Parse throws it again.
void Abandon(ParseState& s) {
  s.exception = std::current_exception();
  Stop(s, "The document was abandoned.");
}

void OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
  auto& s = *static_cast<ParseState*>(ctx);
  if (!s.error.empty()) return;
  if (++s.depth > kMaxXmlDepth) return Stop(s, XmlTooDeepMessage());
  QualifiedName(prefix, localname, s.name);
  const auto count = static_cast<size_t>(attributeCount);
  if (s.values.size() < count) {
    s.values.resize(count);
    s.names.resize(count);
  }
  s.attributes.clear();
  for (size_t i = 0; i < count; ++i) {
    const xmlChar** a = attributes + 5 * i;  // localname, prefix, URI, value, end
    QualifiedName(a[1], a[0], s.names[i]);
    Utf8ToCp1252(View(a[3], a[4]), s.values[i]);
    BlankControlCharacters(s.values[i]);
    s.attributes.push_back({s.names[i], s.values[i]});
  }
  try {
    s.handler->StartElement(s.name, s.attributes);
  } catch (...) {
    Abandon(s);
  }
}

void OnEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto& s = *static_cast<ParseState*>(ctx);
  if (!s.error.empty()) return;
  --s.depth;
  try {
    s.handler->EndElement();
  } catch (...) {
    Abandon(s);
  }
}

// Document type declarations are refused before their subsets are read:
// they are the door to external and exponentially expanding entities, and
// the files never have one.
void OnDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Stop(*static_cast<ParseState*>(ctx), XmlDoctypeMessage());
}

// Errors are collected from the context, not printed.
void OnError(void*, const xmlError*) {}

// A document may name external entities; reading one would reach other
// files or machines, so every external entity resolves to nothing.
xmlParserInputPtr RefuseExternalEntities(const char*, const char*, xmlParserCtxtPtr) {
  return nullptr;
}

class LibXml2Reader final : public XmlReader {
 public:
  bool Parse(std::string_view document, XmlContentHandler& handler, std::string& error) override {
    static const bool loaderSet = (xmlSetExternalEntityLoader(RefuseExternalEntities), true);
    (void)loaderSet;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    sax.internalSubset = OnDoctype;
    sax.serror = reinterpret_cast<xmlStructuredErrorFunc>(OnError);
    ParseState state;
    state.handler = &handler;
    if (document.size() > static_cast<size_t>(INT32_MAX)) {
      error = "The document is too large.";
      return false;
    }
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> owner(
        xmlCreatePushParserCtxt(&sax, &state, nullptr, 0, nullptr), xmlFreeParserCtxt);
    xmlParserCtxtPtr context = owner.get();
    if (!context) {
      error = "Out of memory.";
      return false;
    }
    state.context = context;
    // No network, no external entities; nesting is limited by the handler.
    // Entities are replaced (otherwise "&amp;" in an attribute reaches us as
    // "&#38;"); with document types refused only the predefined ones and
    // character references remain, and external ones are never loaded (see
    // RefuseExternalEntities).
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOWARNING |
                                   XML_PARSE_NOERROR | XML_PARSE_NOENT);
    // Feed in slices: one call with the whole buffer would be a single chunk
    // of up to 2 GB for the parser's int sizes.
    constexpr size_t kSlice = 1 << 20;
    int rc = 0;
    for (size_t at = 0; rc == 0 && at < document.size() && state.error.empty(); at += kSlice) {
      const size_t n = std::min(kSlice, document.size() - at);
      rc = xmlParseChunk(context, document.data() + at, static_cast<int>(n), 0);
    }
    if (rc == 0 && state.error.empty()) rc = xmlParseChunk(context, nullptr, 0, 1);
    if (state.exception) std::rethrow_exception(state.exception);
    if (!state.error.empty()) {
      error = state.error;
      return false;
    }
    // Namespace errors (an undeclared prefix) count as errors, as in MSXML.
    if (rc == 0 && context->wellFormed && context->nsWellFormed) return true;
    if (const xmlError* e = xmlCtxtGetLastError(context); e && e->message) {
      std::string message = e->message;
      while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
      }
      error = "Line " + std::to_string(e->line) + ": " + message;
    } else {
      error = "The document is not well-formed XML.";
    }
    return false;
  }
};

int AppendToString(void* context, const char* buffer, int length) {
  static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(length));
  return length;
}

class LibXml2Writer final : public XmlWriter {
 public:
  LibXml2Writer() {
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(AppendToString, nullptr, &output_, nullptr);
    writer_ = out ? xmlNewTextWriter(out) : nullptr;
    if (!writer_) {
      Fail("The XML writer could not be created.");
      if (out) xmlOutputBufferClose(out);
      return;
    }
    // Without a document encoding the writer turns every non-ASCII
    // character into a character reference; the files hold plain UTF-8. The
    // declaration that this writes is dropped: the files have none.
    if (xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) < 0 ||
        xmlTextWriterFlush(writer_) < 0) {
      Fail("The XML writer could not be created.");
    }
    output_.clear();
  }
  ~LibXml2Writer() override {
    if (writer_) xmlFreeTextWriter(writer_);
  }
  LibXml2Writer(const LibXml2Writer&) = delete;
  LibXml2Writer& operator=(const LibXml2Writer&) = delete;

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    if (failed_) return;
    if (finished_) return Fail("The document was already finished.");
    if (open_ == 0 && rooted_) return Fail("A document has only one root element.");
    if (open_ >= kMaxXmlDepth) return Fail(XmlTooDeepMessage());
    if (!IsWritableXmlName(name)) {
      return Fail("Not a valid XML name: \"" + std::string(name) + "\".");
    }
    if (HasDuplicateNames(attributes)) return Fail("An attribute is given twice.");
    Utf8(name, name8_);
    if (xmlTextWriterStartElement(writer_, Bytes(name8_)) < 0) return Fail("startElement failed.");
    ++open_;
    rooted_ = true;
    for (const XmlAttribute& a : attributes) {
      if (!IsWritableXmlName(a.name)) {
        return Fail("Not a valid XML name: \"" + std::string(a.name) + "\".");
      }
      if (!IsWritableXmlText(a.value)) {
        return Fail("The value of " + std::string(a.name) + " holds control characters.");
      }
      Utf8(a.name, name8_);
      Utf8(a.value, value8_);
      if (xmlTextWriterWriteAttribute(writer_, Bytes(name8_), Bytes(value8_)) < 0) {
        return Fail("addAttribute failed.");
      }
    }
  }

  void EndElement() override {
    if (failed_) return;
    if (open_ == 0) return Fail("EndElement without an open element.");
    if (xmlTextWriterEndElement(writer_) < 0) return Fail("endElement failed.");
    --open_;
  }

  bool Finish(std::string& document, std::string& error) override {
    if (!failed_ && finished_) Fail("The document was already finished.");
    if (!failed_ && !rooted_) Fail("The document has no element.");
    if (!failed_ && open_ != 0) {
      Fail("The document has " + std::to_string(open_) + " unclosed elements.");
    }
    if (!failed_ && xmlTextWriterFlush(writer_) < 0) Fail("The document could not be flushed.");
    finished_ = true;
    if (failed_) {
      error = error_;
      return false;
    }
    document = std::move(output_);
    output_.clear();
    return true;
  }

 private:
  static const xmlChar* Bytes(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
  }
  static void Utf8(std::string_view cp1252, std::string& out) { Cp1252ToUtf8(cp1252, out); }

  void Fail(std::string message) {
    if (!failed_) error_ = std::move(message);
    failed_ = true;
  }

  std::string output_;
  xmlTextWriterPtr writer_ = nullptr;
  int open_ = 0;
  bool rooted_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::string error_;
  std::string name8_, value8_;
};

}  // namespace

std::unique_ptr<XmlReader> LibXml2Factory::NewReader() {
  return std::make_unique<LibXml2Reader>();
}
std::unique_ptr<XmlWriter> LibXml2Factory::NewWriter() {
  return std::make_unique<LibXml2Writer>();
}

}  // namespace dv
