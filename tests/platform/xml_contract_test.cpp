// One contract for every XML implementation: the same cases run against
// libxml2 natively and against MSXML 6 under Wine.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "platform/file_system.h"
#include "platform/xml.h"
#include "platform/xml_rules.h"
#include "real_file_system.h"
#include "support/platform_xml.h"

namespace dv {
namespace {

// A readable, unambiguous trace of the events: <name a=[value]> and </>,
// bytes outside printable ASCII (and the brackets) as \xHH.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal backslash in a value cannot pass for the start of
    // a \xHH escape, and the brackets are escaped so a value's ] cannot end its [..]. For example,
    // byte 0xE9 becomes the four characters \xE9, which the expected traces spell as "\\xE9".
    if (byte < 0x20 || byte > 0x7E || c == '[' || c == ']' || c == '\\') {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // The high nibble comes first, then the low one: 0xE9 gives kHex[14], which is 'E', then
      // kHex[9], which is '9'.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Turns parser callbacks into a trace in the same form TraceOf builds from a tree. It also tracks
// nesting, so SawWholeDocument can tell a complete parse from a partial one.
class Recorder : public XmlContentHandler {
 public:
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    trace += "<" + Escaped(name);
    for (const XmlAttribute& a : attributes) {
      trace += " " + Escaped(a.name) + "=[" + Escaped(a.value) + "]";
    }
    trace += ">";
    ++starts;
    // Only starts at depth zero count as roots, so two top-level elements give roots_ == 2.
    if (depth_++ == 0) ++roots_;
  }
  void EndElement() override {
    trace += "</>";
    // An end with nothing open is flagged instead of letting depth drop below zero, which could
    // let a later depth_ == 0 check pass by accident.
    if (depth_ == 0) {
      endWithoutStart_ = true;
    } else {
      --depth_;
    }
  }

  // One root, every element ended: what a reader that reports success must
  // have delivered, never a part of a document.
  bool SawWholeDocument() const { return roots_ == 1 && depth_ == 0 && !endWithoutStart_; }

  std::string trace;
  int starts = 0;

 private:
  int depth_ = 0;
  int roots_ = 0;
  bool endWithoutStart_ = false;
};

// A message a user can act on: words, not an empty "Line 3: " or a code
// with stray control bytes (the parsers' own texts may run over lines).
bool IsClearError(std::string_view error) {
  if (error.starts_with("Line ")) {
    const size_t colon = error.find(": ");
    if (colon == std::string_view::npos) return false;
    error.remove_prefix(colon + 2);
  }
  int letters = 0;
  for (const char c : error) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++letters;
  }
  // Five ASCII letters is the bar: a bare "-1" has none and fails, while "Error" just passes.
  return letters >= 5;
}

struct Attr {
  std::string name, value;
};

// A tree to write, and the trace reading it back must give.
struct Element {
  std::string name;
  std::vector<Attr> attributes;
  std::vector<Element> children;
};

// Builds the expected trace by recursion in document order, in Recorder's exact format. It always
// writes a separate </>, because a reader reports an end event even for an element written as
// <x/>.
std::string TraceOf(const Element& e) {
  std::string out = "<" + Escaped(e.name);
  for (const Attr& a : e.attributes) out += " " + Escaped(a.name) + "=[" + Escaped(a.value) + "]";
  out += ">";
  for (const Element& c : e.children) out += TraceOf(c);
  return out + "</>";
}

// Follows the same recursion as TraceOf, so reading back a tree written here must give exactly
// TraceOf's trace.
void WriteTree(XmlWriter& writer, const Element& e) {
  std::vector<XmlAttribute> attributes;
  for (const Attr& a : e.attributes) attributes.push_back({a.name, a.value});
  writer.StartElement(e.name, attributes);
  for (const Element& c : e.children) WriteTree(writer, c);
  writer.EndElement();
}

// Holds every byte value from 0x20 to 0xFF, 224 in all, including the ASCII characters that XML
// needs escaped.
std::string AllCp1252Text() {
  std::string text;
  for (int b = 0x20; b <= 0xFF; ++b) text += static_cast<char>(b);
  return text;
}

// A UTF-16LE document with its byte order mark.
std::string Utf16Le(std::u16string_view text) {
  // FF FE is the little-endian byte order mark.
  std::string out = "\xFF\xFE";
  for (const char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

class XmlContract : public ::testing::Test {
 protected:
  void SetUp() override { xml_ = test::MakePlatformXml(); }

  // Parses with a new reader; the error is empty on success.
  bool Read(std::string_view document, Recorder& recorder, std::string& error) {
    error.clear();
    const bool ok = xml_->NewReader()->Parse(document, recorder, error);
    // Every parse routed through Read checks the rule that success and an empty error go together.
    EXPECT_EQ(ok, error.empty()) << error;
    return ok;
  }
  std::string TraceOrError(std::string_view document) {
    Recorder recorder;
    std::string error;
    // Folding the error into the returned string lets each case compare a single value, and a
    // mismatch then shows the message.
    return Read(document, recorder, error) ? recorder.trace : "error: " + error;
  }

  std::string Written(const Element& root) {
    auto writer = xml_->NewWriter();
    WriteTree(*writer, root);
    std::string document, error;
    EXPECT_TRUE(writer->Finish(document, error)) << error;
    return document;
  }
  // Writes with a script of calls; returns the error of Finish, or "ok".
  std::string WriteError(const std::function<void(XmlWriter&)>& script) {
    auto writer = xml_->NewWriter();
    script(*writer);
    std::string document, error;
    // Only the result of Finish is judged; the scripted StartElement and EndElement calls return
    // nothing that is checked here.
    if (writer->Finish(document, error)) return "ok";
    EXPECT_FALSE(error.empty());
    return error;
  }

  std::unique_ptr<XmlFactory> xml_;
};

TEST_F(XmlContract, WriterEmitsCompactUtf8WithoutDeclaration) {
  const Element root{"DirvaneData",
                     {{"App", "C:\\Apps\\Dirvane.exe"}},
                     {{"item", {{"text", "caf\xE9 \x80"}}, {{"item", {{"text", ""}}, {}}}},
                      {"item", {{"text", "x"}, {"b", "y"}}, {}}}};
  const std::string document = Written(root);
  // Windows-1252 text comes out as UTF-8 (0xE9 as C3 A9, 0x80 as E2 82 AC), childless elements are
  // self-closed, and no whitespace is written between tags.
  EXPECT_EQ(document,
            "<DirvaneData App=\"C:\\Apps\\Dirvane.exe\">"
            "<item text=\"caf\xC3\xA9 \xE2\x82\xAC\"><item text=\"\"/></item>"
            "<item text=\"x\" b=\"y\"/></DirvaneData>");
  // Reading it back checks the reverse direction: UTF-8 in the file becomes the same Windows-1252
  // text in the events.
  EXPECT_EQ(TraceOrError(document), TraceOf(root));
}

TEST_F(XmlContract, SpecialCharactersInValuesRoundTrip) {
  // Values that already look like escapes, such as "&amp;" or "&#233;", must be escaped again so
  // they read back literally, and leading, trailing and lone blanks must survive.
  const std::vector<std::string> values = {"&",     "<",      ">",   "\"",    "'", "a&b<c>d\"e'f",
                                           "&amp;", "&#233;", "]]>", "  x  ", "",  " "};
  for (const std::string& value : values) {
    // Doubling the value in a second attribute puts escapes right next to each other.
    const Element root{"r", {{"v", value}, {"w", value + value}}, {}};
    const std::string document = Written(root);
    EXPECT_EQ(TraceOrError(document), TraceOf(root)) << Escaped(value);
  }
}

TEST_F(XmlContract, WritersEscapeAlike) {
  const Element root{"r", {{"v", "a&b<c>d\"e'f"}}, {}};
  // The apostrophe stays raw because values sit in double quotes, while > is escaped even though
  // XML does not require it; every writer must match this byte for byte.
  EXPECT_EQ(Written(root), "<r v=\"a&amp;b&lt;c&gt;d&quot;e'f\"/>");
}

TEST_F(XmlContract, EveryWindows1252CharacterRoundTripsAsUtf8) {
  const std::string all = AllCp1252Text();
  // Index 0x60 holds byte 0x20 + 0x60, so the substring starts at 0x80.
  const Element root{"r", {{"all", all}}, {{"c", {{"high", all.substr(0x60)}}, {}}}};
  const std::string document = Written(root);
  EXPECT_EQ(TraceOrError(document), TraceOf(root));
  // The file holds the characters themselves in UTF-8, not references.
  const std::string high = all.substr(0x60);  // 0x80..0xFF, nothing to escape
  // Cp1252ToUtf8 of the whole high range must appear as one unbroken run, which shows that each
  // byte was converted in place and in order.
  EXPECT_NE(document.find(Cp1252ToUtf8(high)), std::string::npos);
  EXPECT_NE(document.find("\xE2\x82\xAC"), std::string::npos);  // 0x80, the euro sign
  EXPECT_NE(document.find("\xC3\xA9"), std::string::npos);      // 0xE9, e acute
  EXPECT_EQ(document.find("&#"), std::string::npos);
}

TEST_F(XmlContract, LargeValueRoundTrips) {
  // Few characters to escape: Wine's reader takes quadratic time over the
  // escapes in one value (about 20 s for one every 30 bytes of a megabyte).
  std::string big = "&<>\"'";
  while (big.size() < (1u << 20)) big += "Folder \xE9\x80 caf\xE9 ";
  // The loop leaves 5 + 69905 × 15 = 1,048,580 bytes, since each 15-byte chunk has nothing to
  // escape; these closing five escapes test the value's end, as the opening five test its start.
  big += "&<>\"'";
  // The child gets the first 1000 bytes, so a very large value and a small one share one document.
  const Element root{"r", {{"text", big}}, {{"item", {{"text", big.substr(0, 1000)}}, {}}}};
  const std::string document = Written(root);
  EXPECT_EQ(TraceOrError(document), TraceOf(root));
}

// A pseudo-random tree of items with random Windows-1252 names.
struct TreeMaker {
  // A fixed seed makes every run build the same tree, so a failure can be reproduced.
  std::mt19937 random{20261210};
  const std::string alphabet = AllCp1252Text();
  // The budget counts down once for each child made inside Make and is shared by all calls, so it
  // bounds the nested elements of the whole tree; top-level elements made by the tests' loops do
  // not spend it.
  int budget = 3000;

  std::string Text() {
    // Each value has 0 to 11 characters drawn from the 224-byte alphabet, so empty values occur
    // too.
    std::string s(random() % 12, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  }
  Element Make(int depth) {
    // About one element in five gets a name containing a dot, a hyphen, an underscore and a digit.
    Element e{random() % 5 ? "item" : "x.y-z_1", {}, {}};
    // Zero to two numbered attributes are added, a2 before a1, so names never repeat within an
    // element.
    for (unsigned k = random() % 3; k > 0; --k)
      e.attributes.push_back({"a" + std::to_string(k), Text()});
    e.attributes.push_back({"text", Text()});
    // An element gets up to four children, stopped early by the shared budget or at depth 40,
    // which bounds both the recursion and the tree size.
    for (unsigned n = random() % 5; n > 0 && budget > 0 && depth < 40; --n) {
      --budget;
      e.children.push_back(Make(depth + 1));
    }
    return e;
  }
};

TEST_F(XmlContract, GeneratedTreeRoundTrips) {
  TreeMaker maker;
  Element root{"DirvaneData", {{"App", maker.Text()}}, {}};
  while (maker.budget > 0) root.children.push_back(maker.Make(1));
  const std::string document = Written(root);
  // The alphabet starts at 0x20, so the values hold no CR or LF; any found here must have been
  // added by the writer.
  EXPECT_EQ(document.find_first_of("\r\n"), std::string::npos);
  // The same reader reads twice alike.
  auto reader = xml_->NewReader();
  for (int pass = 0; pass < 2; ++pass) {
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(reader->Parse(document, recorder, error)) << error;
    EXPECT_EQ(recorder.trace, TraceOf(root));
  }
}

// Each damaged document either reads whole or fails with a clear error;
// nothing in between (a crash, a part reported as success, a silent error).
TEST_F(XmlContract, DamagedDocumentsReadWholeOrGiveAClearError) {
  TreeMaker maker;
  maker.budget = 200;
  Element root{"DirvaneData", {{"App", "x"}}, {}};
  while (maker.budget > 0) root.children.push_back(maker.Make(1));
  // A declaration and a comment are placed before the root, so damage can also land in markup that
  // is not an element.
  const std::string good = "<?xml version=\"1.0\"?><!-- c -->" + Written(root);
  // Only the string's terminating NUL is left out of the set, which is why the modulo below uses
  // sizeof kBytes - 1.
  const char kBytes[] = "<>/=\"'&;!?-[]#x\n\0\xC3\xFF";

  using Damage = std::function<void(std::string&, std::mt19937&)>;
  const Damage replaceByte = [&](std::string& d, std::mt19937& random) {
    // Overwrites one byte at a random position with a byte from kBytes; the document is never
    // empty here, so the modulo is defined.
    d[random() % d.size()] = kBytes[random() % (sizeof kBytes - 1)];
  };
  const Damage cutOut = [](std::string& d, std::mt19937& random) {
    // Removes 1 to 8 bytes; erase stops the count at the end of the string.
    d.erase(random() % d.size(), 1 + random() % 8);
  };
  // Never empty: the empty document has its own case elsewhere.
  const Damage truncate = [](std::string& d, std::mt19937& random) {
    // Keeps 1 to size - 1 bytes, so at least the final byte, the root's closing >, is always lost.
    d.resize(1 + random() % (d.size() - 1));
  };
  const Damage mixed = [&](std::string& d, std::mt19937& random) {
    for (unsigned edits = 1 + random() % 4; edits > 0; --edits) {
      const Damage* one[] = {&replaceByte, &cutOut, &truncate};
      // A document shorter than two bytes is reset to "<<", so the modulo in every edit and
      // truncate's size - 1 stay nonzero.
      if (d.size() < 2) d = "<<";
      (*one[random() % 3])(d, random);
    }
  };
  // kError means success is wrong; kEither allows success, since some edits leave a well-formed
  // document, but that success must then be a whole document.
  enum class Expect { kError, kEither };
  const struct {
    const char* what;
    Damage damage;
    Expect expect;
    int rounds;
  } cases[] = {
      {"a byte replaced by markup or a bad byte", replaceByte, Expect::kEither, 100},
      {"a few bytes cut out", cutOut, Expect::kEither, 100},
      {"truncated: the root never ends", truncate, Expect::kError, 100},
      {"up to four edits of any kind", mixed, Expect::kEither, 300},
  };
  for (const auto& c : cases) {
    // Each case reseeds with the same value, so its rounds repeat on every run and for every
    // implementation.
    std::mt19937 random(7);
    for (int round = 0; round < c.rounds; ++round) {
      std::string damaged = good;
      c.damage(damaged, random);
      Recorder recorder;
      std::string error;
      const bool ok = Read(damaged, recorder, error);
      const std::string where = std::string(c.what) + ", round " + std::to_string(round);
      if (ok) {
        EXPECT_NE(c.expect, Expect::kError) << where;
        // A success must have delivered exactly one complete root.
        EXPECT_TRUE(recorder.SawWholeDocument()) << where << ": " << recorder.trace;
      } else {
        EXPECT_TRUE(IsClearError(error)) << where << ": [" << Escaped(error) << "]";
      }
    }
  }
}

TEST_F(XmlContract, WriterRefusesWhatItCannotWriteFaithfully) {
  auto element = [&](std::string_view name) {
    return [=](XmlWriter& w) {
      w.StartElement(name, {});
      w.EndElement();
    };
  };
  auto attribute = [](std::string name, std::string value) {
    return [=](XmlWriter& w) {
      const XmlAttribute a{name, value};
      w.StartElement("r", {&a, 1});
      w.EndElement();
    };
  };
  const struct {
    const char* what;
    std::function<void(XmlWriter&)> script;
  } cases[] = {
      {"empty element name", element("")},
      {"blank in a name", element("a b")},
      {"digit first", element("1a")},
      {"markup in a name", element("a<b")},
      {"namespace prefix", element("x:a")},
      {"accented name", element("caf\xE9")},
      {"empty attribute name", attribute("", "v")},
      {"odd attribute name", attribute("a=b", "v")},
      {"control character", attribute("a", "x\x01y")},
      {"tab", attribute("a", "x\ty")},
      {"line break", attribute("a", "x\ny")},
      {"carriage return", attribute("a", "x\ry")},
      {"NUL", attribute("a", std::string("x\0y", 3))},
      {"duplicate attribute",
       [](XmlWriter& w) {
         // The repeated name is not adjacent, so a check against only the previous attribute would
         // miss it.
         const XmlAttribute twice[] = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
         w.StartElement("r", twice);
         w.EndElement();
       }},
      {"no element", [](XmlWriter&) {}},
      {"unclosed element", [](XmlWriter& w) { w.StartElement("r", {}); }},
      {"end without start",
       [](XmlWriter& w) {
         w.StartElement("r", {});
         w.EndElement();
         w.EndElement();
       }},
      {"two roots",
       [&](XmlWriter& w) {
         element("a")(w);
         element("b")(w);
       }},
  };
  // Any result other than "ok" passes, so each case requires only a refusal, not a particular
  // message.
  for (const auto& c : cases) EXPECT_NE(WriteError(c.script), "ok") << c.what;
  // This is the positive control: a name using letters, a digit, an underscore, a dot and a
  // hyphen, with an empty value, must be accepted, which shows the refusals above are not a writer
  // that refuses everything.
  EXPECT_EQ(WriteError(attribute("Name_1.x-y", "")), "ok");
}

TEST_F(XmlContract, WriterFinishesOnce) {
  auto writer = xml_->NewWriter();
  writer->StartElement("r", {});
  writer->EndElement();
  std::string document, error;
  ASSERT_TRUE(writer->Finish(document, error)) << error;
  EXPECT_EQ(document, "<r/>");
  // A second Finish must fail and give a reason, instead of handing out the document again.
  EXPECT_FALSE(writer->Finish(document, error));
  EXPECT_FALSE(error.empty());
}

std::string Nested(int depth) {
  std::string document;
  // Depth n gives n opening tags and then n closing ones; for example, Nested(2) is
  // "<a><a></a></a>".
  for (int i = 0; i < depth; ++i) document += "<a>";
  for (int i = 0; i < depth; ++i) document += "</a>";
  return document;
}

TEST_F(XmlContract, NestingIsLimitedAlikeEverywhere) {
  // Both depths must read, so the test requires kMaxXmlDepth to be at least 2000.
  for (const int depth : {2000, kMaxXmlDepth}) {
    Recorder recorder;
    std::string error;
    EXPECT_TRUE(Read(Nested(depth), recorder, error)) << depth << ": " << error;
    EXPECT_EQ(recorder.starts, depth);
  }
  for (const int depth : {kMaxXmlDepth + 1, 100000}) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(Read(Nested(depth), recorder, error)) << depth;
    // Every implementation must give exactly the shared message, not its parser's own.
    EXPECT_EQ(error, XmlTooDeepMessage());
    // The reader may report elements up to the limit before failing, but never more than
    // kMaxXmlDepth starts.
    EXPECT_LE(recorder.starts, kMaxXmlDepth);
  }
}

TEST_F(XmlContract, WriterRefusesNestingTheReaderWouldRefuse) {
  auto nest = [](int depth) {
    return [=](XmlWriter& w) {
      for (int i = 0; i < depth; ++i) w.StartElement("a", {});
      for (int i = 0; i < depth; ++i) w.EndElement();
    };
  };
  EXPECT_EQ(WriteError(nest(kMaxXmlDepth)), "ok");
  // The writer refuses exactly where the reader does, so anything written can be read back.
  EXPECT_EQ(WriteError(nest(kMaxXmlDepth + 1)), XmlTooDeepMessage());
}

TEST_F(XmlContract, HandEditedFilesReadAsAConformingParserReadsThem) {
  const struct {
    const char* what;
    std::string document;
    std::string trace;
  } cases[] = {
      {"declaration, comments, whitespace and text",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<!-- a comment, not a <!DOCTYPE r> -->\n<r a='1'>\n  <!-- <c/> -->\n  text <i "
       "t=\"x\"/>\t<?pi data?>"
       "<![CDATA[<b/>]]>\n</r>\n<!-- after -->\n",
       "<r a=[1]><i t=[x]></></>"},
      {"character references", "<r a=\"&#233;&#xE9;&#x20AC;&#128;&#x416;&#x1F600;\"/>",
       "<r a=[\\xE9\\xE9\\x80???]></>"},
      {"predefined entities", "<r a=\"&lt;&gt;&amp;&quot;&apos;\"/>", "<r a=[<>&\"']></>"},
      // Referenced tab, line feed and carriage return come back as blanks too,
      // so every value read can be written again.
      {"attribute value normalisation", "<r a=\"x\ty\nz\r\nw\" b=\"&#9;&#10;&#13;&#x9;\"/>",
       "<r a=[x y z w] b=[    ]></>"},
      {"attributes keep their order", "<r z=\"1\" a=\"2\" m=\"3\"/>", "<r z=[1] a=[2] m=[3]></>"},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF<r a=\"\xC3\xA9\"/>", "<r a=[\\xE9]></>"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\xFF\"/>",
       "<r a=[\\xE9\\xFF]></>"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r a=\"\x80\x9C\xE9\"/>",
       "<r a=[\\x80\\x9C\\xE9]></>"},
      {"UTF-16 with byte order mark", Utf16Le(u"<r a=\"\u00E9\u20AC\"/>"), "<r a=[\\xE9\\x80]></>"},
      {"characters outside Windows-1252", "<\xD0\x96 a=\"\xD0\x96x\xE4\xB8\xAD\"/>",
       "<? a=[?x?]></>"},
      {"namespaces", "<x:r xmlns:x=\"urn:x\" xmlns=\"urn:d\" x:a=\"1\"><c/></x:r>",
       "<x:r x:a=[1]><c></></>"},
  };
  // A comment, processing instruction, text or CDATA produces no event, and characters outside
  // Windows-1252 become ?. Namespace prefixes stay in names while xmlns attributes are dropped.
  // Tab, LF and CRLF inside a value each become one blank, so "x\ty\nz\r\nw" reads as "x y z w".
  for (const auto& c : cases) EXPECT_EQ(TraceOrError(c.document), c.trace) << c.what;
}

// Collects the values read, to write them again.
class ValueCollector : public XmlContentHandler {
 public:
  // Element names are ignored; only attribute values are kept, in document order.
  void StartElement(std::string_view, std::span<const XmlAttribute> attributes) override {
    for (const XmlAttribute& a : attributes) values.emplace_back(a.value);
  }
  void EndElement() override {}
  std::vector<std::string> values;
};

TEST_F(XmlContract, EveryValueReadCanBeWrittenAgain) {
  // Tabs, line feeds and carriage returns appear both literally and as references; normalisation
  // turns each into a blank, so every value read must pass IsWritableXmlText and be accepted by
  // the writer.
  const std::string document =
      "<r a=\"&#9;&#10;&#13;\" b=\"x&#x0A;y\" c=\"\t\r\n\" d=\"&amp;&lt;&#233;\"/>";
  ValueCollector collector;
  std::string error;
  ASSERT_TRUE(xml_->NewReader()->Parse(document, collector, error)) << error;
  for (const std::string& value : collector.values) {
    SCOPED_TRACE(Escaped(value));
    EXPECT_TRUE(IsWritableXmlText(value));
    EXPECT_EQ(WriteError([&](XmlWriter& w) {
                const XmlAttribute a{"a", value};
                w.StartElement("r", {&a, 1});
                w.EndElement();
              }),
              "ok");
  }
}

TEST_F(XmlContract, BadInputGivesAClearError) {
  const struct {
    const char* what;
    std::string document;
  } cases[] = {
      {"empty", ""},
      {"only blanks", " \r\n "},
      {"not XML", "this is not XML"},
      {"only a declaration", "<?xml version=\"1.0\"?>"},
      {"truncated start tag", "<r><i text=\"abc"},
      {"truncated document", "<r><i text=\"abc\"/>"},
      {"mismatched end", "<r></i>"},
      {"two roots", "<r/><r/>"},
      {"text after the root", "<r/>x"},
      {"duplicate attribute", "<r a=\"1\" a=\"2\"/>"},
      {"unquoted attribute", "<r a=1/>"},
      {"raw < in a value", "<r a=\"<\"/>"},
      {"lone ampersand", "<r a=\"&\"/>"},
      {"undeclared entity", "<r a=\"&nbsp;\"/>"},
      {"reference to a control character", "<r a=\"&#1;\"/>"},
      {"reference to a surrogate", "<r a=\"&#xD800;\"/>"},
      {"control character", "<r a=\"\x01\"/>"},
      {"NUL byte", std::string("<r a=\"\0\"/>", 9)},
      {"invalid UTF-8", "<r a=\"\xE9t\xE9\"/>"},
      {"truncated UTF-8", "<r a=\"\xC3\"/>"},
      {"overlong UTF-8", "<r a=\"\xC0\xAF\"/>"},
      {"undeclared prefix", "<x:r/>"},
      {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
  };
  // Each case must fail with a message that passes IsClearError, so an empty, code-only or
  // control-laden message fails the test even when the parse is refused.
  for (const auto& c : cases) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(Read(c.document, recorder, error)) << c.what;
    EXPECT_TRUE(IsClearError(error)) << c.what << ": [" << Escaped(error) << "]";
  }
}

TEST_F(XmlContract, ErrorsNameTheLine) {
  const struct {
    std::string document;
    const char* line;
  } cases[] = {
      {"<r>\n<i/>\n<i></r>\n", "Line 3: "},
      {"<r><a/><b/><c/><d/>\n<c/><d></r>", "Line 2: "},
      {"<r><a/><b/><c/>\r\n\r\n<d x='1' x='2'/></r>", "Line 3: "},
      {"<r><a/><b/><c/><d/></r><e/>", "Line 1: "},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    std::string error;
    ASSERT_FALSE(Read(c.document, recorder, error)) << c.document;
    // rfind from position 0 can only match at the start, so the message must begin with the
    // prefix.
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    EXPECT_GT(error.size(), 8u);
  }
}

TEST_F(XmlContract, DocumentTypesAreRefusedAndNothingIsFetched) {
  const std::string dir = test::MakeScratchFolder("xml-doctype");
  auto fs = test::MakeRealFileSystem();
  IoError ioError;
  const std::string secret = JoinPath(dir, "secret.txt");
  const std::string dtd = JoinPath(dir, "outside.dtd");
  ASSERT_TRUE(fs->WriteNewFile(secret, "SECRET", ioError)) << ioError.message;
  ASSERT_TRUE(fs->WriteNewFile(dtd, "<!ENTITY leak \"SECRET\">", ioError)) << ioError.message;
  auto url = [](std::string path) {
    for (char& c : path) c = c == '\\' ? '/' : c;
    return (path.starts_with("/") ? "file://" : "file:///") + path;
  };
  // The documents cover an external entity, an external DTD, a parameter entity and an internal
  // entity. They also include entities that each expand tenfold, so h stands for 10^8 characters
  // and the attribute for 10^9. Then come a bare DOCTYPE, one after a byte order mark,
  // declaration, comment and processing instruction, and UTF-16 with and without its byte order
  // mark.
  const std::string documents[] = {
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + url(secret) + "\">]><r a=\"x\">&e;<i a=\"&e;\"/></r>",
      "<!DOCTYPE r SYSTEM \"" + url(dtd) + "\"><r a=\"&leak;\"/>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url(dtd) + "\"> %p;]><r a=\"&leak;\"/>",
      "<!DOCTYPE r [<!ENTITY e \"internal\">]><r a=\"&e;\"/>",
      "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h "
      "\"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
      "<r a=\"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\"/>",
      "<!DOCTYPE r><r/>",
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><?pi?>\n<!DOCTYPE r><r/>",
      Utf16Le(u"<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&e;\"/>"),
      Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE r><r/>").substr(2),
  };
  for (const std::string& document : documents) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(Read(document, recorder, error)) << document;
    EXPECT_EQ(recorder.trace.find("SECRET"), std::string::npos) << document;
    // No element may reach the handler, so a document type must be refused before the root is
    // read, not partway through.
    EXPECT_EQ(recorder.starts, 0) << document;
  }
  test::RemoveScratchFolder(dir);
}

TEST_F(XmlContract, ExceptionsFromTheHandlerReachTheCaller) {
  struct Throwing : Recorder {
    void StartElement(std::string_view name, std::span<const XmlAttribute> a) override {
      Recorder::StartElement(name, a);
      // The third start, element b, throws, so c and d must never be reported.
      if (starts == 3) throw std::runtime_error("handler gave up");
    }
  } throwing;
  auto reader = xml_->NewReader();
  std::string error;
  // The exception must pass through Parse unchanged, not be turned into a false return with an
  // error.
  EXPECT_THROW(reader->Parse("<r><a/><b/><c/><d/></r>", throwing, error), std::runtime_error);
  // starts is still 3, so the reader called the handler no more after the throw.
  EXPECT_EQ(throwing.starts, 3);
  // The reader is still usable.
  Recorder recorder;
  EXPECT_TRUE(reader->Parse("<r/>", recorder, error)) << error;
  EXPECT_EQ(recorder.trace, "<r></>");
}

}  // namespace
}  // namespace dv
