#pragma once
// The platform's XML reader, running out of memory at the first element
// that runsOut picks, as a huge catalog does on a small machine: loads must
// fail cleanly and leave everything as it was.

#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "platform/xml.h"

namespace dv::test {

class ExhaustingXml final : public XmlFactory {
 public:
  // Asked for each element of a document, counted from 0 in each parse.
  using Picker = std::function<bool(int element, std::span<const XmlAttribute> attributes)>;

  ExhaustingXml(XmlFactory& real, Picker runsOut) : real_(real), runsOut_(std::move(runsOut)) {}
  std::unique_ptr<XmlReader> NewReader() override {
    return std::make_unique<Reader>(real_.NewReader(), runsOut_);
  }
  std::unique_ptr<XmlWriter> NewWriter() override { return real_.NewWriter(); }

 private:
  class Handler final : public XmlContentHandler {
   public:
    Handler(XmlContentHandler& inner, const Picker& runsOut) : inner_(inner), runsOut_(runsOut) {}
    void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
      if (runsOut_(elements_++, attributes)) throw std::bad_alloc();
      inner_.StartElement(name, attributes);
    }
    void EndElement() override { inner_.EndElement(); }

   private:
    XmlContentHandler& inner_;
    const Picker& runsOut_;
    int elements_ = 0;
  };
  class Reader final : public XmlReader {
   public:
    Reader(std::unique_ptr<XmlReader> real, const Picker& runsOut)
        : real_(std::move(real)), runsOut_(runsOut) {}
    bool Parse(std::string_view document, XmlContentHandler& handler, std::string& error) override {
      Handler exhausting(handler, runsOut_);
      return real_->Parse(document, exhausting, error);
    }

   private:
    std::unique_ptr<XmlReader> real_;
    const Picker& runsOut_;
  };
  XmlFactory& real_;
  Picker runsOut_;
};

}  // namespace dv::test
